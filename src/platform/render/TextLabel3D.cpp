/*
 * Lays a label's text out at the shared raster size and turns each visited glyph into a quad, its
 * corners scaled to the wanted font size.
 */
#include "platform/render/TextLabel3D.h"

#include "platform/render/TextLayout.h"
#include "platform/text/Utf8.h"

namespace Cubrix {

std::vector<GlyphQuad> TextLabel3D::Layout(Font& font, const std::string& utf8, float fontSize,
                                           TextAlignment alignment) {
    const float unit = fontSize / static_cast<float>(kRasterPixels);
    const TextLayout layout = TextLayout::Break(font, Utf8::ToCodePoints(utf8), kRasterPixels, unit, fontSize);
    const float anchor = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? 0.5f : 1.0f;
    std::vector<GlyphQuad> quads;
    layout.ForEachGlyph(font, {0.0f, layout.size.y * 0.5f}, 0.0f, anchor, [&](glm::vec2 pen, const Font::Glyph& glyph, glm::vec4) {
        const glm::vec2 min = pen + glyph.offset * unit;
        quads.push_back(GlyphQuad{min, min + glyph.size * unit, {glyph.uv.x, glyph.uv.y}, {glyph.uv.z, glyph.uv.w}});
    });
    return quads;
}

}  // namespace Cubrix
