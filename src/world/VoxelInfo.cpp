/*
 * Reads and writes one voxel through a handle that may outlive its chunk. Reads go through
 * ReadVoxel, which answers with the live record or a shared placeholder, and the type lookups hand
 * the record's data to Engine::GetVoxelType. A write through a handle whose chunk is gone does
 * nothing.
 */
#include "world/VoxelInfo.h"

#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// A handle whose chunk is gone reads like a voxel of an unloaded chunk.
const CustomVoxelData& ReadVoxel(const Ref<Chunk>& chunk, const Index& index) {
    if (Chunk* live = chunk.get()) return live->GetVoxel(index);
    // Static because the function returns a reference: a local record would be gone by the time
    // the caller reads it.
    static const CustomVoxelData placeholder(CustomVoxelData::PlaceholderId, 0);
    return placeholder;
}

}  // namespace

VoxelInfo::VoxelInfo(Index setIndex, Ref<Chunk> setChunk) : index(setIndex), chunk(std::move(setChunk)) {}

VoxelInfo::VoxelInfo(Index setIndex, std::optional<Index> setAdjacentIndex, Ref<Chunk> setChunk)
    : index(setIndex), adjacentIndex(setAdjacentIndex), chunk(std::move(setChunk)) {}

VoxelInfo::VoxelInfo(int32_t setX, int32_t setY, int32_t setZ, Ref<Chunk> setChunk)
    : index(setX, setY, setZ), chunk(std::move(setChunk)) {}

VoxelInfo::VoxelInfo(int32_t setX, int32_t setY, int32_t setZ, int32_t setXa, int32_t setYa, int32_t setZa,
                     Ref<Chunk> setChunk)
    : index(setX, setY, setZ), adjacentIndex(Index(setXa, setYa, setZa)), chunk(std::move(setChunk)) {}

const CustomVoxelData& VoxelInfo::GetVoxel() const { return ReadVoxel(chunk, index); }

Voxel* VoxelInfo::GetVoxelType() const { return Engine::GetVoxelType(GetVoxel().data); }

const CustomVoxelData& VoxelInfo::GetAdjacentVoxel() const {
    // Without an adjacent index, an empty chunk handle makes ReadVoxel answer with the
    // placeholder; index only fills the argument.
    if (!adjacentIndex) return ReadVoxel(Ref<Chunk>(), index);
    return ReadVoxel(chunk, *adjacentIndex);
}

Voxel* VoxelInfo::GetAdjacentVoxelType() const { return Engine::GetVoxelType(GetAdjacentVoxel().data); }

void VoxelInfo::SetVoxel(uint16_t data, uint16_t dir, bool updateMesh) const {
    if (Chunk* live = chunk.get()) live->SetVoxel(index, data, dir, updateMesh);
}

Direction VoxelInfo::GetAdjancentDirection() const {
    // The chunk's own step is the plain index step, so no chunk is needed to compare.
    for (Direction candidate : {Direction::down, Direction::up, Direction::back, Direction::forward, Direction::left,
                                Direction::right}) {
        if (Index::Compare(index.GetAdjacentIndex(candidate), adjacentIndex)) return candidate;
    }
    // Down is also a real match above, so a caller cannot tell from the result alone whether the
    // two indices touch.
    return Direction::down;
}

}  // namespace Cubrix
