// Whole terrain chunks built by the worker against the emission rules written the plain way: one
// pass, every voxel read through the view and every block looked up in the registry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <utility>

#include "MeshingTestScene.h"
#include "TerrainTestWorld.h"

namespace Cubrix::Testing {
namespace {

// What was emitted before a stop stays in `out`, so a failing build is compared by its half result
// as well as by the flag.
struct ReferenceResult {
    ChunkMeshResult out;
    bool failed = false;
};

// Holds the cube mesh by reference, so the caller must keep it alive. Build appends to one stored
// result and resets nothing, so an instance serves for one build.
class ReferenceBuilder {
public:
    ReferenceBuilder(ChunkVoxelView view, bool colliders, const Mesh& cube, size_t materials)
        : m_view(std::move(view)), m_colliders(colliders), m_cube(cube) {
        // One face list per material lets VSubmeshIndex index this vector directly. Its size is
        // also the bound that Block checks the index against.
        m_result.out.Faces.assign(materials, {});
    }

    ReferenceResult Build() {
        const int32_t side = m_view.SideLength;
        // The nesting order, x outermost and z innermost, is part of what is compared: it fixes
        // the order of every list and how much has been emitted when a build stops.
        for (int32_t x = 0; x < side; ++x)
            for (int32_t y = 0; y < side; ++y)
                for (int32_t z = 0; z < side; ++z)
                    if (!Block(x, y, z)) {
                        m_result.failed = true;
                        return m_result;
                    }
        return m_result;
    }

private:
    // Gives null both for an id past the end of the registry and for an empty entry. The
    // placeholder is read as block 0, so block 0 must be registered or the first air neighbour
    // would end the build.
    static const Voxel* Lookup(uint16_t id) {
        if (id == CustomVoxelData::PlaceholderId) id = 0;
        return id < Engine::Blocks.size() ? Engine::Blocks[id].get() : nullptr;
    }

    // False where the build has to stop.
    bool Block(int32_t x, int32_t y, int32_t z) {
        const uint16_t id = m_view.GetVoxel(x, y, z).data;
        // Tests the id as stored, before Lookup swaps the placeholder for 0.
        if (id == 0) return true;
        // The order matters, because the loop below ends at the first neighbour that is not solid.
        // With air above, an undefined block at the side is never looked up and does not stop the
        // build here.
        const int32_t steps[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        bool enclosed = true;
        for (const auto& step : steps) {
            const Voxel* neighbour = Lookup(m_view.GetVoxel(x + step[0], y + step[1], z + step[2]).data);
            if (!neighbour) return false;
            if (neighbour->VTransparency != Transparency::solid) {
                enclosed = false;
                break;
            }
        }
        // Comes before the block's own type is looked up, so an undefined block with six solid
        // neighbours passes here. It is when one of those neighbours checks its own surroundings
        // that the build can stop.
        if (enclosed) return true;
        const Voxel* type = Lookup(id);
        if (!type) return false;
        ChunkMeshResult& out = m_result.out;
        const glm::vec3 offset(x, y, z);
        // A type lacking any of the three lists emits no render geometry but still goes on to the
        // collider part below.
        if (!type->VertexPos().empty() && !type->UV().empty() && !type->Triangles().empty()) {
            const uint16_t dir = m_view.GetVoxel(x, y, z).dir;
            std::vector<glm::vec3> turned;
            for (glm::vec3 v : type->VertexPos()) {
                // Turns about the y axis through the block's own origin: 1 is a half turn, 2 takes
                // (1, 0, 0) to (0, 0, 1) and 3 takes it to (0, 0, -1). Any other value leaves the
                // vertex alone. The offset is added afterwards, or the block would swing around
                // the chunk's origin.
                if (dir == 1) v = {-v.x, v.y, -v.z};
                if (dir == 2) v = {-v.z, v.y, v.x};
                if (dir == 3) v = {v.z, v.y, -v.x};
                turned.push_back(v + offset);
            }
            out.Vertices.insert(out.Vertices.end(), turned.begin(), turned.end());
            out.UVs.insert(out.UVs.end(), type->UV().begin(), type->UV().end());
            // Sits after the vertices and UVs but before the faces and FaceCount. A block with a
            // bad index therefore leaves its vertices and UVs in the half result, and the worker
            // has to do the same.
            if (type->VSubmeshIndex < 0 || static_cast<size_t>(type->VSubmeshIndex) >= out.Faces.size()) return false;
            for (int32_t t : type->Triangles())
                out.Faces[static_cast<size_t>(type->VSubmeshIndex)].push_back(static_cast<uint32_t>(t + out.FaceCount));
            // Counts vertices, not faces: it is the base for the next block's indices. After a
            // first block of 4 vertices, the next block's triangle 0, 1, 2 is stored as 4, 5, 6.
            // Raising it before the loop above would shift the block's own indices.
            out.FaceCount += static_cast<int32_t>(turned.size());
            // The collider lists need their own base, SolidFaceCount, because they also take cubes
            // and skip blocks without a mesh collider, so they drift from the render lists.
            if (m_colliders && type->VColliderType == ColliderType::mesh) {
                out.SolidColliderVertices.insert(out.SolidColliderVertices.end(), turned.begin(), turned.end());
                for (int32_t t : type->Triangles())
                    out.SolidColliderFaces.push_back(static_cast<uint32_t>(t + out.SolidFaceCount));
                out.SolidFaceCount += static_cast<int32_t>(turned.size());
            }
        }
        if (!m_colliders) return true;
        // Takes every exposed type other than cube, including mesh collider blocks whose triangles
        // were just added to the solid lists.
        if (type->VColliderType != ColliderType::cube) {
            out.NoCollideCubes.emplace_back(x, y, z);
            return true;
        }
        // The collider cube is only moved, never turned, and goes in whole even if a single side
        // is exposed.
        for (const glm::vec3& v : m_cube.vertices) out.SolidColliderVertices.push_back(v + offset);
        for (uint32_t t : m_cube.triangles()) out.SolidColliderFaces.push_back(t + static_cast<uint32_t>(out.SolidFaceCount));
        out.SolidFaceCount += static_cast<int32_t>(m_cube.vertices.size());
        return true;
    }

    ChunkVoxelView m_view;
    bool m_colliders;
    const Mesh& m_cube;
    ReferenceResult m_result;
};

const size_t Materials = static_cast<size_t>(ChunkSubmesh::Count);

// The first exposed voxel at x >= 8 whose block has a render mesh: a block in the middle of the scan.
std::optional<Index> ExposedMeshBlock(Chunk& chunk) {
    ChunkVoxelView view = chunk.GetVoxelView();
    for (int32_t x = 8; x < chunk.SideLength; ++x)
        for (int32_t y = 0; y < chunk.SideLength; ++y)
            for (int32_t z = 0; z < chunk.SideLength; ++z) {
                const uint16_t id = view.GetVoxel(x, y, z).data;
                // Indexes the registry without a range check, so this has to run while the chunk
                // still holds only defined ids.
                if (id == 0 || Engine::Blocks[id]->VertexPos().empty()) continue;
                if (view.GetVoxel(x, y + 1, z).data == 0) return Index(x, y, z);
            }
    return std::nullopt;
}

// An undefined block in a hollow cut into the middle of the chunk: no earlier block's neighbour
// check meets it, so a build can only fail at the block itself.
void PutUndefinedBlockInAHollow(Chunk& chunk) {
    const int32_t steps[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    // Clearing all six face neighbours leaves air, which emits nothing and checks nothing, around
    // the undefined block.
    for (const auto& step : steps) chunk.SetVoxelSimple(10 + step[0], 10 + step[1], 10 + step[2], 0, 0);
    chunk.SetVoxelSimple(10, 10, 10, 60000, 0);
}

struct Case {
    const char* name;
    Index chunk;
    bool neighbours;
    bool colliders;
    // Checked against the reference first, so a case that stops failing is noticed even if both
    // builds agree.
    bool fails;
    // Changes the chunk (or the registry) before both builds; may leave a build that fails.
    std::function<void(Chunk&)> change;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void TurnEveryBlock(Chunk& chunk) {
    std::mt19937 random(7);
    // The last two values lie outside the turns 1 to 3 and must leave a block unturned. The fixed
    // seed gives each run the same layout.
    const uint16_t dirs[] = {0, 1, 2, 3, 4, 65535};
    for (int32_t raw = 0; raw < chunk.GetDataLength(); ++raw) {
        const Index at = chunk.GetVoxelIndex(raw);
        chunk.SetVoxelSimple(at, chunk.GetVoxel(at).data, dirs[random() % 6]);
    }
}

// Element for element, naming the first difference rather than printing whole lists.
template <class T>
::testing::AssertionResult SameList(const std::vector<T>& built, const std::vector<T>& reference, const std::string& name) {
    if (built.size() != reference.size())
        return ::testing::AssertionFailure() << name << ": " << built.size() << " elements, reference " << reference.size();
    // Compares bytes, so it is stricter than ==: 0.0 and -0.0 count as different. T must have no
    // padding bytes.
    for (size_t i = 0; i < built.size(); ++i)
        if (std::memcmp(&built[i], &reference[i], sizeof(T)) != 0)
            return ::testing::AssertionFailure() << name << " differs first at element " << i;
    return ::testing::AssertionSuccess();
}

class MeshReference : public ::testing::TestWithParam<Case> {};

TEST_P(MeshReference, WorkerBuildMatchesTheReferenceVertexForVertex) {
    const Case& c = GetParam();
    TerrainWorld world;
    Chunk& chunk = world.MakeChunk(c.chunk, c.neighbours);
    // Must come before either view is taken, so that both builds start from the same voxels and
    // registry.
    if (c.change) c.change(chunk);
    const auto cube = BuildColliderCube();

    ReferenceBuilder reference(chunk.GetVoxelView(), c.colliders, *cube, Materials);
    const ReferenceResult expected = reference.Build();
    // Keeps two empty results from passing as a match. In the failing cases it also requires some
    // output before the stop.
    ASSERT_FALSE(expected.out.Vertices.empty()) << "the chunk should show something";
    ASSERT_EQ(expected.failed, c.fails);

    MeshBuildJob worker(chunk.GetVoxelView(), std::make_shared<std::atomic<bool>>(true));
    worker.GenerateColliders = c.colliders;
    worker.Output.Faces.assign(Materials, {});
    worker.m_cubeVertices = cube->vertices;
    worker.m_cubeTriangles = cube->triangles();
    worker.m_cubeVertexCount = static_cast<int32_t>(cube->vertices.size());
    bool failed = false;
    // BuildChunk is called directly on this thread, so its exception arrives here. It corresponds
    // to the reference returning false, and Output is read either way.
    try {
        worker.BuildChunk();
    } catch (const std::exception&) {
        failed = true;
    }

    const ChunkMeshResult& out = worker.Output;
    const ChunkMeshResult& want = expected.out;
    EXPECT_EQ(failed, expected.failed);
    EXPECT_TRUE(SameList(out.Vertices, want.Vertices, "Vertices"));
    EXPECT_TRUE(SameList(out.UVs, want.UVs, "UVs"));
    // Has to be fatal, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(out.Faces.size(), want.Faces.size());
    for (size_t i = 0; i < out.Faces.size(); ++i)
        EXPECT_TRUE(SameList(out.Faces[i], want.Faces[i], "Faces[" + std::to_string(i) + "]"));
    EXPECT_EQ(out.FaceCount, want.FaceCount);
    EXPECT_TRUE(SameList(out.SolidColliderVertices, want.SolidColliderVertices, "SolidColliderVertices"));
    EXPECT_TRUE(SameList(out.SolidColliderFaces, want.SolidColliderFaces, "SolidColliderFaces"));
    EXPECT_EQ(out.SolidFaceCount, want.SolidFaceCount);
    EXPECT_TRUE(SameList(out.NoCollideCubes, want.NoCollideCubes, "NoCollideCubes"));
}

INSTANTIATE_TEST_SUITE_P(
    TerrainChunks, MeshReference,
    ::testing::Values(
        Case{"Surface", Index(0, 0, 0), true, true, false, {}},
        Case{"SurfaceWithoutColliders", Index(0, 0, 0), true, false, false, {}},
        Case{"NoNeighbours", Index(0, 0, 0), false, true, false, {}},
        Case{"OtherSurface", Index(3, 0, -2), true, true, false, {}},
        Case{"EveryBlockTurned", Index(0, 0, 0), true, true, false, TurnEveryBlock},
        Case{"UndefinedExposedBlock", Index(0, 0, 0), true, true, true,
             [](Chunk& chunk) {
                 const Index at = ExposedMeshBlock(chunk).value();
                 chunk.SetVoxelSimple(at, 60000, 0);
             }},
        Case{"UndefinedBlockInAHollow", Index(0, 0, 0), true, true, true,
             PutUndefinedBlockInAHollow},
        Case{"UndefinedBuriedBlock", Index(0, 0, 0), true, true, true,
             [](Chunk& chunk) { chunk.SetVoxelSimple(8, 1, 8, 60000, 0); }},
        Case{"MaterialOutOfRange", Index(0, 0, 0), true, true, true,
             [](Chunk& chunk) {
                 const Index at = ExposedMeshBlock(chunk).value();
                 // Changes the registry entry, not one voxel, so the build stops at the first
                 // exposed block of this type, which may come before `at`. Materials is one past
                 // the last valid index.
                 Engine::Blocks[chunk.GetVoxel(at).data]->VSubmeshIndex = static_cast<int32_t>(Materials);
             }}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Cubrix::Testing
