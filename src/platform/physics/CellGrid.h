#pragma once
// Inside the physics folder only. A chunk's collision geometry kept on its voxel grid instead of in
// a triangle tree: which unit cells hold a whole collider cube, and the other triangles listed under
// every cell their box touches. Rays walk the cells; movers read the triangles of the cells near them.
// Built in one pass over a triangle list whose cubes are copies of one unit-box template.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/MeshCollider.h"

namespace Cubrix {

class CellGrid {
public:
    struct RayHit {
        float distance;
        glm::vec3 normal;  // facing the ray
    };

    // Null when the template is not an axis-aligned unit box of 8 corners and 12 face triangles, or
    // when no usable triangle is left. Triangles with an index out of range or a corner that is not
    // finite are dropped, and counted in `dropped`. With `knownCopies` the cubes are taken from it
    // rather than looked for.
    static std::unique_ptr<CellGrid> Build(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& triangles,
                                           const std::vector<glm::vec3>& cubeVertices,
                                           const std::vector<uint32_t>& cubeTriangles,
                                           const std::vector<CubeCopy>* knownCopies, size_t& dropped);
    // The same for template cubes alone, given by their cells.
    static std::unique_ptr<CellGrid> BuildFromCells(const std::vector<glm::ivec3>& cells,
                                                    const std::vector<glm::vec3>& cubeVertices,
                                                    const std::vector<uint32_t>& cubeTriangles);

    // Nearest face crossed by the ray within (0, maxDistance), faces counting from either side, in
    // the grid's own space. `direction` is a unit vector.
    std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance) const;
    // Calls onCube(low, high) with the corners of every cube and onTriangle(a, b, c) for every other triangle in the
    // cells that the box from low to high touches (each once); the caller tests their own boxes.
    template <class OnCube, class OnTriangle>
    void ForEachNear(glm::vec3 low, glm::vec3 high, OnCube onCube, OnTriangle onTriangle) const;
    // The same with every cube as its template's triangles.
    template <class OnTriangle>
    void ForEachTriangleNear(glm::vec3 low, glm::vec3 high, OnTriangle onTriangle) const;
    // Every triangle, cubes as their template's twelve, as one indexed list.
    void AllTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& triangles) const;

    glm::vec3 boundsLow() const { return m_boundsLow; }
    glm::vec3 boundsHigh() const { return m_boundsHigh; }
    size_t triangleCount() const { return m_cubeCount * m_cubeTriangles.size() / 3 + m_corners.size() / 3; }
    size_t memoryBytes() const;

private:
    // An empty grid for the template; null unless it is a unit box.
    static std::unique_ptr<CellGrid> ForTemplate(const std::vector<glm::vec3>& cubeVertices,
                                                 const std::vector<uint32_t>& cubeTriangles);
    // Lays the cubes and the free triangles gathered so far on the cells; null when there are none.
    static std::unique_ptr<CellGrid> Place(std::unique_ptr<CellGrid> grid, const std::vector<glm::ivec3>& cubes);
    glm::ivec3 CellOf(glm::vec3 p) const;
    bool InGrid(glm::ivec3 cell) const;
    size_t CellIndex(glm::ivec3 cell) const;
    bool Cube(size_t cell) const { return (m_cubes[cell >> 6] >> (cell & 63)) & 1u; }
    bool HasTriangles(size_t cell) const { return (m_hasTriangles[cell >> 6] >> (cell & 63)) & 1u; }
    // Free triangles listed under a cell: indices into m_corners / 3.
    std::pair<const uint32_t*, const uint32_t*> TrianglesOf(size_t cell) const;

    glm::vec3 m_cubeLow{0.0f}, m_cubeHigh{0.0f};  // the template's corners, relative to where copies are placed
    std::vector<glm::vec3> m_cubeVertices;
    std::vector<uint32_t> m_cubeTriangles;
    glm::ivec3 m_low{0}, m_size{0};  // cells [m_low, m_low + m_size); cell c spans c + m_cubeLow + [0, 1]
    std::vector<uint64_t> m_cubes, m_hasTriangles;
    std::vector<uint32_t> m_bucketCells, m_bucketTriangles;  // sorted by cell, side by side
    std::vector<glm::vec3> m_corners;                        // three per free triangle
    size_t m_cubeCount = 0;
    glm::vec3 m_boundsLow{0.0f}, m_boundsHigh{0.0f};
};

template <class OnCube, class OnTriangle>
void CellGrid::ForEachNear(glm::vec3 low, glm::vec3 high, OnCube onCube, OnTriangle onTriangle) const {
    const glm::ivec3 from = glm::max(CellOf(low), m_low), to = glm::min(CellOf(high), m_low + m_size - 1);
    std::vector<uint32_t> free;
    for (int z = from.z; z <= to.z; ++z)
        for (int y = from.y; y <= to.y; ++y)
            for (int x = from.x; x <= to.x; ++x) {
                const glm::ivec3 cell(x, y, z);
                const size_t at = CellIndex(cell);
                if (Cube(at)) onCube(glm::vec3(cell) + m_cubeLow, glm::vec3(cell) + m_cubeHigh);
                if (!HasTriangles(at)) continue;
                auto [begin, end] = TrianglesOf(at);
                free.insert(free.end(), begin, end);
            }
    std::sort(free.begin(), free.end());
    free.erase(std::unique(free.begin(), free.end()), free.end());
    for (uint32_t t : free) onTriangle(m_corners[3 * t], m_corners[3 * t + 1], m_corners[3 * t + 2]);
}

template <class OnTriangle>
void CellGrid::ForEachTriangleNear(glm::vec3 low, glm::vec3 high, OnTriangle onTriangle) const {
    // The corners of a unit-box template are its low or high corner on each axis.
    auto cubeTriangles = [&](glm::vec3 cubeLow, glm::vec3 cubeHigh) {
        glm::vec3 corners[8];
        for (size_t i = 0; i < m_cubeVertices.size() && i < 8; ++i)
            for (int axis = 0; axis < 3; ++axis)
                corners[i][axis] = m_cubeVertices[i][axis] == m_cubeLow[axis] ? cubeLow[axis] : cubeHigh[axis];
        for (size_t i = 0; i + 2 < m_cubeTriangles.size(); i += 3)
            onTriangle(corners[m_cubeTriangles[i]], corners[m_cubeTriangles[i + 1]], corners[m_cubeTriangles[i + 2]]);
    };
    ForEachNear(low, high, cubeTriangles, onTriangle);
}

}  // namespace Cubrix
