#pragma once
// The enabled static renderers, filed in cubic cells by the centre of their world bounds. The
// render queue tests a cell against the view before any renderer in it, so a frame looks only at
// the renderers near the view, however many the world holds.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace Cubrix {

class MeshRenderer;

class StaticRendererGrid {
public:
    static constexpr float CellSize = 64.0f;

    // A static renderer's mesh changes only with a refile, so the entry keeps the mesh it was filed
    // with and a frame need not look for the renderer's filter.
    struct Entry {
        MeshRenderer* renderer = nullptr;
        std::shared_ptr<Mesh> mesh;
        Bounds world;
        glm::mat4 model{1.0f};
    };
    struct Cell {
        Bounds bounds;  // holds every entry's bounds
        std::vector<Entry> entries;
    };

    // Files the renderer by its mesh as it is now; one without a mesh to draw is left out.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Refile(MeshRenderer& renderer) {
        Remove(renderer);
        Add(renderer);
    }

    const std::unordered_map<uint64_t, Cell>& cells() const { return m_cells; }

private:
    static uint64_t CellKey(glm::vec3 point);
    static Bounds Union(const std::vector<Entry>& entries);

    std::unordered_map<uint64_t, Cell> m_cells;
};

}  // namespace Cubrix
