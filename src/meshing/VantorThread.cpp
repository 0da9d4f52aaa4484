/*
 * Turns one chunk's voxels into render lists and collider lists as a single queued work item.
 * DoWork drives it: BuildChunk caches which cells are solid, collects the blocks that are not
 * fully enclosed, reserves room and emits them; then the collision shapes are built and the
 * subscribers called. The steps share Output, whose running vertex counts shift each block's
 * triangle indices, so blocks have to be emitted one after another. Output.Faces needs a list per
 * material, and the cube template its data, before the work starts, since nothing here fills them.
 */
#include "meshing/VantorThread.h"

#include <exception>
#include <stdexcept>
#include <string>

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

const Voxel& Require(const Voxel* definition, uint16_t id) {
    if (!definition) throw BuildFailure("block " + std::to_string(id) + " has no definition");
    return *definition;
}

// ReserveFor and CreateCustomMesh share this test, so the vertices counted are those of the blocks
// that later emit a mesh.
bool HasMesh(const Voxel* mesh) {
    return mesh && !mesh->VertexPos().empty() && !mesh->UV().empty() && !mesh->Triangles().empty();
}

// Turns about the vertical axis: 1 by 180 degrees, 2 by 270, 3 by 90; anything else leaves the vertex.
glm::vec3 Turn(glm::vec3 v, uint16_t dir) {
    // The turn is about the origin, so it must come before the block's offset is added. With dir
    // 2, (1, 0, 0) becomes (0, 0, 1).
    switch (dir) {
        case 1: return {-v.x, v.y, -v.z};
        case 2: return {-v.z, v.y, v.x};
        case 3: return {v.z, v.y, -v.x};
        default: return v;
    }
}
}  // namespace

// m_Chunk is declared before SideLength and so is initialised first; SideLength reads the member
// because the parameter has been moved from by then.
VantorThread::VantorThread(ChunkVoxelView chunk, std::shared_ptr<const std::atomic<bool>> chunkExists)
    : m_Chunk(std::move(chunk)), SideLength(m_Chunk.SideLength), m_ChunkExists(std::move(chunkExists)) {}

void VantorThread::SubscribeWorkComplete(WorkCompleteHandler handler) {
    std::lock_guard lock(m_SubscribersLock);
    m_OnWorkComplete.push_back(std::move(handler));
}

void VantorThread::Start(std::shared_ptr<VantorThread> self) {
    // The queued lambda holds a shared reference, so the worker outlives its DoWork even if the
    // caller drops its own pointer.
    auto work = [worker = std::move(self)] { worker->DoWork(); };
    if (WorkQueue) {
        WorkQueue(std::move(work));
    } else {
        ThreadPool::Shared().Enqueue(std::move(work));
    }
}

void VantorThread::DoWork() {
    try {
        BuildChunk();
    } catch (const std::exception& failure) {
        Log::Error(std::string("Thread Error: ") + failure.what());
    }
    // Runs after a failed build too, so the shapes match whatever part of the chunk was emitted.
    if (GenerateColliders) {
        Output.SolidShape = BuildCollisionMesh(Output.SolidColliderVertices, Output.SolidColliderFaces);
        if (!Output.NoCollideVertices.empty())
            Output.NoCollideShape = BuildCollisionMesh(Output.NoCollideVertices, Output.NoCollideFaces);
    }
    std::vector<WorkCompleteHandler> subscribers;
    {
        // Handlers are copied under the lock and called after its release, so one may itself
        // subscribe without deadlocking. A handler added after the copy is not called by this run.
        std::lock_guard lock(m_SubscribersLock);
        subscribers = m_OnWorkComplete;
    }
    for (auto& subscriber : subscribers) subscriber(*this);
}

const CustomVoxelData& VantorThread::VoxelAt(int32_t x, int32_t y, int32_t z) const {
    const int32_t side = SideLength;
    // Inside the chunk x varies fastest: with a side of 16, (1, 2, 3) is at 1 + 32 + 768 = 801.
    // Coordinates outside go through the view.
    if (x >= 0 && y >= 0 && z >= 0 && x < side && y < side && z < side)
        return (*m_Chunk.voxels)[static_cast<size_t>(x + y * side + z * side * side)];
    return m_Chunk.GetVoxel(x, y, z);
}

const Voxel* VantorThread::Definition(uint16_t id) {
    if (id < m_Definitions.size() && m_Definitions[id]) return m_Definitions[id];
    const Voxel* definition = Engine::GetCustomVoxelType(id);
    if (definition && id < m_Definitions.size()) m_Definitions[id] = definition;
    return definition;
}

// Two passes over the scan order: find the blocks to emit, then write them into lists sized for
// them. A failure in the first pass still lets the blocks before it through, as a single pass would.
void VantorThread::BuildChunk() {
    m_Definitions.assign(Engine::Blocks.size(), nullptr);
    ReadSolidity();
    std::vector<VisibleBlock> visible;
    std::exception_ptr failure;
    try {
        // This order, z innermost, is also the order of emission, so it decides which blocks come
        // before a failure.
        for (int32_t x = 0; x < SideLength; ++x) {
            for (int32_t y = 0; y < SideLength; ++y) {
                for (int32_t z = 0; z < SideLength; ++z) {
                    const uint16_t id = VoxelAt(x, y, z).data;
                    if (id == 0) continue;
                    const Voxel* definition = Definition(id);
                    // Enclosure is tested before the block's own definition, so an undefined block
                    // ends the build only when it is exposed, and then in CreateCustomMesh.
                    if (CheckAllAdjacent(x, y, z)) continue;
                    visible.push_back({x, y, z, id, definition});
                }
            }
        }
    } catch (const BuildFailure&) {
        failure = std::current_exception();
    }
    ReserveFor(visible);
    for (const VisibleBlock& block : visible) CreateCustomMesh(block.id, block.x, block.y, block.z, block.definition);
    // Raised only once the earlier blocks are emitted. If one of those fails in CreateCustomMesh,
    // its exception leaves first and this one is dropped.
    if (failure) std::rethrow_exception(failure);
}

void VantorThread::ReserveFor(const std::vector<VisibleBlock>& blocks) {
    size_t vertices = 0, solidCubes = 0, solidMeshVertices = 0, solidMeshTriangles = 0;
    for (const VisibleBlock& block : blocks) {
        const Voxel* definition = block.definition;
        if (!definition) continue;
        // Counted before the mesh test because CreateCustomMesh adds a collider box even for a
        // block without a mesh.
        if (definition->VColliderType == ColliderType::cube) ++solidCubes;
        if (!HasMesh(definition)) continue;
        vertices += definition->VertexPos().size();
        if (definition->VColliderType == ColliderType::mesh) {
            solidMeshVertices += definition->VertexPos().size();
            solidMeshTriangles += definition->Triangles().size();
        }
    }
    Output.Vertices.reserve(vertices);
    Output.UVs.reserve(vertices);
    if (GenerateColliders) {
        Output.SolidColliderVertices.reserve(solidMeshVertices + solidCubes * m_CubeVertices.size());
        Output.SolidColliderFaces.reserve(solidMeshTriangles + solidCubes * m_CubeTriangles.size());
        // Every block whose collider is not a cube gets a no-collide box, mesh colliders included:
        // 10 blocks with 4 cubes need room for 6.
        Output.NoCollideVertices.reserve((blocks.size() - solidCubes) * m_CubeVertices.size());
        Output.NoCollideFaces.reserve((blocks.size() - solidCubes) * m_CubeTriangles.size());
    }
}

void VantorThread::ReadSolidity() {
    const int32_t padded = SideLength + 2;
    m_Solidity.assign(static_cast<size_t>(padded) * padded * padded, Undefined);
    auto inFaceLayerOrChunk = [&](int32_t x, int32_t y, int32_t z) {
        // Counts the axes on which the cell lies outside. Edge and corner cells have two or three,
        // are never one step from a block of the chunk, and stay Undefined without being read.
        const int outside = (x < 0 || x >= SideLength) + (y < 0 || y >= SideLength) + (z < 0 || z >= SideLength);
        return outside <= 1;
    };
    for (int32_t z = -1; z <= SideLength; ++z) {
        for (int32_t y = -1; y <= SideLength; ++y) {
            for (int32_t x = -1; x <= SideLength; ++x) {
                if (!inFaceLayerOrChunk(x, y, z)) continue;
                uint16_t id = VoxelAt(x, y, z).data;
                // A placeholder cell takes the solidity of registry entry 0.
                if (id == CustomVoxelData::PlaceholderId) id = 0;
                // A plain registry read: ids without a definition are reported when the scan meets them.
                const Voxel* definition = id < Engine::Blocks.size() ? Engine::Blocks[id].get() : nullptr;
                if (!definition) continue;
                // Adding 1 to each coordinate makes room for the layer at -1. With a side of 16
                // the padded side is 18, so (-1, 0, 0) lands at 0 + 18 + 324 = 342.
                m_Solidity[static_cast<size_t>((x + 1) + (y + 1) * padded + (z + 1) * padded * padded)] =
                    definition->VTransparency == Transparency::solid ? Solid : NotSolid;
            }
        }
    }
}

// True only when all six neighbours are solid. The position must be inside the chunk, or a
// neighbour would fall outside the padded grid. Once the chunk is destroyed, every block counts as
// exposed and no neighbour is examined.
bool VantorThread::CheckAllAdjacent(int32_t x, int32_t y, int32_t z) {
    if (!ChunkExists()) return false;
    static constexpr int32_t steps[DirectionCount][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0},
                                                          {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const int32_t padded = SideLength + 2;
    for (const auto& step : steps) {
        const int32_t nx = x + step[0], ny = y + step[1], nz = z + step[2];
        const uint8_t solidity = m_Solidity[static_cast<size_t>((nx + 1) + (ny + 1) * padded + (nz + 1) * padded * padded)];
        if (solidity == NotSolid) return false;
        if (solidity == Undefined) {
            // An undefined neighbour fails the build only if reached: a non-solid one earlier in
            // the step order has already returned false.
            const uint16_t id = VoxelAt(nx, ny, nz).data;
            if (Require(Definition(id), id).VTransparency != Transparency::solid) return false;
        }
    }
    return true;
}

void VantorThread::CreateCustomMesh(uint16_t voxel, int32_t x, int32_t y, int32_t z, const Voxel* mesh) {
    if (Output.Faces.empty()) Log::Info("Error No Faces");
    const Voxel& type = Require(Definition(voxel), voxel);
    const glm::vec3 offset(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));

    if (HasMesh(mesh)) {
        // While the chunk exists the voxel's own direction applies; afterwards the block type's
        // rotation stands in for it.
        const uint16_t dir = ChunkExists() ? static_cast<uint16_t>(VoxelAt(x, y, z).dir)
                                           : static_cast<uint16_t>(type.VRotation);
        const size_t firstVertex = Output.Vertices.size();
        for (const glm::vec3& vertex : mesh->VertexPos()) Output.Vertices.push_back(Turn(vertex, dir) + offset);
        Output.UVs.insert(Output.UVs.end(), mesh->UV().begin(), mesh->UV().end());
        if (type.VSubmeshIndex < 0 || static_cast<size_t>(type.VSubmeshIndex) >= Output.Faces.size()) {
            throw BuildFailure("block " + std::to_string(voxel) + " uses material " +
                               std::to_string(type.VSubmeshIndex) + " but the chunk has " +
                               std::to_string(Output.Faces.size()));
        }
        std::vector<uint32_t>& faces = Output.Faces[static_cast<size_t>(type.VSubmeshIndex)];
        // FaceCount counts vertices, not triangles. After a block of 24 vertices, the next block's
        // index 0 becomes 24.
        for (int32_t t : mesh->Triangles()) faces.push_back(static_cast<uint32_t>(t + Output.FaceCount));
        const auto vertexCount = static_cast<int32_t>(mesh->VertexPos().size());
        Output.FaceCount += vertexCount;

        if (GenerateColliders && type.VColliderType == ColliderType::mesh) {
            // Copies the vertices already turned and moved, so the collider matches the drawn
            // mesh. Cube colliders append to the same lists, hence the shared SolidFaceCount.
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
            AddCubeMesh(x, y, z, true);
        } else if (voxel != 0) {
            AddCubeMesh(x, y, z, false);
        }
    }
}

// Boxes are moved but not turned. m_CubeVertexCount must equal the size of m_CubeVertices, or the
// next box's indices point at the wrong vertices: with 8, index 3 of the second box becomes 11.
void VantorThread::AddCubeMesh(int32_t x, int32_t y, int32_t z, bool solid) {
    std::vector<glm::vec3>& vertices = solid ? Output.SolidColliderVertices : Output.NoCollideVertices;
    std::vector<uint32_t>& faces = solid ? Output.SolidColliderFaces : Output.NoCollideFaces;
    int32_t& count = solid ? Output.SolidFaceCount : Output.NoCollideFaceCount;
    const glm::vec3 offset(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    for (const glm::vec3& vertex : m_CubeVertices) vertices.push_back(vertex + offset);
    for (uint32_t t : m_CubeTriangles) faces.push_back(t + static_cast<uint32_t>(count));
    count += m_CubeVertexCount;
}

}  // namespace Cubrix
