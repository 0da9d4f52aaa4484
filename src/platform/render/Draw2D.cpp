/*
 * Collects triangles into batches while a frame is built, then keeps them as the last frame.
 */
#include "platform/render/Draw2D.h"

namespace Cubrix {

void Draw2D::AddTriangles(const std::vector<Vertex2D>& vertices, const std::vector<uint32_t>& indices,
                          std::shared_ptr<Texture> texture, glm::vec4 clipRect) {
    if (vertices.empty() || indices.empty()) return;
    // Gives all unclipped calls one identical rectangle, so they compare equal below and can
    // merge.
    if (clipRect.z < 0.0f) clipRect = {0, 0, -1, -1};
    if (s_pending.empty() || s_pending.back().texture != texture || s_pending.back().clipRect != clipRect)
        s_pending.push_back(Batch2D{{}, {}, std::move(texture), clipRect});
    Batch2D& batch = s_pending.back();
    // Shifts indices past the vertices already batched: with 4 present, index 2 becomes 6.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t index : indices)
        if (index < vertices.size()) batch.indices.push_back(base + index);
}

void Draw2D::FinishFrame() {
    s_lastFrame = std::move(s_pending);
    s_pending.clear();
}

void Draw2D::Clear() {
    s_pending.clear();
    s_lastFrame.clear();
}

}  // namespace Cubrix
