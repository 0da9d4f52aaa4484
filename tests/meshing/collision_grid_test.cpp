// Chunk colliders kept on a cell grid answer as the triangle tree of the same triangles does: rays,
// capsule sweeps and whole mover walks, on generated terrain chunks with fences and windows (blocks
// whose own mesh is their collider), plants and water (the no-collide volumes) scattered over the surface. The two sets of colliders stand in
// the same place on different layers, and every query is asked of each.
#include <gtest/gtest.h>

#include <random>

#include "TerrainTestWorld.h"
#include "content/BlockShapes.h"
#include "platform/core/Layers.h"
#include "meshing/MeshBuildJob.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix::Testing {
namespace {

constexpr int GridSolid = 8, GridNoCollide = 9, TreeSolid = 10, TreeNoCollide = 11, GridMover = 12, TreeMover = 13;
constexpr uint16_t OakFence = 72, Window = 75;
constexpr float kClose = 1e-3f;

ChunkMeshResult BuildOutput(Chunk& chunk, const Mesh& cube) {
    MeshBuildJob worker(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
    worker.Output.Faces.assign(static_cast<size_t>(ChunkSubmesh::Count), {});
    worker.m_cubeVertices = cube.vertices;
    worker.m_cubeTriangles = cube.triangles();
    worker.m_cubeVertexCount = static_cast<int32_t>(cube.vertices.size());
    worker.DoWork();
    return std::move(worker.Output);
}

// Fences and windows turned every way, plants and water, on a share of the surface voxels.
void ScatterMeshBlocks(Chunk& chunk, uint16_t water, std::mt19937& random) {
    const uint16_t scattered[] = {OakFence, Window, TerrainGenerator::Grass, water};
    const int32_t side = chunk.SideLength;
    for (int32_t x = 0; x < side; ++x)
        for (int32_t z = 0; z < side; ++z)
            for (int32_t y = side - 2; y >= 0; --y) {
                if (chunk.GetVoxel(x, y, z).data == 0) continue;
                if (chunk.GetVoxel(x, y + 1, z).data == 0 && random() % 4 == 0)
                    chunk.SetVoxelSimple(x, y + 1, z, scattered[random() % std::size(scattered)],
                                         static_cast<uint16_t>(random() % 4));
                break;
            }
}

void AddCollider(const char* name, int layer, glm::vec3 at, std::shared_ptr<CollisionMesh> mesh) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(at);
    object.AddComponent<MeshCollider>().SetMesh(std::move(mesh));
}

CharacterController& AddMover(const char* name, int layer, glm::vec3 at) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(at);
    CharacterController& mover = object.AddComponent<CharacterController>();
    mover.height = 1.8f;
    mover.radius = 0.3f;
    mover.stepOffset = 0.5f;
    mover.center = {0.0f, 0.9f, 0.0f};
    return mover;
}

struct ChunkCase {
    const char* name;
    Index chunk;
    glm::vec3 placedAt;  // where both collider sets stand
};

void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }

class CollisionGrid : public ::testing::TestWithParam<ChunkCase> {
protected:
    void SetUp() override {
        const ChunkCase& c = GetParam();
        Chunk& chunk = world.MakeChunk(c.chunk, true);
        std::mt19937 random(11);
        const std::vector<uint16_t>& waters = Engine::EngineInstance->m_sourceTopWaters;
        ASSERT_GT(waters.size(), static_cast<size_t>(TerrainGenerator::WaterLevelEntry)) << "the shipped block set";
        ScatterMeshBlocks(chunk, waters[TerrainGenerator::WaterLevelEntry], random);
        const auto cube = BuildColliderCube();
        out = BuildOutput(chunk, *cube);
        ASSERT_FALSE(out.SolidColliderFaces.empty());
        ASSERT_FALSE(out.NoCollideCubes.empty());
        at = c.placedAt;
        // The worker's grids, where it said the cubes are; a grid that finds them itself holds the same.
        ASSERT_TRUE(out.SolidShape);
        const auto found = BuildCellCollisionMesh(out.SolidColliderVertices, out.SolidColliderFaces, cube->vertices, cube->triangles());
        ASSERT_EQ(TriangleCount(*out.SolidShape), TriangleCount(*found));
        ASSERT_EQ(TriangleCount(*out.SolidShape), out.SolidColliderFaces.size() / 3);
        AddCollider("GridSolid", GridSolid, at, out.SolidShape);
        AddCollider("TreeSolid", TreeSolid, at, BuildCollisionMesh(out.SolidColliderVertices, out.SolidColliderFaces));
        // The no-collide cubes were never written as triangles; the tree gets them written out.
        ASSERT_TRUE(out.NoCollideShape);
        ASSERT_EQ(TriangleCount(*out.NoCollideShape), out.NoCollideCubes.size() * cube->triangles().size() / 3);
        std::vector<glm::vec3> noCollideVertices;
        std::vector<uint32_t> noCollideTriangles;
        CubeTriangles(out.NoCollideCubes, cube->vertices, cube->triangles(), noCollideVertices, noCollideTriangles);
        AddCollider("GridNoCollide", GridNoCollide, at, out.NoCollideShape);
        AddCollider("TreeNoCollide", TreeNoCollide, at, BuildCollisionMesh(noCollideVertices, noCollideTriangles));
        // Each mover meets only its own set's solid collider.
        for (int layer = 0; layer < Layers::Count; ++layer) {
            Layers::IgnoreCollision(GridMover, layer, layer != GridSolid);
            Layers::IgnoreCollision(TreeMover, layer, layer != TreeSolid);
        }
    }

    TerrainWorld world;
    ChunkMeshResult out;
    glm::vec3 at{0.0f};
};

uint32_t Bit(int layer) { return 1u << layer; }

bool OnCubeEdge(glm::vec3 p) {
    int onFaces = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float offFace = std::abs(p[axis] - 0.5f - std::round(p[axis] - 0.5f));
        if (offFace < kClose) ++onFaces;
    }
    return onFaces >= 2;
}

TEST_P(CollisionGrid, RaysHitWhatTheTriangleTreeHits) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-4.0f, 20.0f), unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 origin = at + glm::vec3(spread(random), spread(random), spread(random));
        glm::vec3 direction(unit(random), unit(random), unit(random));
        if (glm::length(direction) < 0.1f) continue;
        direction = glm::normalize(direction);
        const float reach = 5.0f + 30.0f * (unit(random) + 1.0f);
        for (auto [grid, tree] : {std::pair{Bit(GridSolid), Bit(TreeSolid)},
                                  std::pair{Bit(GridSolid) | Bit(GridNoCollide), Bit(TreeSolid) | Bit(TreeNoCollide)}}) {
            RaycastHit gridHit, treeHit;
            const bool gridHits = Physics::Raycast(origin, direction, gridHit, reach, grid);
            const bool treeHits = Physics::Raycast(origin, direction, treeHit, reach, tree);
            ASSERT_EQ(gridHits, treeHits) << "ray " << i;
            if (!gridHits) continue;
            ++hits;
            ASSERT_NEAR(gridHit.distance, treeHit.distance, kClose) << "ray " << i;
            ASSERT_LT(glm::length(gridHit.point - treeHit.point), kClose) << "ray " << i;
            // Where two faces meet the ray at once (a cube's edge), either normal is right.
            const bool sameNormal = glm::length(gridHit.normal - treeHit.normal) < kClose;
            ASSERT_TRUE(sameNormal || OnCubeEdge(gridHit.point - at)) << "ray " << i;
        }
    }
    EXPECT_GT(hits, 30);
}

TEST_P(CollisionGrid, CapsuleSweepsMeetWhatTheTriangleTreeMeets) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-1.0f, 17.0f), unit(-1.0f, 1.0f);
    PhysicsWorld& physics = PhysicsWorld::Get();
    const UprightCapsule capsule{0.3f, 0.6f};
    int hits = 0;
    for (int i = 0; i < 1500; ++i) {
        const glm::vec3 from = at + glm::vec3(spread(random), spread(random), spread(random));
        const glm::vec3 motion = glm::vec3(unit(random), unit(random), unit(random)) * 3.0f;
        // Movers sweep only from where they overlap nothing.
        if (physics.Penetration(nullptr, Bit(TreeSolid), capsule, from)) continue;
        auto gridHit = physics.SweepCapsule(nullptr, Bit(GridSolid), capsule, from, motion);
        auto treeHit = physics.SweepCapsule(nullptr, Bit(TreeSolid), capsule, from, motion);
        ASSERT_EQ(gridHit.has_value(), treeHit.has_value()) << "sweep " << i;
        if (!gridHit) continue;
        ++hits;
        ASSERT_NEAR(gridHit->distance, treeHit->distance, kClose) << "sweep " << i;
        // A side met square touches along a line: any point of it will do, at any height.
        const bool alongALine = std::abs(treeHit->normal.y) < kClose;
        const glm::vec3 apart = gridHit->point - treeHit->point;
        ASSERT_LT(glm::length(alongALine ? glm::vec3(apart.x, 0.0f, apart.z) : apart), kClose) << "sweep " << i;
        // Cubes are met as boxes, whose rounded edges give the normal by another sum: a grazing touch
        // turns it by a fraction of a degree.
        ASSERT_LT(glm::length(gridHit->normal - treeHit->normal), 1e-2f) << "sweep " << i;
        ASSERT_LT(glm::length(gridHit->surfaceNormal - treeHit->surfaceNormal), kClose) << "sweep " << i;
    }
    EXPECT_GT(hits, 30);
}

TEST_P(CollisionGrid, MoversWalkTheSameWay) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> spread(1.0f, 15.0f), unit(-1.0f, 1.0f);
    PhysicsWorld& physics = PhysicsWorld::Get();
    const UprightCapsule capsule{0.3f, 0.6f};
    for (int walk = 0; walk < 12; ++walk) {
        const glm::vec3 start = at + glm::vec3(spread(random), 17.0f, spread(random));
        CharacterController& onGrid = AddMover("GridMover", GridMover, start);
        CharacterController& onTree = AddMover("TreeMover", TreeMover, start);
        float fall = 0.0f;
        glm::vec3 walkVelocity(unit(random) * 4.0f, 0.0f, unit(random) * 4.0f);
        for (int frame = 0; frame < 150; ++frame) {
            if (frame % 40 == 0) walkVelocity = glm::vec3(unit(random) * 4.0f, 0.0f, unit(random) * 4.0f);
            fall = onTree.isGrounded() ? -1.0f : std::max(fall - 9.81f / 60.0f, -20.0f);
            const glm::vec3 motion = (walkVelocity + glm::vec3(0.0f, fall, 0.0f)) / 60.0f;
            // The push out of an overlap, which every move starts with, agrees too.
            const glm::vec3 centre = onTree.transform().position() + onTree.center;
            const auto gridPush = physics.Penetration(&onGrid, Bit(GridSolid), capsule, centre);
            const auto treePush = physics.Penetration(&onTree, Bit(TreeSolid), capsule, centre);
            ASSERT_EQ(gridPush.has_value(), treePush.has_value()) << "walk " << walk << " frame " << frame;
            if (gridPush) {
                ASSERT_LT(glm::length(*gridPush - *treePush), kClose) << "walk " << walk << " frame " << frame;
            }
            const int gridFlags = onGrid.Move(motion);
            const int treeFlags = onTree.Move(motion);
            const glm::vec3 gridAt = onGrid.transform().position(), treeAt = onTree.transform().position();
            ASSERT_LT(glm::length(gridAt - treeAt), kClose) << "walk " << walk << " frame " << frame;
            ASSERT_EQ(gridFlags, treeFlags) << "walk " << walk << " frame " << frame;
            // Both stay in step to the last bit of rounding.
            onGrid.transform().SetPosition(treeAt);
        }
        onGrid.SetEnabled(false);
        onTree.SetEnabled(false);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedChunks, CollisionGrid,
                         ::testing::Values(ChunkCase{"Surface", Index(0, 0, 0), glm::vec3(0.0f)},
                                           ChunkCase{"OtherSurface", Index(3, 0, -3), glm::vec3(48.0f, 0.0f, -32.0f)},
                                           ChunkCase{"Hill", Index(-5, 1, 7), glm::vec3(-80.5f, 16.0f, 112.25f)}),
                         [](const ::testing::TestParamInfo<ChunkCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Cubrix::Testing
