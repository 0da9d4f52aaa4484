#pragma once
// One chunk rebuild, run as a single thread-pool work item. It reads the chunk's voxels and its
// neighbours' through a view taken on the main thread (which keeps those arrays alive) and the
// block registry, and writes only into its own lists.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "meshing/CunckProps.h"
#include "world/Chunk.h"

namespace Cubrix {

class Voxel;

class VantorThread {
public:
    using WorkCompleteHandler = std::function<void(VantorThread&)>;

    // `chunkExists` turns false on the main thread when the chunk is destroyed.
    VantorThread(ChunkVoxelView chunk, std::shared_ptr<const std::atomic<bool>> chunkExists);

    ChunkVoxelView m_Chunk;
    int32_t SideLength = 0;
    bool GenerateColliders = true;  // the engine setting, read when the request was made
    uint64_t RequestNumber = 0;     // orders results of the same chunk: newer requests have larger numbers
    CunckProps Output;

    std::vector<glm::vec3> m_CubeVertices;
    std::vector<uint32_t> m_CubeTriangles;
    int32_t m_CubeVertexCount = 0;

    void SubscribeWorkComplete(WorkCompleteHandler handler);
    // Queues DoWork on the shared thread pool (or the queue that tests install).
    void Start(std::shared_ptr<VantorThread> self);
    void DoWork();

    // The scan; throws BuildFailure at a block it cannot build. Output keeps what was emitted before.
    void BuildChunk();
    bool CheckAllAdjacent(int32_t x, int32_t y, int32_t z);
    void CreateCustomMesh(uint16_t voxel, int32_t x, int32_t y, int32_t z, const Voxel* mesh);
    void AddCubeMesh(int32_t x, int32_t y, int32_t z, bool solid);

    // Where Start sends its work; tests replace it to run builds in a chosen order.
    static inline std::function<void(std::function<void()>)> WorkQueue;

private:
    struct VisibleBlock {
        int32_t x, y, z;
        uint16_t id;
        const Voxel* definition;
    };

    bool ChunkExists() const { return m_ChunkExists->load(std::memory_order_acquire); }
    const CustomVoxelData& VoxelAt(int32_t x, int32_t y, int32_t z) const;
    // Registry lookups, remembered for the build; ids without a definition are looked up (and logged) each time.
    const Voxel* Definition(uint16_t id);
    void ReserveFor(const std::vector<VisibleBlock>& blocks);
    // Whether each voxel of the chunk and of the six face layers around it is solid, read once.
    void ReadSolidity();

    enum Solidity : uint8_t { NotSolid, Solid, Undefined };
    std::vector<const Voxel*> m_Definitions;
    std::vector<uint8_t> m_Solidity;  // (S+2)^3 cells, the chunk in the middle

    std::shared_ptr<const std::atomic<bool>> m_ChunkExists;
    std::mutex m_SubscribersLock;
    std::vector<WorkCompleteHandler> m_OnWorkComplete;
};

}  // namespace Cubrix
