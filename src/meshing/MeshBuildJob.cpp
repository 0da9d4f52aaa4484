/*
 * Turns one chunk's voxels into render and collider lists on a worker thread. DoWork runs
 * BuildChunk, then makes the collision shapes from the lists and calls the subscribers. BuildChunk
 * first reads solidity into a grid padded by one cell, condenses it into bits per voxel, and scans
 * those bits for blocks that show. Blocks the table fully describes are written in bulk; from the
 * first one it does not, CreateCustomMesh takes over and appends to the same lists. Both routes
 * share the running counts in Output, so they must run in scan order and emit the same data for a
 * block.
 */
#include "meshing/MeshBuildJob.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

#include "meshing/ListAppender.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/threads/ThreadPool.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {
// A block the scan cannot build: it ends the scan, and what was emitted before it is delivered.
struct BuildFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Turns a missing definition into a BuildFailure, which ends the scan instead of letting a null
// pointer be read later.
const Voxel& Require(const Voxel* definition, uint16_t id) {
    if (!definition) throw BuildFailure("block " + std::to_string(id) + " has no definition");
    return *definition;
}

// A null definition or one empty list of the three counts as no mesh, so such a block can still
// add colliders but no render data.
bool HasMesh(const Voxel* mesh) {
    return mesh && !mesh->VertexPos().empty() && !mesh->UV().empty() && !mesh->Triangles().empty();
}

// Turns about the vertical axis: 1 by 180 degrees, 2 by 270, 3 by 90; anything else leaves the vertex.
glm::vec3 Turn(glm::vec3 v, uint16_t dir) {
    // The vertex (1, 0, 0) becomes (-1, 0, 0) for 1, (0, 0, 1) for 2 and (0, 0, -1) for 3.
    // WriteTurned repeats these formulas, and the two must agree or a block would face differently
    // depending on which writer took it.
    switch (dir) {
        case 1: return {-v.x, v.y, -v.z};
        case 2: return {-v.z, v.y, v.x};
        case 3: return {v.z, v.y, -v.x};
        default: return v;
    }
}

// WriteOffset copies four vertices as 48 contiguous bytes, which padding inside the vector type
// would break.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are packed float triples");

// Writes count vertices plus offset (Fixed of them when Fixed is not 0, so loops unroll). Four
// vertices are twelve floats that share one offset pattern: three whole vector registers, built
// in registers (a pattern stored as floats and read back as vectors stalls on every block).
template <size_t Fixed = 0>
void WriteOffset(const glm::vec3* from, size_t count, glm::vec3 offset, glm::vec3* to) {
    using Floats4 = float __attribute__((vector_size(16)));
    // A nonzero Fixed overrides count, so the caller must have checked that the list really has
    // that many entries.
    const size_t n = Fixed ? Fixed : count;
    // Twelve is the least common multiple of three coordinates and four lanes, so the pattern
    // repeats after three registers. An offset of (1, 2, 3) gives 1 2 3 1, then 2 3 1 2, then 3 1
    // 2 3.
    const Floats4 first = {offset.x, offset.y, offset.z, offset.x};
    const Floats4 second = {offset.y, offset.z, offset.x, offset.y};
    const Floats4 third = {offset.z, offset.x, offset.y, offset.z};
    // Ten vertices give whole = 8: two vector rounds, and the last two vertices go through the
    // plain loop below.
    const size_t whole = n - n % 4;
    for (size_t i = 0; i < whole; i += 4) {
        Floats4 group[3];
        // Copying by bytes puts no alignment demand on either list, which a cast to the vector
        // type would.
        std::memcpy(group, from + i, sizeof group);
        group[0] += first;
        group[1] += second;
        group[2] += third;
        std::memcpy(to + i, group, sizeof group);
    }
    for (size_t i = whole; i < n; ++i) to[i] = from[i] + offset;
}

// Turn(v, dir) + offset for every vertex, with the turn chosen once for the block.
void WriteTurned(const glm::vec3* from, size_t count, uint16_t dir, glm::vec3 offset, glm::vec3* to) {
    // Each case passes its own lambda type, so the loop is compiled separately for each turn and
    // has no switch inside it.
    auto write = [&](auto turn) {
        for (size_t i = 0; i < count; ++i) to[i] = turn(from[i]) + offset;
    };
    switch (dir) {
        case 1: return write([](glm::vec3 v) { return glm::vec3(-v.x, v.y, -v.z); });
        case 2: return write([](glm::vec3 v) { return glm::vec3(-v.z, v.y, v.x); });
        case 3: return write([](glm::vec3 v) { return glm::vec3(v.z, v.y, -v.x); });
        default: return WriteOffset(from, count, offset, to);
    }
}

template <size_t Fixed = 0, class Index>
void WriteIndices(const Index* from, size_t count, uint32_t base, uint32_t* to) {
    const size_t n = Fixed ? Fixed : count;
    // Mesh indices count from the block's own first vertex; base is the number of vertices already
    // in the list. Index 5 with base 24 becomes 29.
    for (size_t i = 0; i < n; ++i) to[i] = static_cast<uint32_t>(from[i]) + base;
}

// The collider cube, with its sizes fixed at compile time when it is the usual 8 corners and 12
// triangles (the compiler then keeps the whole template in registers), or read at run time.
template <size_t FixedVertices, size_t FixedIndices>
struct CubeTemplate {
    // Borrowed from the vectors given to WithCube, which must stay unchanged while emit runs.
    const glm::vec3* vertices;
    const uint32_t* indices;
    size_t vertexCount;
    size_t indexCount;

    // A template argument of 0 selects the size read at run time.
    size_t Vertices() const { return FixedVertices ? FixedVertices : vertexCount; }
    size_t Indices() const { return FixedIndices ? FixedIndices : indexCount; }
    void Write(glm::vec3 offset, uint32_t base, glm::vec3* toVertices, uint32_t* toIndices) const {
        WriteOffset<FixedVertices>(vertices, vertexCount, offset, toVertices);
        WriteIndices<FixedIndices>(indices, indexCount, base, toIndices);
    }
};

// A block mesh of four corners on each of six sides, two triangles each.
constexpr size_t CubeMeshVertices = 24, CubeMeshIndices = 36;

template <class Block>
glm::vec3 OffsetOf(const Block& block) {
    return {static_cast<float>(block.x), static_cast<float>(block.y), static_cast<float>(block.z)};
}

// Calls emit(cube) with the fastest form of the template.
template <class Emit>
void WithCube(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices, Emit emit) {
    // The collider cube is handed in from outside, so its size is tested before the fixed form is
    // chosen. Since emit is called with two different types, it has to be a generic callable.
    if (vertices.size() == 8 && indices.size() == 36) {
        emit(CubeTemplate<8, 36>{vertices.data(), indices.data(), 8, 36});
    } else {
        emit(CubeTemplate<0, 0>{vertices.data(), indices.data(), vertices.size(), indices.size()});
    }
}


}  // namespace

// SideLength is read from m_chunk because the parameter has been moved from by then. This relies
// on m_chunk being declared before SideLength, as members are initialised in declaration order.
MeshBuildJob::MeshBuildJob(ChunkVoxelView chunk, std::shared_ptr<const std::atomic<bool>> chunkExists)
    : m_chunk(std::move(chunk)), SideLength(m_chunk.SideLength), m_chunkExists(std::move(chunkExists)) {}

void MeshBuildJob::SubscribeWorkComplete(WorkCompleteHandler handler) {
    std::lock_guard lock(m_subscribersLock);
    m_onWorkComplete.push_back(std::move(handler));
}

void MeshBuildJob::Start(std::shared_ptr<MeshBuildJob> self) {
    // The closure owns the job, which keeps it alive until DoWork returns even if the requester
    // lets go of it.
    auto work = [worker = std::move(self)] { worker->DoWork(); };
    if (WorkQueue) {
        WorkQueue(std::move(work));
    } else {
        ThreadPool::Shared().Enqueue(std::move(work));
    }
}

void MeshBuildJob::DoWork() {
    // A failure is logged and does not leave the worker. The steps below still run, so subscribers
    // hear of a failed build too, with whatever Output holds.
    try {
        BuildChunk();
    } catch (const std::exception& failure) {
        Log::Error(std::string("Thread Error: ") + failure.what());
    }
    // Runs after the scan because it reads the finished lists; m_solidCubes tells the builder
    // where in them the cubes lie.
    if (GenerateColliders) {
        Output.SolidShape = BuildCellCollisionMesh(Output.SolidColliderVertices, Output.SolidColliderFaces,
                                                   m_cubeVertices, m_cubeTriangles, &m_solidCubes);
        if (!Output.NoCollideCubes.empty())
            Output.NoCollideShape = BuildCubeCollisionMesh(Output.NoCollideCubes, m_cubeVertices, m_cubeTriangles);
    }
    std::vector<WorkCompleteHandler> subscribers;
    {
        // The handlers are copied under the lock and called outside it, so a handler may subscribe
        // another without deadlock. One added after the copy is not called for this run.
        std::lock_guard lock(m_subscribersLock);
        subscribers = m_onWorkComplete;
    }
    for (auto& subscriber : subscribers) subscriber(*this);
}

// Inside the chunk the index runs x first, then y, then z: with a side of 16, (1, 2, 3) is 1 + 32
// + 768 = 801. Other coordinates are left to the view.
const CustomVoxelData& MeshBuildJob::VoxelAt(int32_t x, int32_t y, int32_t z) const {
    const int32_t side = SideLength;
    if (x >= 0 && y >= 0 && z >= 0 && x < side && y < side && z < side)
        return (*m_chunk.voxels)[static_cast<size_t>(x + y * side + z * side * side)];
    return m_chunk.GetVoxel(x, y, z);
}

// Takes coordinates from -1 to SideLength; the +1 moves the border layer to index 0. With a side
// of 16 the padded side is 18, so (0, 0, 0) lands at 1 + 18 + 324 = 343.
size_t MeshBuildJob::PaddedIndex(int32_t x, int32_t y, int32_t z) const {
    const auto padded = static_cast<size_t>(SideLength + 2);
    return static_cast<size_t>(x + 1) + static_cast<size_t>(y + 1) * padded +
           static_cast<size_t>(z + 1) * padded * padded;
}

const Voxel* MeshBuildJob::Definition(uint16_t id) const {
    if (id < m_blocks->size() && (*m_blocks)[id].definition) return (*m_blocks)[id].definition;
    return Engine::GetCustomVoxelType(id);
}

// Two passes: find the blocks to emit in scan order and size the lists for them (writing the
// no-collide cubes on the way), then write them. Blocks from the first one the writer cannot take
// (no definition, a bad material) go through CreateCustomMesh one by one, which fails where a
// single pass would; a failure in the scan still lets the blocks before it through.
void MeshBuildJob::BuildChunk() {
    const auto cells = static_cast<size_t>(SideLength) * static_cast<size_t>(SideLength) * static_cast<size_t>(SideLength);
    // The passes below index the voxels through raw pointers without bounds checks, so a short
    // array has to be refused here, before the first read.
    if (!m_chunk.voxels || m_chunk.voxels->size() < cells)
        throw BuildFailure("the chunk holds fewer than " + std::to_string(cells) + " voxels");
    // The job keeps the table's shared pointer, so m_blocks and the mesh pointers taken from it
    // can be used for the whole build.
    if (!BlockTable) BlockTable = MeshBlockTable::Read();
    m_blocks = &BlockTable->blocks;
    // Solid throughout, and against solid faces all round: every block is hidden.
    if (ReadSolidity() && ChunkExists()) return;
    // Needs the grid that ReadSolidity filled in the condition above; that call must therefore
    // stay first in the condition.
    ReadSides();
    std::vector<VisibleBlock> visible;
    EmissionSizes sizes;
    size_t plain = 0;
    // Holds the scan's failure until the blocks found before it are written. Other exception types
    // are not caught here and go straight to DoWork.
    std::exception_ptr failure;
    try {
        FindVisibleBlocks(visible, sizes, plain);
    } catch (const BuildFailure&) {
        failure = std::current_exception();
    }
    // The bulk writer goes first: it leaves FaceCount and SolidFaceCount at the values from which
    // CreateCustomMesh continues, and the lists stay in scan order.
    EmitPlainBlocks(visible.data(), plain, sizes);
    for (size_t i = plain; i < visible.size(); ++i) {
        const VisibleBlock& block = visible[i];
        CreateCustomMesh(block.id, block.x, block.y, block.z, block.definition);
    }
    // Reached when each block before the failure was written. If CreateCustomMesh throws in the
    // loop, that earlier block's failure is the one reported.
    if (failure) std::rethrow_exception(failure);
}

bool MeshBuildJob::ReadSolidity() {
    const int32_t side = SideLength;
    const auto padded = static_cast<size_t>(side + 2);
    // The edges and corners of the padded grid keep this value. Later passes step along one axis
    // at a time from a chunk cell, so they do not read them.
    m_solidity.assign(padded * padded * padded, Undefined);
    // Plain pointers: byte stores may alias any member, so members would be read again per cell.
    uint8_t* const cells = m_solidity.data();
    const uint8_t* const byId = BlockTable->solidity.data();
    const size_t ids = BlockTable->solidity.size();
    // Stays Solid while each cell read has the Solid bit; a single 0, 2 or 4 clears it for good.
    uint8_t all = Solid;
    // A plain table read: ids without a definition are reported when the scan meets them. The
    // placeholder reads as the empty block, though not as Empty: inside a chunk it is still a voxel to report.
    const uint8_t placeholder = ids == 0 ? uint8_t{Undefined} : static_cast<uint8_t>(byId[0] & ~Empty);
    // The table is asked first, then the placeholder id. An id beyond the table becomes Undefined,
    // which makes the scan look it up in the registry rather than treat it as open or solid.
    auto solidityOf = [byId, ids, placeholder](uint16_t id) -> uint8_t {
        if (id < ids) return byId[id];
        return id == CustomVoxelData::PlaceholderId ? placeholder : uint8_t{Undefined};
    };

    const CustomVoxelData* own = m_chunk.voxels->data();
    for (int32_t z = 0; z < side; ++z)
        for (int32_t y = 0; y < side; ++y) {
            uint8_t* row = cells + PaddedIndex(0, y, z);
            const CustomVoxelData* from = own + (y + z * side) * side;
            for (int32_t x = 0; x < side; ++x) {
                const uint8_t solidity = solidityOf(from[x].data);
                row[x] = solidity;
                all &= solidity;
            }
        }

    // The face layers: each read from the neighbour's opposite layer, or as an empty block without one.
    const ptrdiff_t rawStride[3] = {1, side, side * side};
    const auto p = static_cast<ptrdiff_t>(padded);
    const ptrdiff_t paddedStride[3] = {1, p, p * p};
    struct Face {
        Direction neighbour;
        int axis;
        int32_t layer;      // the padded layer, -1 or side
        int32_t readLayer;  // the neighbour's layer it mirrors
    };
    // Layers facing each other touch: the left neighbour's last x layer borders our x = 0, so it
    // goes into padded layer -1, while the right neighbour's layer 0 goes into padded layer side.
    const Face faces[] = {{Direction::left, 0, -1, side - 1}, {Direction::right, 0, side, 0},
                          {Direction::down, 1, -1, side - 1}, {Direction::up, 1, side, 0},
                          {Direction::back, 2, -1, side - 1}, {Direction::forward, 2, side, 0}};
    const uint8_t missing = solidityOf(CustomVoxelData::PlaceholderId);
    for (const Face& face : faces) {
        const VoxelArray* neighbour = m_chunk.neighbors[static_cast<size_t>(face.neighbour)].get();
        // A neighbour array that is too short is treated as a whole like an absent one, so no part
        // of it is read.
        const bool readable = neighbour && neighbour->size() >= static_cast<size_t>(side * side * side);
        const CustomVoxelData* voxels = readable ? neighbour->data() : nullptr;
        // The two axes that span the face: y and z for axis 0, z and x for axis 1, x and y for
        // axis 2.
        const int u = (face.axis + 1) % 3, v = (face.axis + 2) % 3;
        const ptrdiff_t toLayer = (face.layer + 1) * paddedStride[face.axis];
        const ptrdiff_t fromLayer = face.readLayer * rawStride[face.axis];
        for (int32_t a = 0; a < side; ++a)
            for (int32_t b = 0; b < side; ++b) {
                // With a side of 16, the right face at a = b = 0 writes to 17 + 18 + 324 = 359,
                // which is PaddedIndex(16, 0, 0), and reads the neighbour's voxel 0.
                const ptrdiff_t to = toLayer + (a + 1) * paddedStride[u] + (b + 1) * paddedStride[v];
                const ptrdiff_t from = fromLayer + a * rawStride[u] + b * rawStride[v];
                const uint8_t solidity = voxels ? solidityOf(voxels[from].data) : missing;
                cells[to] = solidity;
                all &= solidity;
            }
    }
    // The order must match the steps array in CheckAllAdjacent, which uses one index for both.
    m_neighbourSteps = {p, -p, 1, -1, p * p, -p * p};  // up, down, right, left, forward, back
    return all == Solid;
}

void MeshBuildJob::ReadSides() {
    const int32_t side = SideLength;
    const auto padded = static_cast<ptrdiff_t>(side + 2);
    const ptrdiff_t up = padded, forward = padded * padded;
    // Read once: a chunk destroyed meanwhile has its result dropped anyway.
    const uint8_t hideEnclosed = ChunkExists() ? 1 : 0;
    m_sides.resize(static_cast<size_t>(side) * static_cast<size_t>(side) * static_cast<size_t>(side));
    // Row by row along x, so the compiler handles a whole row of cells per vector operation.
    for (int32_t z = 0; z < side; ++z)
        for (int32_t y = 0; y < side; ++y) {
            const uint8_t* cell = m_solidity.data() + PaddedIndex(0, y, z);
            uint8_t* out = m_sides.data() + static_cast<ptrdiff_t>(y + z * side) * side;
            for (int32_t x = 0; x < side; ++x) {
                const uint8_t* c = cell + x;
                // The AND keeps the Solid bit if all six neighbours have it. The OR below keeps
                // the Undefined bit if at least one has it; such a neighbour also clears Solid in
                // the AND.
                const uint8_t all = c[up] & c[-up] & c[1] & c[-1] & c[forward] & c[-forward];
                const uint8_t any = c[up] | c[-up] | c[1] | c[-1] | c[forward] | c[-forward];
                // Bit arithmetic without branches, so the row stays one vector operation. An
                // undefined block is never passed by unseen: the scan reports it.
                const uint8_t defined = static_cast<uint8_t>(~c[0] & Undefined) >> 1;
                const uint8_t empty = (c[0] & Empty) >> 2;
                // Zero for a destroyed chunk, whose enclosed blocks are then not skipped; empty
                // cells still are.
                const uint8_t enclosed = all & AllSolid & hideEnclosed;
                const uint8_t skip = defined & (empty | enclosed);
                // A solid block among six solid ones gives 1 | 0 | 0x80 = 0x81. An empty cell with
                // an undefined neighbour gives 0 | 2 | 0x80 = 0x82, so its neighbour does not
                // force a lookup.
                out[x] = static_cast<uint8_t>((all & AllSolid) | (any & SomeUndefined) | skip << 7);
            }
        }
}

void MeshBuildJob::FindVisibleBlocks(std::vector<VisibleBlock>& visible, EmissionSizes& sizes, size_t& plain) {
    const CustomVoxelData* own = m_chunk.voxels->data();
    const uint8_t* sides = m_sides.data();
    const BlockInfo* blocks = m_blocks->data();
    const size_t blockCount = m_blocks->size();
    const int32_t side = SideLength;
    const bool colliders = GenerateColliders;
    const size_t materials = Output.Faces.size();
    sizes.faces.assign(materials, 0);
    // Without per-material lists every block logs its complaint, as CreateCustomMesh does.
    bool allPlain = materials != 0;
    plain = 0;
    visible.reserve(static_cast<size_t>(side) * static_cast<size_t>(side) * 2);
    ListAppender<glm::ivec3> noCollideCubes(Output.NoCollideCubes);
    try {
        // The scan runs z innermost although voxels are stored x first. This order decides the
        // order of the output lists, and which failing block is met first.
        for (int32_t x = 0; x < side; ++x) {
            for (int32_t y = 0; y < side; ++y) {
                // Once a column: a chunk destroyed meanwhile has its result dropped anyway.
                const bool exists = ChunkExists();
                for (int32_t z = 0; z < side; ++z) {
                    const size_t at = static_cast<size_t>(x + (y + z * side) * side);
                    if (sides[at] & Skip) continue;
                    const uint16_t id = own[at].data;
                    // Id 0 emits nothing even without its Skip bit, as when the table is empty and
                    // the id reads as Undefined.
                    if (id == 0) continue;
                    const bool defined = id < blockCount && blocks[id].definition;
                    // The registry is asked before the visibility tests, so an undefined block is
                    // looked up even when it turns out to be enclosed.
                    const Voxel* definition = defined ? blocks[id].definition : Engine::GetCustomVoxelType(id);
                    // CheckAllAdjacent's answer from the table; only an undefined neighbour needs the call.
                    if (sides[at] & AllSolid) {
                        if (exists) continue;
                    } else if ((sides[at] & SomeUndefined) && CheckAllAdjacent(x, y, z)) {
                        continue;
                    }
                    // Once false this stays false, so later blocks keep their place behind the
                    // first awkward one. A negative submesh becomes a huge size_t and fails the
                    // same comparison; without a mesh the material does not matter.
                    allPlain = allPlain && defined &&
                               (!blocks[id].hasMesh || static_cast<size_t>(blocks[id].submesh) < materials);
                    if (!allPlain) {
                        // The direction is left at 0 because CreateCustomMesh reads it itself, and
                        // plain is not raised, so it keeps marking the end of the bulk run.
                        visible.push_back({x, y, z, id, 0, definition});
                        continue;
                    }
                    const BlockInfo& info = blocks[id];
                    // A no-collide cube is all a block without a mesh or a solid cube leaves behind.
                    const bool cube = info.collider == ColliderType::cube;
                    if (colliders && !cube) *noCollideCubes.Next(1) = {x, y, z};
                    // The block's no-collide cube is already recorded by now, so dropping the
                    // block here loses nothing.
                    if (!info.hasMesh && !(colliders && cube)) continue;
                    const uint16_t dir = exists ? static_cast<uint16_t>(own[at].dir) : static_cast<uint16_t>(info.rotation);
                    visible.push_back({x, y, z, id, dir, definition});
                    // Sized and counted together with the push, so sizes covers exactly the first
                    // plain entries of visible.
                    Size(info, sizes);
                    ++plain;
                }
            }
        }
    } catch (const BuildFailure&) {
        // Keeps the cubes of the blocks before the failure, which BuildChunk still delivers.
        noCollideCubes.Flush();
        throw;
    }
    noCollideCubes.Flush();
}

// Coordinates must lie inside the chunk, so that each step stays in the padded grid. Neighbours
// are tested in order and the first open one settles it: with air above and an undefined block
// below, the answer is false and nothing is thrown.
bool MeshBuildJob::CheckAllAdjacent(int32_t x, int32_t y, int32_t z) {
    if (!ChunkExists()) return false;
    const uint8_t* centre = m_solidity.data() + PaddedIndex(x, y, z);
    static constexpr int32_t steps[DirectionCount][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0},
                                                          {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int d = 0; d < DirectionCount; ++d) {
        // Drops the Empty bit, so an empty neighbour (4) compares equal to NotSolid.
        const uint8_t solidity = centre[m_neighbourSteps[static_cast<size_t>(d)]] & (Solid | Undefined);
        if (solidity == Solid) continue;
        if (solidity == NotSolid) return false;
        const uint16_t id = VoxelAt(x + steps[d][0], y + steps[d][1], z + steps[d][2]).data;
        // The table had no answer, so the registry decides; if it has none either, this throws and
        // ends the scan.
        if (Require(Definition(id), id).VTransparency != Transparency::solid) return false;
    }
    return true;
}

// Must count just what EmitRenderMeshes and EmitSolidColliders write. A block with 24 vertices, 36
// indices and a cube collider of 8 corners and 36 indices adds 24 and 36 to the render sizes, 8
// and 36 to the solid ones, and one cube.
void MeshBuildJob::Size(const BlockInfo& info, EmissionSizes& sizes) const {
    if (info.hasMesh) {
        sizes.vertices += info.vertexCount;
        sizes.faces[static_cast<size_t>(info.submesh)] += info.indexCount;
        if (GenerateColliders && info.collider == ColliderType::mesh) {
            sizes.solidVertices += info.vertexCount;
            sizes.solidIndices += info.indexCount;
        }
    }
    if (GenerateColliders && info.collider == ColliderType::cube) {
        sizes.solidVertices += m_cubeVertices.size();
        sizes.solidIndices += m_cubeTriangles.size();
        ++sizes.solidCubes;
    }
}

void MeshBuildJob::EmitPlainBlocks(const VisibleBlock* blocks, size_t count, const EmissionSizes& sizes) {
    if (count == 0) return;
    // Taken before the render meshes are added, because the collider pass copies its mesh vertices
    // back out of Output.Vertices from this point.
    const size_t firstVertex = Output.Vertices.size();
    EmitRenderMeshes(blocks, blocks + count, sizes);
    if (!GenerateColliders) return;
    EmitSolidColliders(blocks, blocks + count, firstVertex, sizes);
}

void MeshBuildJob::EmitRenderMeshes(const VisibleBlock* begin, const VisibleBlock* end, const EmissionSizes& sizes) {
    Output.Vertices.reserve(Output.Vertices.size() + sizes.vertices);
    Output.UVs.reserve(Output.UVs.size() + sizes.vertices);
    ListAppender<glm::vec3> vertices(Output.Vertices);
    ListAppender<glm::vec2> uvs(Output.UVs);
    std::vector<ListAppender<uint32_t>> faces;
    // Reserved up front so that no appender is moved while the others are added.
    faces.reserve(Output.Faces.size());
    for (size_t i = 0; i < Output.Faces.size(); ++i) {
        Output.Faces[i].reserve(Output.Faces[i].size() + sizes.faces[i]);
        faces.emplace_back(Output.Faces[i]);
    }
    // Counts run in int32 as CreateCustomMesh keeps them; indices are written modulo 2^32 either way.
    int32_t count = Output.FaceCount;
    for (const VisibleBlock* block = begin; block != end; ++block) {
        const BlockInfo& info = (*m_blocks)[block->id];
        // Such a block was kept for its collider cube alone.
        if (!info.hasMesh) continue;
        const uint16_t dir = block->dir;
        const glm::vec3 offset = OffsetOf(*block);
        ListAppender<uint32_t>& indices = faces[static_cast<size_t>(info.submesh)];
        // The unrolled path does not turn vertices, so it needs dir 0 as well as the exact sizes.
        if (dir == 0 && info.vertexCount == CubeMeshVertices && info.indexCount == CubeMeshIndices) {
            // The usual unturned cube: sizes known at compile time, so every copy unrolls.
            WriteOffset<CubeMeshVertices>(info.vertices, CubeMeshVertices, offset, vertices.Next(CubeMeshVertices));
            std::memcpy(uvs.Next(CubeMeshVertices), info.uvs, CubeMeshVertices * sizeof(glm::vec2));
            WriteIndices<CubeMeshIndices>(info.triangles, CubeMeshIndices, static_cast<uint32_t>(count),
                                          indices.Next(CubeMeshIndices));
        } else {
            WriteTurned(info.vertices, info.vertexCount, dir, offset, vertices.Next(info.vertexCount));
            std::memcpy(uvs.Next(info.vertexCount), info.uvs, info.vertexCount * sizeof(glm::vec2));
            WriteIndices(info.triangles, info.indexCount, static_cast<uint32_t>(count), indices.Next(info.indexCount));
        }
        // FaceCount counts vertices, not faces. After a first cube of 24 vertices the next block's
        // indices start at 24.
        count += static_cast<int32_t>(info.vertexCount);
    }
    // The lists must be complete before this returns, since EmitSolidColliders reads
    // Output.Vertices directly.
    vertices.Flush();
    uvs.Flush();
    for (auto& list : faces) list.Flush();
    Output.FaceCount = count;
}

void MeshBuildJob::EmitSolidColliders(const VisibleBlock* begin, const VisibleBlock* end, size_t firstVertex,
                                      const EmissionSizes& sizes) {
    Output.SolidColliderVertices.reserve(Output.SolidColliderVertices.size() + sizes.solidVertices);
    Output.SolidColliderFaces.reserve(Output.SolidColliderFaces.size() + sizes.solidIndices);
    m_solidCubes.reserve(m_solidCubes.size() + sizes.solidCubes);
    ListAppender<glm::vec3> vertices(Output.SolidColliderVertices);
    ListAppender<uint32_t> faces(Output.SolidColliderFaces);
    int32_t count = Output.SolidFaceCount;
    // Tracked by hand because the appender writes in batches, so the list's size may lag behind
    // while the loop runs.
    size_t index = Output.SolidColliderFaces.size();
    WithCube(m_cubeVertices, m_cubeTriangles, [&](const auto& cube) {
        size_t renderVertex = firstVertex;  // where the block's render mesh went
        for (const VisibleBlock* block = begin; block != end; ++block) {
            const BlockInfo& info = (*m_blocks)[block->id];
            if (info.hasMesh) {
                if (info.collider == ColliderType::mesh) {
                    // The render vertices are already turned and moved into place, so the collider
                    // matches what is drawn without repeating the turn.
                    std::memcpy(vertices.Next(info.vertexCount), Output.Vertices.data() + renderVertex,
                                info.vertexCount * sizeof(glm::vec3));
                    WriteIndices(info.triangles, info.indexCount, static_cast<uint32_t>(count), faces.Next(info.indexCount));
                    count += static_cast<int32_t>(info.vertexCount);
                    index += info.indexCount;
                }
                // Advances for each block with a mesh, whatever its collider; otherwise the next
                // mesh collider would copy another block's vertices.
                renderVertex += info.vertexCount;
            }
            if (info.collider != ColliderType::cube) continue;
            cube.Write(OffsetOf(*block), static_cast<uint32_t>(count), vertices.Next(cube.Vertices()),
                       faces.Next(cube.Indices()));
            // Records where the cube's indices begin, so it uses index before it is advanced.
            m_solidCubes.push_back({index, {block->x, block->y, block->z}});
            index += cube.Indices();
            // Must equal the number of corners Write adds, or the following indices would point at
            // the wrong vertices.
            count += m_cubeVertexCount;
        }
    });
    vertices.Flush();
    faces.Flush();
    Output.SolidFaceCount = count;
}

void MeshBuildJob::CreateCustomMesh(uint16_t voxel, int32_t x, int32_t y, int32_t z, const Voxel* mesh) {
    if (Output.Faces.empty()) Log::Info("Error No Faces");
    // Throws before anything of this block is appended.
    const Voxel& type = Require(Definition(voxel), voxel);
    const glm::vec3 offset(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));

    if (HasMesh(mesh)) {
        // Once the chunk is gone the block type's own rotation stands in for the voxel's
        // direction, as in FindVisibleBlocks.
        const uint16_t dir = ChunkExists() ? static_cast<uint16_t>(VoxelAt(x, y, z).dir)
                                           : static_cast<uint16_t>(type.VRotation);
        const size_t firstVertex = Output.Vertices.size();
        for (const glm::vec3& vertex : mesh->VertexPos()) Output.Vertices.push_back(Turn(vertex, dir) + offset);
        Output.UVs.insert(Output.UVs.end(), mesh->UV().begin(), mesh->UV().end());
        // The sign is tested before the cast, which would wrap a negative index. The throw stops
        // BuildChunk's loop, so later blocks are not written.
        if (type.VSubmeshIndex < 0 || static_cast<size_t>(type.VSubmeshIndex) >= Output.Faces.size()) {
            throw BuildFailure("block " + std::to_string(voxel) + " uses material " +
                               std::to_string(type.VSubmeshIndex) + " but the chunk has " +
                               std::to_string(Output.Faces.size()));
        }
        std::vector<uint32_t>& faces = Output.Faces[static_cast<size_t>(type.VSubmeshIndex)];
        for (int32_t t : mesh->Triangles()) faces.push_back(static_cast<uint32_t>(t + Output.FaceCount));
        const auto vertexCount = static_cast<int32_t>(mesh->VertexPos().size());
        // Raised after the indices are written, as they need the count from before this block.
        Output.FaceCount += vertexCount;

        // The new render vertices, from firstVertex to the end, are reused as the collider, with
        // indices based on SolidFaceCount because the solid list has its own numbering.
        if (GenerateColliders && type.VColliderType == ColliderType::mesh) {
            Output.SolidColliderVertices.insert(Output.SolidColliderVertices.end(),
                                                Output.Vertices.begin() + static_cast<long>(firstVertex),
                                                Output.Vertices.end());
            for (int32_t t : mesh->Triangles())
                Output.SolidColliderFaces.push_back(static_cast<uint32_t>(t + Output.SolidFaceCount));
            Output.SolidFaceCount += vertexCount;
        }
    }

    if (GenerateColliders) {
        if (type.VColliderType == ColliderType::cube) {
            // Cube colliders go into the solid lists. Other types, mesh colliders included, leave
            // a no-collide cube, just as the bulk scan does.
            AddCubeMesh(x, y, z, true);
        } else if (voxel != 0) {
            AddCubeMesh(x, y, z, false);
        }
    }
}

void MeshBuildJob::AddCubeMesh(int32_t x, int32_t y, int32_t z, bool solid) {
    if (!solid) {
        // Kept as a cell position without geometry; DoWork makes the shape from these positions
        // later.
        Output.NoCollideCubes.emplace_back(x, y, z);
        return;
    }
    std::vector<glm::vec3>& vertices = Output.SolidColliderVertices;
    std::vector<uint32_t>& faces = Output.SolidColliderFaces;
    // Must come before the indices are appended, so that faces.size() is still the cube's first
    // index.
    m_solidCubes.push_back({faces.size(), {x, y, z}});
    const glm::vec3 offset(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    for (const glm::vec3& vertex : m_cubeVertices) vertices.push_back(vertex + offset);
    for (uint32_t t : m_cubeTriangles) faces.push_back(t + static_cast<uint32_t>(Output.SolidFaceCount));
    Output.SolidFaceCount += m_cubeVertexCount;
}

}  // namespace Cubrix
