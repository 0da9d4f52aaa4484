#include "platform/render/Mesh.h"

#include <algorithm>

namespace Cubrix {

void Mesh::SetTriangles(std::vector<uint32_t> triangles, int submesh) {
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    m_submeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    // Like common engines: setting triangles refits the bounds, so culling sees the new vertices.
    RecalculateBounds();
    MarkChanged();
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& list : m_submeshes) all.insert(all.end(), list.begin(), list.end());
    return all;
}

size_t Mesh::triangleCount() const {
    size_t indices = 0;
    for (const auto& list : m_submeshes) indices += list.size();
    return indices / 3;
}

// Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (const auto& list : m_submeshes) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Clockwise front faces in a left-handed frame: this cross product points outward.
            glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (auto& normal : normals) {
        float length = glm::length(normal);
        normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_bounds = {};
        return;
    }
    m_bounds.min = m_bounds.max = vertices.front();
    for (const auto& v : vertices) {
        m_bounds.min = glm::min(m_bounds.min, v);
        m_bounds.max = glm::max(m_bounds.max, v);
    }
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    normals.clear();
    colors.clear();
    m_submeshes.clear();
    m_bounds = {};
    MarkChanged();
}

}  // namespace Cubrix
