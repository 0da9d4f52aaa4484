#pragma once
// A cube of SideLength^3 voxels, one scene object made from the chunk template. Reads and writes
// outside the cube are passed to the six neighbours; changes flag the chunk (and a neighbour sharing
// the changed face) for a remesh in its end-of-frame step.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "world/AdditionalInformation.h"
#include "world/ChunkMesher.h"
#include "world/CustomVoxelData.h"
#include "world/Index.h"
#include "world/VoxelEnums.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

class GameObject;

// Raw layout: voxel (x, y, z) is element x + y*S + z*S*S.
using VoxelArray = std::vector<CustomVoxelData>;

// What a mesh worker reads of a chunk, taken on the main thread when a build is queued: the chunk's
// voxels and its six neighbours' (slot = Direction). Holding the arrays keeps them alive even if a
// chunk is destroyed while the build runs.
struct ChunkVoxelView {
    int32_t SideLength = 0;
    std::shared_ptr<const VoxelArray> voxels;
    std::array<std::shared_ptr<const VoxelArray>, DirectionCount> neighbors;

    // Like Chunk::GetVoxel for indices at most one chunk beyond one face; the placeholder otherwise.
    const CustomVoxelData& GetVoxel(int32_t x, int32_t y, int32_t z) const;
};

class Chunk : public Component {
public:
    // What every read sees. A chunk that is one block throughout shares a read-only array of that
    // block with all such chunks until its first write that changes a voxel gives it its own copy.
    std::shared_ptr<const VoxelArray> m_customVoxelData;
    Index ChunkIndex;
    std::array<Ref<Chunk>, DirectionCount> m_neighborChunks;
    bool Empty = false;
    bool Fresh = false;
    // Raised through FlagToRemove and FlagToUpdate, which also wake the end-of-frame step: it sleeps
    // while neither is set, so a world of idle chunks costs no per-frame call.
    bool FlaggedToRemove = false;
    bool FlaggedToUpdate = false;
    bool VoxelsDone = false;
    int32_t SideLength = 0;
    int32_t SquaredSideLength = 0;
    Ref<ChunkMesher> MeshCreator;
    Ref<GameObject> MeshContainer;
    Ref<GameObject> ChunkCollider;
    std::vector<AdditionalInformation> spawnedObjectsInfo;

    void Awake() override;
    void EndOfFrame() override;
    void OnDestroy() override;

    // Plain access: no behaviour, no flags; the index must lie inside the chunk.
    int32_t GetDataLength() const { return SideLength * SquaredSideLength; }
    Index GetVoxelIndex(int32_t rawIndex) const;
    const CustomVoxelData& GetVoxelSimple(int32_t rawIndex);
    const CustomVoxelData& GetVoxelSimple(int32_t x, int32_t y, int32_t z);
    const CustomVoxelData& GetVoxelSimple(const Index& index);
    void SetVoxelSimple(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir);
    void SetVoxelSimple(const Index& index, uint16_t data, uint16_t dir);
    // The loader's write: also runs the block's set-up callback.
    void SetVoxelSimple(int32_t rawIndex, uint16_t data, uint16_t dir);
    // The loader's write of `count` equal voxels from `rawIndex` on, the set-up callback voxel by
    // voxel in raw order; the block's behaviour is looked up once for the run.
    void SetVoxelRun(int32_t rawIndex, int32_t count, uint16_t data, uint16_t dir);

    // Access across borders, walking x, then y, then z into neighbours.
    const CustomVoxelData& GetVoxel(int32_t x, int32_t y, int32_t z);
    const CustomVoxelData& GetVoxel(const Index& index);
    void SetVoxel(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir, bool updateMesh);
    void SetVoxel(const Index& index, uint16_t data, uint16_t dir, bool updateMesh);
    // Moves voxelInfo to the neighbour that owns the voxel (one step, first out-of-range axis).
    void SetVoxel(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir, bool updateMesh,
                  VoxelInfo& voxelInfo);
    Routine IESetVoxel(Index index, uint16_t data, uint16_t dir, bool updateMesh, float delay);
    VoxelInfo GetVoxelInfo(int32_t x, int32_t y, int32_t z);
    VoxelInfo GetVoxelInfo(const Index& index);
    Index GetAdjacentIndex(int32_t x, int32_t y, int32_t z, Direction direction) const;
    Index GetAdjacentIndex(const Index& index, Direction direction) const;

    // Mesh flags.
    void UpdateNeighborsIfNeeded(int32_t x, int32_t y, int32_t z);
    void FlagToUpdate() {
        FlaggedToUpdate = true;
        ResumeFrameCalls();
    }
    void FlagToRemove() {
        FlaggedToRemove = true;
        ResumeFrameCalls();
    }
    void RebuildMesh();

    // Neighbours.
    std::array<Ref<Chunk>, DirectionCount>& NeighborChunks() { return m_neighborChunks; }
    const VoxelArray& customVoxelData();
    // The voxels to write into: a chunk that shares its array gets its own copy first.
    VoxelArray& WritableVoxels();
    // Shares the array of the chunk's one block if every voxel holds it; called once the voxels are
    // generated or loaded.
    void ShareIfUniform();
    bool SharesVoxels() const { return m_customVoxelData && !m_ownVoxels; }
    void GetNeighbors();
    void ConnectNeighbors();
    bool AllNeighborsHaveData() const;
    void AddToQueueWhenReady();
    Routine DoAddToQueueWhenReady();
    // Main thread only: refreshes the links (GetNeighbors) and captures what a mesh worker reads.
    ChunkVoxelView GetVoxelView();

    // Objects spawned for voxels.
    void SetSpawnedObject(const AdditionalInformation& info);
    int32_t GetSpawnedObjectID(const std::optional<Index>& index) const;
    GameObject* GetSpawnedObject(const std::optional<Index>& index) const;

    // Persistence.
    bool TryLoadVoxelData();
    void GenerateVoxelData();
    void SaveData();
    void DestroySelf();

    // Coordinates.
    glm::vec3 VoxelIndexToPosition(const Index& index) const;
    glm::vec3 VoxelIndexToPosition(int32_t x, int32_t y, int32_t z) const;
    Index PositionToVoxelIndex(glm::vec3 position) const;
    Index PositionToVoxelIndex(glm::vec3 position, glm::vec3 normal, bool returnAdjacent) const;

private:
    std::shared_ptr<VoxelArray> m_ownVoxels;  // m_customVoxelData when the chunk has its own array

    // Whether writing `data`, `dir` could change a voxel: not into a shared array of that very record.
    bool WriteChanges(uint16_t data, uint16_t dir) const;
    int32_t RawIndex(int32_t x, int32_t y, int32_t z) const { return x + y * SideLength + z * SquaredSideLength; }
    bool HasNeighbor(Direction direction) const { return static_cast<bool>(m_neighborChunks[static_cast<int>(direction)]); }
    Chunk* Neighbor(Direction direction) const { return m_neighborChunks[static_cast<int>(direction)].get(); }
    // Follows an index chunk by chunk; null when a needed neighbour is missing. x, y, z end in range.
    Chunk* Resolve(int32_t& x, int32_t& y, int32_t& z);
    // The first out-of-range axis, tested x<0, x>=S, y<0, y>=S, z<0, z>=S; none when all in range.
    std::optional<Direction> FirstOutOfRange(int32_t x, int32_t y, int32_t z) const;
    void WrapInto(Direction direction, int32_t& x, int32_t& y, int32_t& z) const;
};

}  // namespace Cubrix
