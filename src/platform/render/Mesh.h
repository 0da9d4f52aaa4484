#pragma once
// A triangle mesh: one vertex list shared by several submeshes (triangle lists), each drawn with
// its own material. The renderer uploads it to the GPU when `version()` changes.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;

    int subMeshCount() const { return static_cast<int>(m_submeshes.size()); }
    void SetSubMeshCount(int count) { m_submeshes.resize(static_cast<size_t>(count)); }
    const std::vector<uint32_t>& GetTriangles(int submesh) const { return m_submeshes.at(static_cast<size_t>(submesh)); }
    // Takes the list by value so callers can move a finished list in without a copy; refits the bounds.
    void SetTriangles(std::vector<uint32_t> triangles, int submesh);
    // All submeshes' indices in order.
    std::vector<uint32_t> triangles() const;
    size_t triangleCount() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }
    void Clear();

    // Bumped by every change made through MarkChanged; the renderer re-uploads when it differs.
    uint64_t version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    std::vector<std::vector<uint32_t>> m_submeshes;
    Bounds m_bounds;
    uint64_t m_version = 1;
};

}  // namespace Cubrix
