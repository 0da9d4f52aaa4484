#include "content/BlockMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/BlockAtlas.h"

namespace Cubrix {
namespace {

// Face-local (u, v) of a point: u runs to the right and v upward as the face is seen from outside.
glm::vec2 Project(glm::vec3 n, glm::vec3 p) {
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return n.y > 0 ? glm::vec2(p.x, p.z) : glm::vec2(p.x, -p.z);
    if (a.x >= a.z) return n.x > 0 ? glm::vec2(p.z, p.y) : glm::vec2(-p.z, p.y);
    return n.z > 0 ? glm::vec2(-p.x, p.y) : glm::vec2(p.x, p.y);
}

}  // namespace

void BlockMeshBuilder::AddPolygon(glm::vec3 normal, std::vector<glm::vec3> points, int tile) {
    std::vector<glm::vec2> local;
    local.reserve(points.size());
    glm::vec2 lowest(1e9f);
    for (const glm::vec3& p : points) {
        local.push_back(Project(normal, p) + 0.5f);
        lowest = glm::min(lowest, local.back());
    }
    // A face that starts in the voxel above (the top half of a door) maps into its own tile.
    const glm::vec2 cell = glm::floor(lowest + 1e-4f);
    for (glm::vec2& uv : local) uv -= cell;
    AddPolygon(normal, std::move(points), std::move(local), tile);
}

void BlockMeshBuilder::AddPolygon(glm::vec3 normal, std::vector<glm::vec3> points, std::vector<glm::vec2> localUV, int tile) {
    if (points.size() < 3) return;
    // Front faces turn clockwise seen from outside: in this left-handed frame that means the
    // plain cross product of the first two edges points outward.
    if (glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0) {
        std::reverse(points.begin(), points.end());
        std::reverse(localUV.begin(), localUV.end());
    }
    const auto base = static_cast<uint32_t>(m_vertices.size());
    for (size_t i = 0; i < points.size(); ++i) {
        m_vertices.push_back(points[i]);
        m_uv.push_back(BlockAtlas::TileUV(tile, glm::clamp(localUV[i], 0.0f, 1.0f)));
    }
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        m_triangles.push_back(base);
        m_triangles.push_back(base + i);
        m_triangles.push_back(base + i + 1);
    }
}

void BlockMeshBuilder::AddBox(glm::vec3 lo, glm::vec3 hi, const FaceTiles& tiles, unsigned faces) {
    if (faces & FaceUp) AddPolygon({0, 1, 0}, {{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}, tiles.up);
    if (faces & FaceDown) AddPolygon({0, -1, 0}, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}, tiles.down);
    if (faces & FaceRight) AddPolygon({1, 0, 0}, {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}, tiles.right);
    if (faces & FaceLeft) AddPolygon({-1, 0, 0}, {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}, tiles.left);
    if (faces & FaceForward) AddPolygon({0, 0, 1}, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, tiles.forward);
    if (faces & FaceBack) AddPolygon({0, 0, -1}, {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}, tiles.back);
}

void BlockMeshBuilder::AddTwoSidedQuad(glm::vec3 normal, const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& localUV, int tile) {
    AddPolygon(normal, points, localUV, tile);
    AddPolygon(-normal, points, localUV, tile);
}

std::shared_ptr<Mesh> BlockMeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = m_vertices;
    mesh->uv = m_uv;
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(m_triangles, 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Cubrix
