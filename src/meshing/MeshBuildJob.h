#pragma once
// One chunk rebuild, run as a single thread-pool work item. It reads the chunk's voxels and its
// neighbours' through a view taken on the main thread (which keeps those arrays alive) and the
// block registry, and writes only into its own lists.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "meshing/ChunkMeshResult.h"
#include "meshing/MeshBlockTable.h"
#include "platform/physics/MeshCollider.h"
#include "world/Chunk.h"
#include "world/VoxelEnums.h"

namespace Cubrix {

class Voxel;

class MeshBuildJob {
public:
    using WorkCompleteHandler = std::function<void(MeshBuildJob&)>;

    // `chunkExists` turns false on the main thread when the chunk is destroyed.
    MeshBuildJob(ChunkVoxelView chunk, std::shared_ptr<const std::atomic<bool>> chunkExists);

    ChunkVoxelView m_chunk;
    int32_t SideLength = 0;
    bool GenerateColliders = true;  // the engine setting, read when the request was made
    uint64_t RequestNumber = 0;     // orders results of the same chunk: newer requests have larger numbers
    ChunkMeshResult Output;
    // The registry's block facts, handed over with the request; a build without it reads its own.
    std::shared_ptr<const MeshBlockTable> BlockTable;

    std::vector<glm::vec3> m_cubeVertices;
    std::vector<uint32_t> m_cubeTriangles;
    int32_t m_cubeVertexCount = 0;

    void SubscribeWorkComplete(WorkCompleteHandler handler);
    // Queues DoWork on the shared thread pool (or the queue that tests install).
    void Start(std::shared_ptr<MeshBuildJob> self);
    void DoWork();

    // The scan; throws BuildFailure at a block it cannot build. Output keeps what was emitted before.
    void BuildChunk();
    bool CheckAllAdjacent(int32_t x, int32_t y, int32_t z);
    void CreateCustomMesh(uint16_t voxel, int32_t x, int32_t y, int32_t z, const Voxel* mesh);
    void AddCubeMesh(int32_t x, int32_t y, int32_t z, bool solid);

    // Where Start sends its work; tests replace it to run builds in a chosen order.
    static inline std::function<void(std::function<void()>)> WorkQueue;

private:
    using Solidity = MeshBlockTable::Solidity;
    using BlockInfo = MeshBlockTable::BlockInfo;
    static constexpr uint8_t NotSolid = MeshBlockTable::NotSolid, Solid = MeshBlockTable::Solid,
                             Undefined = MeshBlockTable::Undefined, Empty = MeshBlockTable::Empty;
    // Per voxel: whether all six neighbours are solid, whether any has no definition, and whether
    // the scan can pass the voxel by (empty, or a defined block enclosed).
    enum Sides : uint8_t { AllSolid = Solid, SomeUndefined = Undefined, Skip = 0x80 };
    struct VisibleBlock {
        int32_t x, y, z;
        uint16_t id;
        uint16_t dir;  // read once by the scan: the main thread may turn the block while this build runs
        const Voxel* definition;
    };
    // How much a run of blocks adds to each list.
    struct EmissionSizes {
        size_t vertices = 0;
        std::vector<size_t> faces;
        size_t solidVertices = 0, solidIndices = 0, solidCubes = 0;
    };

    bool ChunkExists() const { return m_chunkExists->load(std::memory_order_acquire); }
    const CustomVoxelData& VoxelAt(int32_t x, int32_t y, int32_t z) const;
    size_t PaddedIndex(int32_t x, int32_t y, int32_t z) const;
    // Registry lookups from the build's table; ids without a definition are looked up (and logged) each time.
    const Voxel* Definition(uint16_t id) const;
    // Whether each voxel of the chunk and of the six face layers around it is solid, read once;
    // true when every one of them is.
    bool ReadSolidity();
    // Per chunk voxel, in voxel order: its Sides bits.
    void ReadSides();
    // Appends the blocks to emit in scan order; on a failure those found before it stay. The first
    // `plain` of them are blocks the direct writer can emit (defined, with a valid material), sized in
    // `sizes`, whose no-collide cubes are written here; blocks that leave nothing else are not kept.
    void FindVisibleBlocks(std::vector<VisibleBlock>& visible, EmissionSizes& sizes, size_t& plain);
    // Adds a block the direct writer takes to the sizes.
    void Size(const BlockInfo& info, EmissionSizes& sizes) const;
    // Emits those blocks list by list, each list reserved once and written in batches.
    void EmitPlainBlocks(const VisibleBlock* blocks, size_t count, const EmissionSizes& sizes);
    void EmitRenderMeshes(const VisibleBlock* begin, const VisibleBlock* end, const EmissionSizes& sizes);
    void EmitSolidColliders(const VisibleBlock* begin, const VisibleBlock* end, size_t firstVertex,
                            const EmissionSizes& sizes);

    // Where the build put its collider cubes, for the cell grids made from the lists.
    std::vector<CubeCopy> m_solidCubes;
    std::vector<BlockInfo> m_noBlocks;
    const std::vector<BlockInfo>* m_blocks = &m_noBlocks;  // BlockTable's
    std::vector<uint8_t> m_solidity;  // (S+2)^3 cells, the chunk in the middle
    std::vector<uint8_t> m_sides;     // S^3 cells in voxel order, Sides bits
    std::array<ptrdiff_t, DirectionCount> m_neighbourSteps{};  // padded-cell steps in CheckAllAdjacent's order

    std::shared_ptr<const std::atomic<bool>> m_chunkExists;
    std::mutex m_subscribersLock;
    std::vector<WorkCompleteHandler> m_onWorkComplete;
};

}  // namespace Cubrix
