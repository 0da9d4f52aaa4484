// The build itself: which blocks are emitted and how their geometry lands in the three sets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "MeshingTestScene.h"
#include "platform/core/Log.h"

namespace Cubrix::Testing {
namespace {

// Meshes small hand-filled chunks on the test's own thread and checks the exact vertices, indices
// and collider cubes that come out. Each test makes chunks in a scene with side 4 and two
// materials, writes voxels, then either calls Build or, in the two tests about bad block data,
// runs a job of its own through DoWork so that the logged error can be checked. Neighbours count
// only once Link has joined them to a chunk. Build keeps its job in the fixture and returns a
// reference into it, so a result must be read before the next Build replaces the job.
class MeshBuilder : public ::testing::Test {
protected:
    explicit MeshBuilder(int side = 4) : scene(MeshingOptions(side)) {}

    // A build of `chunk` on this thread, as a worker would run it.
    const ChunkMeshResult& Build(Chunk& chunk, bool colliders = true) {
        worker = std::make_unique<MeshBuildJob>(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
        worker->GenerateColliders = colliders;
        // One index list per material of the scene, so submesh 0 and 1 are the valid ones; the
        // list must exist before the build starts filling it.
        worker->Output.Faces.assign(2, {});
        auto cube = BuildColliderCube();
        // The job takes the collider cube as plain vertices and indices. The vertex count goes
        // along with them and has to match, or the indices of later cubes would be offset wrongly.
        worker->m_cubeVertices = cube->vertices;
        worker->m_cubeTriangles = cube->triangles();
        worker->m_cubeVertexCount = static_cast<int32_t>(cube->vertices.size());
        worker->BuildChunk();
        return worker->Output;
    }

    // Overwrites every voxel with `id`, unturned. Going through the raw index covers the chunk
    // whatever its side length, 64 writes for side 4.
    void Fill(Chunk& chunk, uint16_t id) {
        for (int32_t raw = 0; raw < chunk.GetDataLength(); ++raw) {
            Index at = chunk.GetVoxelIndex(raw);
            chunk.SetVoxelSimple(at, id, 0);
        }
    }

    WorldTestScene scene;
    // Owns the output that Build hands out by reference.
    std::unique_ptr<MeshBuildJob> worker;
};

TEST_F(MeshBuilder, SolidChunkWithSolidNeighboursEmitsNothing) {
    Chunk& centre = scene.MakeChunk(Index(0, 0, 0));
    Fill(centre, Stone);
    const Direction sides[] = {Direction::up, Direction::down, Direction::right,
                               Direction::left, Direction::forward, Direction::back};
    int n = 1;
    for (Direction side : sides) {
        // The neighbours sit at x = 100, 200 and so on up to 600, none of them next to the centre
        // by index, so the adjacency the build sees is the one Link sets up.
        Chunk& neighbour = scene.MakeChunk(Index(100 * n++, 0, 0));
        Fill(neighbour, Stone);
        WorldTestScene::Link(centre, side, neighbour);
    }
    const ChunkMeshResult& out = Build(centre);
    EXPECT_TRUE(out.Vertices.empty());
    EXPECT_TRUE(out.SolidColliderVertices.empty());
    EXPECT_TRUE(out.NoCollideCubes.empty());
}

// Stone throughout, the chunks share one array; a write into a neighbour gives only it its own
// array and opens the one centre block beside the new air.
TEST_F(MeshBuilder, ChunksOfOneBlockMeshFromTheirSharedArrayAndAWriteOpensItsNeighbour) {
    Chunk& centre = scene.MakeChunk(Index(0, 0, 0));
    Fill(centre, Stone);
    // Has to come after Fill, since sharing depends on the chunk already holding a single block
    // throughout.
    centre.ShareIfUniform();
    std::map<Direction, Chunk*> neighbours;
    int n = 1;
    for (Direction side : {Direction::up, Direction::down, Direction::right, Direction::left, Direction::forward,
                           Direction::back}) {
        Chunk& neighbour = scene.MakeChunk(Index(100 * n++, 0, 0));
        Fill(neighbour, Stone);
        neighbour.ShareIfUniform();
        WorldTestScene::Link(centre, side, neighbour);
        neighbours[side] = &neighbour;
        ASSERT_TRUE(neighbour.SharesVoxels());
        // Equal addresses, not just equal contents, show that both chunks read one and the same
        // array.
        EXPECT_EQ(&neighbour.customVoxelData(), &centre.customVoxelData());
    }
    EXPECT_TRUE(Build(centre).Vertices.empty());

    Chunk& right = *neighbours[Direction::right];
    // With side 4, x = 0 in the right chunk touches x = 3 in the centre, so this air lies against
    // the centre's block (3, 1, 2).
    right.SetVoxelSimple(0, 1, 2, Air, 0);
    EXPECT_FALSE(right.SharesVoxels());
    EXPECT_TRUE(centre.SharesVoxels());
    EXPECT_EQ(right.GetVoxelSimple(0, 1, 2).data, Air);
    // The array the neighbour gets on its first write must carry over the old contents, not start
    // out empty.
    EXPECT_EQ(right.GetVoxelSimple(1, 1, 2).data, Stone);
    EXPECT_EQ(centre.GetVoxelSimple(0, 1, 2).data, Stone) << "the shared array is untouched";
    const ChunkMeshResult& out = Build(centre);
    ASSERT_EQ(out.Vertices.size(), 4u) << "one block";
    // Quad vertex 0 is (-0.5, -0.5, 0.5); moved to block (3, 1, 2) it becomes (2.5, 0.5, 2.5),
    // which identifies the opened block.
    EXPECT_EQ(out.Vertices[0], glm::vec3(3 - 0.5f, 1 - 0.5f, 2 + 0.5f));
}

TEST_F(MeshBuilder, MissingNeighbourChunkExposesTheWholeBorder) {
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    Fill(chunk, Stone);
    const ChunkMeshResult& out = Build(chunk);
    // A 4^3 chunk with no neighbours: only the 2^3 inner blocks are enclosed.
    const size_t emitted = 64 - 8;
    // Each emitted block adds one quad of 4 vertices and 6 indices, and a collider cube of 8
    // vertices: 224, 336 and 448 for 56 blocks.
    EXPECT_EQ(out.Vertices.size(), emitted * 4);
    EXPECT_EQ(out.Faces[0].size(), emitted * 6);
    EXPECT_EQ(out.SolidColliderVertices.size(), emitted * 8);
}

TEST_F(MeshBuilder, ABlockWithOneOpenSideIsEmittedWhole) {
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    Fill(chunk, Stone);
    // The removed block was itself on the border, so the 56 visible blocks drop to 55, and the
    // newly opened inner block brings them back to 56.
    chunk.SetVoxelSimple(2, 3, 1, Air, 0);  // opens the top of (2, 2, 1)
    const ChunkMeshResult& out = Build(chunk);
    // 63 blocks left; 7 of the 8 inner ones are still enclosed.
    EXPECT_EQ(out.Vertices.size(), 56 * 4u);
}

// The sides of the unit cube around `block` that an emitted quad lies on and faces out of.
std::set<std::string> SidesDrawn(const ChunkMeshResult& out, glm::vec3 block) {
    const char* names[] = {"up", "down", "right", "left", "forward", "back"};
    const glm::vec3 outward[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    std::set<std::string> drawn;
    // Relies on each quad being four consecutive vertices. Writing the bound as `quad + 4 <= size`
    // leaves out an incomplete tail and lets an empty output pass without an unsigned underflow.
    for (size_t quad = 0; quad + 4 <= out.Vertices.size(); quad += 4) {
        const glm::vec3* corner = &out.Vertices[quad];
        const glm::vec3 centre = (corner[0] + corner[1] + corner[2] + corner[3]) / 4.0f;
        // Clockwise front faces in a left-handed frame: this cross product points out of the front.
        const glm::vec3 front = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
        // The facing test is needed besides the position: for stones at (1, 1, 1) and (2, 1, 1),
        // the right side of one and the left side of the other share the centre (1.5, 1, 1). The
        // exact comparison works because these halves have no rounding in a float.
        for (int side = 0; side < 6; ++side)
            if (centre == block + 0.5f * outward[side] && glm::dot(front, outward[side]) > 0) drawn.insert(names[side]);
    }
    return drawn;
}

// Blocks drawn as real cubes, so a side that a neighbour covers could be told apart from the rest.
class MeshBuilderCubes : public MeshBuilder {
protected:
    // The base constructor has already built the scene, so the registry entries exist and can be
    // given six-sided meshes before a test makes its first chunk.
    MeshBuilderCubes() {
        for (uint16_t id : {Stone, Glass}) {
            Engine::Blocks[id]->VMesh = BuildShapeMesh({BlockShape::Cube, 0}, {0, 1, 2, 3, 4, 5});
            Engine::Blocks[id]->Init();
        }
    }
};

// Culling is per block: a visible block keeps every side, also those against solid or transparent neighbours.
TEST_F(MeshBuilderCubes, AVisibleBlockKeepsTheSidesItsNeighboursCover) {
    struct Placed {
        Index at;
        uint16_t block, dir;
    };
    struct Case {
        const char* name;
        std::vector<Placed> blocks;
        bool solidChunkOnTheRight;
    };
    // Turned blocks still have to show all six sides, since quarter turns only swap the sides
    // around. The last case puts its stone at x = 3, right against the linked solid chunk.
    const Case cases[] = {
        {"stone beside air", {{Index(1, 1, 1), Stone, 0}}, false},
        {"two stones", {{Index(1, 1, 1), Stone, 0}, {Index(2, 1, 1), Stone, 0}}, false},
        {"two glass blocks", {{Index(1, 1, 1), Glass, 0}, {Index(1, 1, 2), Glass, 0}}, false},
        {"turned glass under turned stone", {{Index(1, 1, 1), Glass, 2}, {Index(1, 2, 1), Stone, 3}}, false},
        {"stone against a solid chunk", {{Index(3, 1, 1), Stone, 0}}, true},
    };
    const std::set<std::string> all = {"up", "down", "right", "left", "forward", "back"};
    for (const Case& c : cases) {
        Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
        Chunk& right = scene.MakeChunk(Index(100, 0, 0));
        if (c.solidChunkOnTheRight) {
            Fill(right, Stone);
            WorldTestScene::Link(chunk, Direction::right, right);
        }
        for (const Placed& placed : c.blocks) chunk.SetVoxelSimple(placed.at, placed.block, placed.dir);
        const ChunkMeshResult& out = Build(chunk);
        // Six sides of 4 vertices make 24 per block. SidesDrawn returns a set and would hide a
        // side emitted twice, so the total is checked as well.
        EXPECT_EQ(out.Vertices.size(), 24 * c.blocks.size()) << c.name;
        for (const Placed& placed : c.blocks)
            EXPECT_EQ(SidesDrawn(out, glm::vec3(placed.at.x, placed.at.y, placed.at.z)), all)
                << c.name << ", block at " << placed.at.x << "," << placed.at.y << "," << placed.at.z;
        // The next case makes chunks at the same two indices, so the old ones are destroyed and a
        // frame is run first.
        Destroy(&chunk.gameObject());
        Destroy(&right.gameObject());
        scene.runner.Step();
    }
}

TEST_F(MeshBuilder, VerticesTurnWithTheStoredDirection) {
    struct Case {
        uint16_t dir;
        glm::vec3 expected;
    };
    // Vertex 3 has different x and z sizes, so the four turns give four different results. For
    // direction 2, (x, z) becomes (-z, x): (-0.25, 0, 0.5), which lands at (0.75, 2, 3.5) in voxel
    // (1, 2, 3). Directions 4 and 65000 are past the four turns and come out unturned; both are
    // multiples of 4.
    const Case cases[] = {{0, {0.5f, 0, 0.25f}},  {1, {-0.5f, 0, -0.25f}}, {2, {-0.25f, 0, 0.5f}},
                          {3, {0.25f, 0, -0.5f}}, {4, {0.5f, 0, 0.25f}},   {65000, {0.5f, 0, 0.25f}}};
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    for (const Case& c : cases) {
        chunk.SetVoxelSimple(1, 2, 3, Stone, c.dir);
        const ChunkMeshResult& out = Build(chunk);
        ASSERT_EQ(out.Vertices.size(), 4u);
        // Quad vertex 3 is (0.5, 0, 0.25); the voxel's offset comes after the turn.
        EXPECT_EQ(out.Vertices[3], c.expected + glm::vec3(1, 2, 3)) << "dir " << c.dir;
    }
}

TEST_F(MeshBuilder, TriangleIndicesCountEveryEarlierVertexAcrossSubmeshes) {
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    chunk.SetVoxelSimple(0, 0, 0, Glass, 0);  // material 1, first in scan order
    chunk.SetVoxelSimple(0, 0, 2, Stone, 0);  // material 0
    chunk.SetVoxelSimple(1, 0, 0, Glass, 0);  // material 1, x is the outer loop
    const ChunkMeshResult& out = Build(chunk);
    // The submeshes index one common vertex list. The quads take vertices 0-3, 4-7 and 8-11 in
    // scan order, so the second glass quad starts at 8, although it is only the second in its own
    // submesh.
    EXPECT_EQ(out.Faces[1], (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 8, 9, 10, 8, 10, 11}));
    EXPECT_EQ(out.Faces[0], (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
    // Equals the number of vertices, 3 quads of 4, not the 6 triangles.
    EXPECT_EQ(out.FaceCount, 12);
}

TEST_F(MeshBuilder, ColliderSetsFollowTheColliderType) {
    struct Case {
        uint16_t block;
        size_t solidVertices;
        std::vector<glm::ivec3> noCollideCubes;
    };
    // A cube collider puts 8 vertices in the solid set. The fence puts its own quad there and is
    // also listed as a no-collide cube; the plant is only listed. That list holds voxel positions,
    // not vertices.
    const Case cases[] = {{Stone, 8, {}}, {Fence, 4, {{1, 1, 1}}}, {Plant, 0, {{1, 1, 1}}}};
    for (const Case& c : cases) {
        Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
        chunk.SetVoxelSimple(1, 1, 1, c.block, 0);
        const ChunkMeshResult& out = Build(chunk);
        EXPECT_EQ(out.Vertices.size(), 4u) << "block " << c.block;
        EXPECT_EQ(out.SolidColliderVertices.size(), c.solidVertices) << "block " << c.block;
        EXPECT_EQ(out.NoCollideCubes, c.noCollideCubes) << "block " << c.block;
        Destroy(&chunk.gameObject());
        scene.runner.Step();
    }
}

TEST_F(MeshBuilder, CubeCollidersAreOffsetButNeverTurned) {
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    chunk.SetVoxelSimple(2, 0, 1, Stone, 3);
    const ChunkMeshResult& out = Build(chunk);
    ASSERT_EQ(out.SolidColliderVertices.size(), 8u);
    // The cube's first corner, (-0.5, -0.5, -0.5), is only moved by (2, 0, 1). Direction 3 would
    // have carried it to z = 1.5.
    EXPECT_EQ(out.SolidColliderVertices[0], glm::vec3(1.5f, -0.5f, 0.5f));
    EXPECT_EQ(out.SolidColliderFaces.size(), 36u);
    // Counts the cube's 8 vertices, whereas its 12 triangles take 36 indices.
    EXPECT_EQ(out.SolidFaceCount, 8);
}

TEST_F(MeshBuilder, CollidersSwitchedOffBuildNoColliderGeometry) {
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
    chunk.SetVoxelSimple(1, 0, 0, Plant, 0);
    const ChunkMeshResult& out = Build(chunk, false);
    // The switch leaves drawing alone: stone and plant still give one quad each.
    EXPECT_EQ(out.Vertices.size(), 8u);
    EXPECT_TRUE(out.SolidColliderVertices.empty());
    EXPECT_TRUE(out.NoCollideCubes.empty());
}

TEST_F(MeshBuilder, AnUndefinedBlockEndsTheScanAndKeepsWhatCameBefore) {
    LogCapture log;
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    chunk.SetVoxelSimple(0, 0, 0, Stone, 0);
    chunk.SetVoxelSimple(1, 0, 0, 300, 0);  // beyond the registry
    // Comes after the bad block in scan order, so a scan that skipped the bad id and went on would
    // give 8 vertices instead of 4.
    chunk.SetVoxelSimple(2, 0, 0, Stone, 0);
    MeshBuildJob worker(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
    worker.Output.Faces.assign(2, {});
    worker.DoWork();
    const ChunkMeshResult& out = worker.Output;
    EXPECT_EQ(out.Vertices.size(), 4u) << "only the block before the bad one";
    // The scan and the block emission each look the id up (and log it); the build logs its end once.
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"Invalid voxel id: 300", "Invalid voxel id: 300",
                                        "Thread Error: block 300 has no definition"}));
}

TEST_F(MeshBuilder, AMaterialIndexOutsideTheChunkFailsTheBuild) {
    LogCapture log;
    // The chunk has two index lists, 0 and 1, so 5 points past the end. The registry entry is
    // changed before the job runs, because the build goes by the block's definition.
    Engine::Blocks[Glass]->VSubmeshIndex = 5;
    Chunk& chunk = scene.MakeChunk(Index(0, 0, 0));
    chunk.SetVoxelSimple(0, 0, 0, Glass, 0);
    // A valid block further along x; it would fill submesh 0 if the scan carried on after the
    // failure.
    chunk.SetVoxelSimple(3, 0, 0, Stone, 0);
    MeshBuildJob worker(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
    worker.Output.Faces.assign(2, {});
    worker.DoWork();
    const ChunkMeshResult& out = worker.Output;
    EXPECT_TRUE(out.Faces[0].empty()) << "the scan ended at the bad block";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Thread Error: "));
}

}  // namespace
}  // namespace Cubrix::Testing
