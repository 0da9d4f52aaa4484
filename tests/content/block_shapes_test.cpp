/*
 * Checks the block meshes by their geometry, without drawing anything. A shape name is parsed into
 * a shape and a variant, BuildShapeMesh makes a mesh from it and a list of tile indices, and the
 * tests then measure the vertices, triangles and UVs. Shapes are centred on the voxel, so an
 * ordinary block reaches from -0.5 to 0.5 on each axis.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/BlockAtlas.h"
#include "content/BlockShapes.h"

namespace Cubrix {
namespace {

// Signed volume by the divergence theorem: positive only when every face is stored clockwise
// seen from outside (outward normals), and equal to the shape's volume when it is closed.
float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    const std::vector<uint32_t>& t = mesh.GetTriangles(0);
    // Three indices make one triangle. Each triangle adds the signed volume of the tetrahedron it
    // forms with the origin, and the parts outside the shape cancel out. One flipped triangle
    // changes its sign and therefore the sum.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        volume += glm::dot(mesh.vertices[t[i]], glm::cross(mesh.vertices[t[i + 1]], mesh.vertices[t[i + 2]])) / 6.0f;
    return volume;
}

TEST(BlockShapes, ClosedShapesFaceOutwardAndHaveTheirVolume) {
    const int stone = BlockAtlas::Instance().TileIndex("stone");
    // Volumes as parts of a full voxel: stairs are a half slab plus half of the other half, 0.5 +
    // 0.25.
    const std::pair<const char*, float> shapes[] = {
        {"cube", 1.0f}, {"slab", 0.5f}, {"top_slab", 0.5f}, {"vertical_slab", 0.5f},
        {"stairs", 0.75f}, {"slope", 0.5f}, {"pillar", 0.25f}};
    for (const auto& [name, volume] : shapes) {
        SCOPED_TRACE(name);
        const auto info = ParseShape(name);
        ASSERT_TRUE(info);
        const auto mesh = BuildShapeMesh(*info, {stone});
        EXPECT_NEAR(SignedVolume(*mesh), volume, 1e-4f);
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
        // Bounds the vertices to the voxel's surroundings: a corner gives 0 and the centre gives
        // the square root of 0.75, about 0.866, so every point inside the voxel stays under 0.87.
        for (const glm::vec3& v : mesh->vertices) EXPECT_LE(glm::length(glm::abs(v) - glm::vec3(0.5f)), 0.87f);
    }
}

TEST(BlockShapes, UVsStayInsideTheirTile) {
    const int tile = BlockAtlas::Instance().TileIndex("oak_planks");
    // The rectangle holds the lower u and v in x and y, and the upper ones in z and w. A UV
    // outside it would show part of a neighbouring tile.
    const glm::vec4 rect = BlockAtlas::TileRect(tile);
    for (const char* name : {"cube", "stairs", "slope", "fence", "water_middle:3"}) {
        SCOPED_TRACE(name);
        const std::vector<int> tiles(1, tile);
        const auto mesh = BuildShapeMesh(*ParseShape(name), tiles);
        for (const glm::vec2& uv : mesh->uv) {
            EXPECT_GE(uv.x, rect.x);
            EXPECT_LE(uv.x, rect.z);
            EXPECT_GE(uv.y, rect.y);
            EXPECT_LE(uv.y, rect.w);
        }
    }
}

TEST(BlockShapes, ParsesNamesAndVariants) {
    EXPECT_EQ(ParseShape("water_end:3")->variant, 3);
    EXPECT_EQ(ParseShape("water_source_top:5")->shape, BlockShape::WaterSourceTop);
    // Variants are counted from 0, so the four end shapes stop at 3. A shape without variants
    // accepts no suffix, not even ":0".
    EXPECT_FALSE(ParseShape("water_end:4"));
    EXPECT_FALSE(ParseShape("cube:0"));
    EXPECT_FALSE(ParseShape("water_middle:x"));
    EXPECT_FALSE(ParseShape("cylinder"));
}

float Top(const Mesh& mesh, float zFrom, float zTo) {
    // Stays at -1, below the voxel's bottom at -0.5, when no vertex lies in the z band.
    float top = -1.0f;
    for (const glm::vec3& v : mesh.vertices)
        if (v.z >= zFrom && v.z <= zTo) top = std::max(top, v.y);
    return top;
}

TEST(BlockShapes, FlowingWaterRunsDownTowardForward) {
    const int water = BlockAtlas::Instance().TileIndex("water");
    for (int variant = 0; variant < 8; ++variant) {
        const auto mesh = BuildShapeMesh({BlockShape::WaterMiddle, variant}, {water});
        // Compares the highest point at the back edge (z -0.5) with the one at the forward edge (z
        // 0.5). The surface must fall in the direction of flow for each of the eight variants.
        EXPECT_GT(Top(*mesh, -0.5f, -0.49f), Top(*mesh, 0.49f, 0.5f)) << variant;
    }
    // Source shapes leave 4, 3, 2, 2, 1 and 0 sides open.
    std::set<size_t> vertexCounts;
    for (int variant = 0; variant < 6; ++variant)
        vertexCounts.insert(BuildShapeMesh({BlockShape::WaterSourceTop, variant}, {water})->vertices.size());
    // Fewer open sides mean fewer side faces and so fewer vertices. Six variants give five
    // different counts because the two shapes with 2 open sides, neighbouring and opposite, have
    // equally many.
    EXPECT_EQ(vertexCounts.size(), 5u);
}

TEST(BlockShapes, DoorsReachIntoTheVoxelAbove) {
    const int t = BlockAtlas::Instance().TileIndex("oak_planks");
    const auto closed = BuildShapeMesh({BlockShape::DoorClosed, 0}, {t, t, t});
    // The voxel itself ends at 0.5, so 1.5 is the top of the voxel above: the whole door is a
    // single mesh on the lower block.
    EXPECT_FLOAT_EQ(closed->bounds().max.y, 1.5f);
    EXPECT_LT(closed->bounds().max.z, -0.2f) << "a closed door stands against the back";
    const auto open = BuildShapeMesh({BlockShape::DoorOpen, 0}, {t, t, t});
    EXPECT_LT(open->bounds().max.x, -0.2f) << "an open door has swung to the left side";
}

}  // namespace
}  // namespace Cubrix
