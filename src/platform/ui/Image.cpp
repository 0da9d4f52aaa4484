/*
 * Turns a widget's rect into textured, tinted geometry in a UIMesh. PopulateMesh picks the route
 * by type: simple and filled pictures pass through AspectFitted first, while sliced ones take the
 * full rect. Each route reads its texture coordinates from spriteUV, which falls back to the 0 to
 * 1 range without a sprite, so a plain colour runs through the same code.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Cubrix {

void Image::PopulateMesh(UIMesh& mesh, const UIRect& rect, float /*pixelScale*/) {
    switch (type) {
        case ImageType::Simple: mesh.AddQuad(AspectFitted(rect), spriteUV(), vertexColor()); break;
        case ImageType::Sliced: AddSliced(mesh, rect); break;
        case ImageType::Filled: AddFilled(mesh, AspectFitted(rect)); break;
    }
}

std::shared_ptr<Texture> Image::mainTexture() const { return sprite ? sprite->texture : nullptr; }

glm::vec4 Image::spriteUV() const { return sprite ? sprite->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f); }

UIRect Image::AspectFitted(const UIRect& rect) const {
    // Without a sprite there is no shape to keep, and the size checks keep the divisions below
    // away from zero.
    if (!preserveAspect || !sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f || rect.size.y <= 0.0f)
        return rect;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    glm::vec2 size = rect.size;
    // A square sprite in a 200 by 100 rect becomes 100 by 100: the rect is the wider of the two,
    // so the height stays and the width follows.
    if (rect.size.x / rect.size.y > spriteAspect) size.x = rect.size.y * spriteAspect;
    else size.y = rect.size.x / spriteAspect;
    // The fitted picture shrinks toward the pivot, which sits at the origin of the widget's space.
    const glm::vec2 pivot = rect.size.x > 0.0f ? -rect.min / rect.size : glm::vec2(0.5f);
    return {rect.min + (rect.size - size) * pivot, size};
}

void Image::AddSliced(UIMesh& mesh, const UIRect& rect) const {
    if (!sprite || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f || sprite->border == glm::vec4(0.0f)) {
        mesh.AddQuad(rect, spriteUV(), vertexColor());
        return;
    }
    // Borders keep their size in canvas units unless the rect is too small for both.
    glm::vec4 border = sprite->border;
    // In a rect 30 wide, borders of 20 and 40 are halved to 10 and 20, which leaves the middle
    // column no width. Each axis shrinks on its own.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = border[axis] + border[axis + 2];
        if (total > rect.size[axis] && total > 0.0f) {
            const float shrink = rect.size[axis] / total;
            border[axis] *= shrink;
            border[axis + 2] *= shrink;
        }
    }
    const glm::vec4 uv = spriteUV();
    const glm::vec2 uvSize(uv.z - uv.x, uv.w - uv.y);
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max().x - border.z, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max().y - border.w, rect.max().y};
    // The texture cuts use the sprite's own border, not the shrunk one, so a small rect squeezes
    // the whole corner picture instead of cropping it.
    const float us[4] = {uv.x, uv.x + uvSize.x * sprite->border.x / sprite->size.x,
                         uv.z - uvSize.x * sprite->border.z / sprite->size.x, uv.z};
    const float vs[4] = {uv.y, uv.y + uvSize.y * sprite->border.y / sprite->size.y,
                         uv.w - uvSize.y * sprite->border.w / sprite->size.y, uv.w};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const UIRect cell = UIRect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            if (cell.size.x <= 0.0f || cell.size.y <= 0.0f) continue;
            mesh.AddQuad(cell, {us[column], vs[row], us[column + 1], vs[row + 1]}, vertexColor());
        }
}

void Image::AddFilled(UIMesh& mesh, const UIRect& rect) const {
    const glm::vec4 uv = spriteUV();
    const glm::vec4 tint = vertexColor();
    auto vertexAt = [&](glm::vec2 position) {
        // Measured against the full rect, so a partial fill reveals part of the picture rather
        // than squeezing all of it in. Triangles gives no points for a rect without width or
        // height, so this never divides by zero.
        const glm::vec2 t = (position - rect.min) / rect.size;
        return Vertex2D{position, {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y}, tint};
    };
    const std::vector<glm::vec2> points = ImageFill::Triangles(rect, fillMethod, fillOrigin, fillAmount, fillClockwise);
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        mesh.AddTriangle(vertexAt(points[i]), vertexAt(points[i + 1]), vertexAt(points[i + 2]));
}

}  // namespace Cubrix
