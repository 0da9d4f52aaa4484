#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "blocks/VoxelWaterEvents.h"
#include "platform/time/Time.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

using WaterType = VoxelWaterEvents::Type;

// The water kind of the block a voxel holds now; none once it holds no water. Looking up a block's
// behaviour is the costly part of a queue scan, so each block id is looked up once per scan.
class WaterKinds {
public:
    std::optional<WaterType> At(const VoxelInfo& voxelInfo) {
        if (!voxelInfo.chunk) return std::nullopt;
        const uint16_t id = voxelInfo.GetVoxel().data;
        for (const auto& [seenId, kind] : m_seen)
            if (seenId == id) return kind;
        VoxelWaterEvents* water = VoxelWaterEvents::WaterBehaviourOf(id);
        const std::optional<WaterType> kind = water ? std::optional<WaterType>(water->m_type) : std::nullopt;
        m_seen.emplace_back(id, kind);
        return kind;
    }

private:
    std::vector<std::pair<uint16_t, std::optional<WaterType>>> m_seen;
};

bool SameVoxel(const VoxelInfo& a, const VoxelInfo& b) { return a.chunk == b.chunk && a.index == b.index; }

}  // namespace

void Engine::Update() {
    UpdateWaters();
    UpdateAutosave();
}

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
    WaterKinds kinds;
    const std::optional<WaterType> type = kinds.At(voxelInfo);
    if (!type) return;
    for (const VoxelInfo& queued : updateWaterVoxels)
        if (SameVoxel(queued, voxelInfo)) return;

    auto insertBefore = updateWaterVoxels.end();
    if (*type != WaterType::End) {
        for (auto it = updateWaterVoxels.begin(); it != updateWaterVoxels.end(); ++it) {
            const std::optional<WaterType> queuedType = kinds.At(*it);
            if (!queuedType) continue;
            const bool later = *type == WaterType::Source ? *queuedType != WaterType::Source : *queuedType == WaterType::End;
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
