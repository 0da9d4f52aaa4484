/*
 * Files renderers in a hash map of cells and keeps each cell's bounds equal to the union of its
 * entries. Add notes the cell's key in the renderer's listing and Remove goes by that note, so a
 * renderer that has moved since is still found where it was filed.
 */
#include "platform/render/StaticRendererGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace Cubrix {

uint64_t StaticRendererGrid::CellKey(glm::vec3 point) {
    // 21 bits a coordinate: cells of 64 units reach past a hundred million units each way.
    auto part = [](float coordinate) {
        // Rounding down keeps cells equally wide across zero: x = -1 falls in cell -1, whose low
        // 21 bits are 0x1FFFFF, and x = 1 in cell 0.
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(coordinate / CellSize)) & 0x1FFFFF);
    };
    return part(point.x) | part(point.y) << 21 | part(point.z) << 42;
}

// Starts from the first entry, so the list must not be empty.
Bounds StaticRendererGrid::Union(const std::vector<Entry>& entries) {
    Bounds all = entries.front().world;
    for (const Entry& entry : entries) {
        all.min = glm::min(all.min, entry.world.min);
        all.max = glm::max(all.max, entry.world.max);
    }
    return all;
}

void StaticRendererGrid::Add(MeshRenderer& renderer) {
    if (renderer.m_listing.gridCell) return;
    const MeshFilter* filter = renderer.Filter();
    if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0) return;
    Entry entry{&renderer, filter->mesh, {}, renderer.transform().localToWorldMatrix()};
    entry.world = RenderQueue::TransformBounds(filter->mesh->bounds(), entry.model);
    const uint64_t key = CellKey(entry.world.center());
    Cell& cell = m_cells[key];
    cell.entries.push_back(entry);
    cell.bounds = Union(cell.entries);
    renderer.m_listing.gridCell = key;
}

void StaticRendererGrid::Remove(MeshRenderer& renderer) {
    // Clearing the note lets Refile's Add file the renderer again.
    const std::optional<uint64_t> key = std::exchange(renderer.m_listing.gridCell, std::nullopt);
    if (!key) return;
    const auto found = m_cells.find(*key);
    if (found == m_cells.end()) return;
    std::vector<Entry>& entries = found->second.entries;
    std::erase_if(entries, [&](const Entry& entry) { return entry.renderer == &renderer; });
    if (entries.empty()) m_cells.erase(found);
    else found->second.bounds = Union(entries);
}

}  // namespace Cubrix
