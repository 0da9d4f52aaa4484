#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "world/VoxelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {

// The behaviour of a block kind, which answers whether it is water; null for a block without one.
VoxelEvents* BehaviourOf(uint16_t id) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(id);
    return blockTemplate ? blockTemplate->GetComponent<VoxelEvents>() : nullptr;
}

bool IsWater(uint16_t id) {
    VoxelEvents* behaviour = BehaviourOf(id);
    return behaviour && behaviour->WaterKind();
}

// The water kind of the block a voxel holds now; none once it holds no water. Looking up a block's
// behaviour is the costly part of a queue scan, so each block id is looked up once per scan.
class WaterKinds {
public:
    std::optional<WaterType> At(const VoxelInfo& voxelInfo) {
        if (!voxelInfo.chunk) return std::nullopt;
        const uint16_t id = voxelInfo.GetVoxel().data;
        for (const auto& [seenId, kind] : m_seen)
            if (seenId == id) return kind;
        VoxelEvents* behaviour = BehaviourOf(id);
        const std::optional<WaterType> kind = behaviour ? behaviour->WaterKind() : std::nullopt;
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
        if (IsWater(chunk.GetVoxel(neighbour).data))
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

// Requests made during the updates arrive a frame later, so the batch is fixed when it starts.
void Engine::UpdateWaters() {
    const float now = static_cast<float>(Time::time());
    if (!(now - waterLastUpdateTime > waterUpdateDelay)) return;
    std::vector<VoxelInfo> batch;
    batch.swap(updateWaterVoxels);
    for (const VoxelInfo& entry : batch) {
        Chunk* chunk = entry.chunk.get();
        if (!chunk) continue;
        VoxelEvents* behaviour = BehaviourOf(chunk->GetVoxel(entry.index).data);
        if (behaviour && behaviour->WaterKind()) behaviour->RunWaterUpdate(*chunk, entry.index);
    }
    waterLastUpdateTime = now;
}

}  // namespace Cubrix
