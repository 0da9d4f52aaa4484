#include <array>

#include "blocks/VoxelWaterEvents.h"
#include "platform/time/Time.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// The water kind of the block a queued voxel holds now; none once it holds no water.
std::optional<VoxelWaterEvents::Type> WaterTypeAt(const VoxelInfo& voxelInfo) {
    if (!voxelInfo.chunk) return std::nullopt;
    VoxelWaterEvents* water = VoxelWaterEvents::WaterBehaviourOf(voxelInfo.GetVoxel().data);
    if (!water) return std::nullopt;
    return water->m_type;
}

bool SameVoxel(const VoxelInfo& a, const VoxelInfo& b) { return a.chunk == b.chunk && a.index == b.index; }

}  // namespace

void Engine::Update() { UpdateWaters(); }

void Engine::AddAdjacentWatersToUpdate(Chunk& chunk, const Index& voxelIndex) {
    static constexpr std::array<Direction, 6> Order = {Direction::up,   Direction::down,    Direction::right,
                                                       Direction::left, Direction::forward, Direction::back};
    for (Direction side : Order) {
        const Index neighbour = chunk.GetAdjacentIndex(voxelIndex, side);
        if (VoxelWaterEvents::WaterBehaviourOf(chunk.GetVoxel(neighbour).data))
            RequestWaterUpdate(chunk.GetVoxelInfo(neighbour));
    }
}

void Engine::RequestWaterUpdate(const VoxelInfo& voxelInfo) {
    if (Engine* engine = EngineInstance.get()) engine->StartCoroutine(engine->IEAddWaterVoxelToUpdate(voxelInfo));
}

Routine Engine::IEAddWaterVoxelToUpdate(VoxelInfo voxelInfo) {
    co_await WaitForSeconds(static_cast<float>(Time::deltaTime()));
    AddWaterVoxelToUpdate(voxelInfo);
}

// Sources go before flowing water and flowing water before end water; an entry keeps its place
// among its own kind. Entries that no longer hold water are passed over.
void Engine::AddWaterVoxelToUpdate(const VoxelInfo& voxelInfo) {
    const std::optional<VoxelWaterEvents::Type> type = WaterTypeAt(voxelInfo);
    if (!type) return;
    for (const VoxelInfo& queued : updateWaterVoxels)
        if (SameVoxel(queued, voxelInfo)) return;

    auto insertBefore = updateWaterVoxels.end();
    if (*type != VoxelWaterEvents::Type::End) {
        for (auto it = updateWaterVoxels.begin(); it != updateWaterVoxels.end(); ++it) {
            const std::optional<VoxelWaterEvents::Type> queuedType = WaterTypeAt(*it);
            if (!queuedType) continue;
            const bool later = *type == VoxelWaterEvents::Type::Source ? *queuedType != VoxelWaterEvents::Type::Source
                                                                       : *queuedType == VoxelWaterEvents::Type::End;
            if (later) {
                insertBefore = it;
                break;
            }
        }
    }
    updateWaterVoxels.insert(insertBefore, voxelInfo);
}

// Each update runs on a fresh value copy of the kind's behaviour, so a flag it clears lasts for that
// update only. Requests made meanwhile arrive a frame later, so the batch is fixed when it starts.
void Engine::UpdateWaters() {
    const float now = static_cast<float>(Time::time());
    if (!(now - waterLastUpdateTime > waterUpdateDelay)) return;
    std::vector<VoxelInfo> batch;
    batch.swap(updateWaterVoxels);
    for (const VoxelInfo& entry : batch) {
        Chunk* chunk = entry.chunk.get();
        if (!chunk) continue;
        if (VoxelWaterEvents* kind = VoxelWaterEvents::WaterBehaviourOf(chunk->GetVoxel(entry.index).data)) {
            VoxelWaterEvents workingCopy(*kind);
            workingCopy.UpdateWater(*chunk, entry.index);
        }
    }
    waterLastUpdateTime = now;
}

}  // namespace Cubrix
