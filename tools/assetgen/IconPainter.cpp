/*
 * A small software rasteriser: it projects a mesh without perspective, draws its triangles into an
 * enlarged frame with a depth test, and averages that frame down to the icon. PaintTile skips the
 * geometry and copies a tile through the same texture lookup. The atlas is held by reference, so
 * it must outlive the painter.
 */
#include "assetgen/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/BlockAtlas.h"

namespace Cubrix {
namespace {

// Each icon pixel averages a block of 2 by 2 frame pixels, which smooths the edges.
constexpr int Supersample = 2;

// The members initialise in declaration order and each uses those before it, so they must not be
// reordered.
struct View {
    glm::vec3 forward = glm::normalize(glm::vec3(-1.0f, -0.8f, -1.0f));
    // Left-handed frame: right = up x forward, up = forward x right.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
    // Needs no normalising: forward and right are unit vectors at right angles.
    glm::vec3 up = glm::cross(forward, right);
};

// The largest depth lets the first opaque texel pass the test, and zero alpha marks a pixel
// nothing has covered.
struct Fragment {
    float depth = std::numeric_limits<float>::max();
    glm::vec4 colour{0.0f};
};

// Nearest texel. v grows upwards while image rows run downwards, hence the flip. The clamp catches
// u = 1, which would otherwise land one column past the edge.
glm::vec4 Sample(const RgbaImage& atlas, glm::vec2 uv) {
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(atlas.width)), 0, atlas.width - 1);
    const int y = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(atlas.height)), 0, atlas.height - 1);
    return atlas.Get(x, y);
}

RgbaImage Downsample(const std::vector<Fragment>& frame, int size) {
    RgbaImage icon(size, size);
    const int big = size * Supersample;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < Supersample; ++sy)
                for (int sx = 0; sx < Supersample; ++sx) {
                    const glm::vec4 c = frame[static_cast<size_t>((y * Supersample + sy) * big + x * Supersample + sx)].colour;
                    // Colours are weighted by alpha so that empty pixels do not darken the rim.
                    // One opaque red and three empty pixels sum to red 1, alpha 1; the average is
                    // 0.25 for both, and dividing by alpha gives pure red at a quarter opacity.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            sum /= static_cast<float>(Supersample * Supersample);
            icon.Set(x, y, sum.a > 0.0f ? glm::vec4(glm::vec3(sum) / sum.a, sum.a) : glm::vec4(0.0f));
        }
    return icon;
}

}  // namespace

RgbaImage IconPainter::PaintMesh(const Mesh& mesh) const {
    const View view;
    const int big = m_size * Supersample;
    std::vector<Fragment> frame(static_cast<size_t>(big * big));
    if (mesh.vertices.empty()) return Downsample(frame, m_size);

    // Fit the projected mesh, but never draw a small block bigger than a full cube would be.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& v : mesh.vertices) {
        const glm::vec2 p(glm::dot(v, view.right), glm::dot(v, view.up));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float cubeExtent = 1.75f;
    // A cube of side 1 projects to about 1.41 by 1.57, so it is scaled by cubeExtent, as are
    // smaller meshes. At icon size 64 the scale is 128 * 0.9 / 1.75, about 66 frame pixels a unit,
    // and the cube ends up about 52 icon pixels tall. Larger meshes shrink to fill 90 percent.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, cubeExtent});
    const float scale = static_cast<float>(big) * 0.9f / extent;
    const glm::vec2 centre = (lo + hi) * 0.5f;
    // y is subtracted because rows run downwards. z stays in mesh units and grows away from the
    // viewer.
    auto toScreen = [&](glm::vec3 v) {
        const glm::vec2 p(glm::dot(v, view.right), glm::dot(v, view.up));
        return glm::vec3((p.x - centre.x) * scale + static_cast<float>(big) * 0.5f,
                         static_cast<float>(big) * 0.5f - (p.y - centre.y) * scale, glm::dot(v, view.forward));
    };

    struct Triangle {
        glm::vec3 s[3];
        glm::vec2 uv[3];
        float light;
        float depth;
    };
    std::vector<Triangle> triangles;
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, 1.0f, 0.6f));
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const std::vector<uint32_t>& indices = mesh.GetTriangles(sub);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[indices[i]], b = mesh.vertices[indices[i + 1]], c = mesh.vertices[indices[i + 2]];
            const glm::vec3 n = glm::cross(b - a, c - a);
            // Relies on windings whose cross product points out of the block. Triangles without
            // area are dropped here as well, before normalize would divide by zero.
            if (glm::dot(n, view.forward) >= 0.0f || glm::length(n) == 0.0f) continue;  // faces away
            Triangle t;
            t.s[0] = toScreen(a), t.s[1] = toScreen(b), t.s[2] = toScreen(c);
            t.uv[0] = mesh.uv[indices[i]], t.uv[1] = mesh.uv[indices[i + 1]], t.uv[2] = mesh.uv[indices[i + 2]];
            // Light runs from 0.55 for faces turned from the sun to 1.0; a top face gets about
            // 0.92.
            t.light = 0.55f + 0.45f * std::max(0.0f, glm::dot(glm::normalize(n), sun));
            t.depth = (t.s[0].z + t.s[1].z + t.s[2].z) / 3.0f;
            triangles.push_back(t);
        }
    }
    // Far to near, so see-through texels (glass, water) blend over what lies behind them.
    std::sort(triangles.begin(), triangles.end(), [](const Triangle& x, const Triangle& y) { return x.depth > y.depth; });

    // Opaque texels go first and set the depth that see-through ones are tested against. The
    // choice is made per texel, so one triangle may draw in both passes.
    for (bool seeThroughPass : {false, true})
        for (const Triangle& t : triangles) {
            const glm::vec3 &p0 = t.s[0], &p1 = t.s[1], &p2 = t.s[2];
            const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
            if (std::fabs(area) < 1e-6f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
            const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
            const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    // Barycentric weights: each is the signed area opposite a corner divided by
                    // the whole. Dividing by the signed area makes them positive inside for either
                    // winding.
                    const float w0 = ((p1.x - px) * (p2.y - py) - (p1.y - py) * (p2.x - px)) / area;
                    const float w1 = ((p2.x - px) * (p0.y - py) - (p2.y - py) * (p0.x - px)) / area;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float depth = w0 * p0.z + w1 * p1.z + w2 * p2.z;
                    Fragment& f = frame[static_cast<size_t>(y * big + x)];
                    if (depth >= f.depth) continue;
                    const glm::vec4 texel = Sample(m_atlas, w0 * t.uv[0] + w1 * t.uv[1] + w2 * t.uv[2]);
                    const bool seeThrough = texel.a < 0.99f;
                    // Nearly clear texels leave colour and depth alone, so what lies behind a hole
                    // stays visible. This also keeps the divisor a below above zero.
                    if (texel.a < 0.02f || seeThrough != seeThroughPass) continue;
                    const glm::vec3 lit = glm::vec3(texel) * t.light;
                    if (!seeThrough) {
                        f = {depth, glm::vec4(lit, 1.0f)};
                    } else {
                        const float a = texel.a + f.colour.a * (1.0f - texel.a);
                        const glm::vec3 c = (lit * texel.a + glm::vec3(f.colour) * f.colour.a * (1.0f - texel.a)) / a;
                        // Depth is left unchanged, so nearer see-through layers can still blend on
                        // top.
                        f.colour = glm::vec4(c, a);
                    }
                }
        }
    return Downsample(frame, m_size);
}

// At size 64 the margin is 6 and the picture 52 pixels wide; the margin stays transparent.
RgbaImage IconPainter::PaintTile(int tile) const {
    RgbaImage icon(m_size, m_size);
    const glm::vec4 rect = BlockAtlas::TileRect(tile);
    const int margin = m_size / 10;
    const int inner = m_size - 2 * margin;
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(inner);
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(inner);
            icon.Set(margin + x, margin + y, Sample(m_atlas, {glm::mix(rect.x, rect.z, u), glm::mix(rect.y, rect.w, v)}));
        }
    return icon;
}

// Expects square icons of one size, taken from the first, and columns above zero.
RgbaImage IconPainter::ContactSheet(const std::vector<RgbaImage>& icons, int columns) {
    if (icons.empty()) return {};
    const int size = icons.front().width;
    // Rounds up: 10 icons in 4 columns need (10 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(icons.size()) + columns - 1) / columns;
    RgbaImage sheet(columns * size, rows * size);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.Set(x, y, ((x / size + y / size) % 2) ? glm::vec4(0.16f, 0.17f, 0.2f, 1) : glm::vec4(0.21f, 0.22f, 0.26f, 1));
    for (size_t i = 0; i < icons.size(); ++i) {
        const int ox = static_cast<int>(i % static_cast<size_t>(columns)) * size;
        const int oy = static_cast<int>(i / static_cast<size_t>(columns)) * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec4 c = icons[i].Get(x, y);
                const glm::vec4 ground = sheet.Get(ox + x, oy + y);
                // Blends by the icon's alpha over the checkered ground, so transparent parts show
                // it and the sheet itself is opaque.
                sheet.Set(ox + x, oy + y, glm::vec4(glm::mix(glm::vec3(ground), glm::vec3(c), c.a), 1.0f));
            }
    }
    return sheet;
}

}  // namespace Cubrix
