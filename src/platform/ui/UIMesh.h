#pragma once
// Triangles a graphic produces in its own space; the UI renderer maps them to the screen.

#include <cstdint>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/ui/UIRect.h"

namespace Cubrix {

struct UIMesh {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;

    // uv: u0, v0 at the rect's minimum corner, u1, v1 at its maximum.
    void AddQuad(const UIRect& rect, glm::vec4 uv, glm::vec4 color) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({rect.min, {uv.x, uv.y}, color});
        vertices.push_back({{rect.min.x, rect.max().y}, {uv.x, uv.w}, color});
        vertices.push_back({rect.max(), {uv.z, uv.w}, color});
        vertices.push_back({{rect.max().x, rect.min.y}, {uv.z, uv.y}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    bool empty() const { return indices.empty(); }
};

}  // namespace Cubrix
