#pragma once
// A triangle mesh: one vertex list shared by several submeshes (triangle lists), each drawn with
// its own material. The renderer uploads it to the GPU when `version()` changes.
//
// A mesh kept by the thousand (a chunk's) is packed: its vertices and indices are held as the GPU
// reads them, about a third of the float lists, and may even be dropped once they are uploaded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// Interleaved vertices: position, UV and normal. Positions and UVs are 16-bit fixed point with
// `...Bits` fraction bits where every value of the mesh fits that exactly, floats where none does;
// normals are normalized shorts. Indices of all submeshes follow one another, 16-bit where the
// vertex count allows.
struct PackedMesh {
    static constexpr int FloatValues = -1;

    std::vector<std::byte> vertexBytes;
    std::vector<uint16_t> shortIndices;
    std::vector<uint32_t> longIndices;
    std::vector<std::pair<size_t, size_t>> submeshes;  // first index, index count
    size_t vertexCount = 0;
    int stride = 0;
    int uvOffset = 0;
    int normalOffset = 0;
    int positionBits = FloatValues;
    int uvBits = FloatValues;

    bool wideIndices() const { return vertexCount > 0x10000; }
    // False once the data was dropped after its upload; the counts stay.
    bool holdsData() const { return vertexCount == 0 || !vertexBytes.empty(); }
    size_t bytes() const;
};

class Mesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;

    // Set by the owner of a packed mesh that can build it again (after a lost GPU context): the
    // renderer drops the packed data once it is uploaded.
    bool dropDataAfterUpload = false;

    int subMeshCount() const { return static_cast<int>(m_submeshes.size()); }
    void SetSubMeshCount(int count) { m_submeshes.resize(static_cast<size_t>(count)); }
    const std::vector<uint32_t>& GetTriangles(int submesh) const { return m_submeshes.at(static_cast<size_t>(submesh)); }
    // Takes the list by value so callers can move a finished list in without a copy; refits the bounds.
    void SetTriangles(std::vector<uint32_t> triangles, int submesh);
    // All submeshes' indices in order.
    std::vector<uint32_t> triangles() const;
    size_t triangleCount() const;
    // Counts that hold for float and packed meshes alike, also after the packed data was dropped.
    size_t vertexCount() const { return m_packed ? m_packed->vertexCount : vertices.size(); }
    size_t IndexCount(int submesh) const;

    // Moves the float lists and triangles into the packed form, keeping every drawn value where the
    // format holds it exactly (all but normals off the axes, which move by less than 1/32767). A mesh
    // with colours stays as it is. Bounds and submesh count are kept.
    bool Pack();
    const PackedMesh* packed() const { return m_packed.get(); }
    // The renderer's call after an upload when dropDataAfterUpload is set.
    void DropPackedData();

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_bounds; }
    void Clear();

    // Bumped by every change made through MarkChanged; the renderer re-uploads when it differs.
    uint64_t version() const { return m_version; }
    void MarkChanged() { ++m_version; }

private:
    std::vector<std::vector<uint32_t>> m_submeshes;
    std::unique_ptr<PackedMesh> m_packed;
    Bounds m_bounds;
    uint64_t m_version = 1;
};

}  // namespace Cubrix
