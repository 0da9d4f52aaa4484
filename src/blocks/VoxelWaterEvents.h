#pragma once
// Water: sources, flowing water one step away from a source, and the last step of a flow. The
// update queue (Engine, EngineWaterUpdates.cpp) runs UpdateWater on a fresh value copy of the
// kind's behaviour for one voxel at a time; an update dries the water up or turns it into a source,
// spreads water into open neighbours and picks the voxel's kind and direction from its sides.

#include <cstdint>
#include <vector>

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelWaterEvents : public DefaultVoxelEvents {
public:
    using Type = WaterType;

    // A voxel record as the rules compute it.
    struct WaterRecord {
        uint16_t id = 0;
        uint16_t dir = 0;
        bool operator==(const WaterRecord&) const = default;
    };

    Type m_type = Type::Source;
    bool bNotDrop = true;  // no sideways spreading; an update on ground clears it for that update only

    void UpdateWater(Chunk& chunk, const Index& voxelIndex);

    std::optional<WaterType> WaterKind() const override { return m_type; }
    // Runs on a fresh value copy of this behaviour, so a flag the update clears lasts for that update only.
    void RunWaterUpdate(Chunk& chunk, const Index& voxelIndex) override;

    void OnBlockPlace(VoxelInfo& voxelInfo) override;
    void OnBlockChange(VoxelInfo& voxelInfo, bool changed) override;
    void OnBlockDestroy(VoxelInfo& voxelInfo) override;
    void OnBlockEnter(GameObject& enteringObject, VoxelInfo& voxelInfo) override;
    void OnBlockStay(GameObject& stayingObject, VoxelInfo& voxelInfo) override;

    static bool IsUnderWater(Chunk& chunk, const Index& voxelIndex);
    // The water behaviour of a block, or null for blocks that are not water.
    static VoxelWaterEvents* WaterBehaviourOf(uint16_t voxelId);

    // The steps of an update.
    bool WaterNeedChange(Chunk& chunk, const Index& voxelIndex);
    bool HasParent(Chunk& chunk, const Index& voxelIndex);
    bool IsParent(uint16_t dir, uint16_t adjDir, Direction adjDirection, Type adjWaterType) const;
    bool NeedEmptySide(uint16_t adjVoxelId, Direction direction, uint16_t myDir) const;
    bool NeedWaterSide(uint16_t adjVoxelId, Direction dir, uint16_t myDir) const;
    void PutAdjacentWater(Chunk& chunk, const Index& adjIndex, Direction direction);
    WaterRecord GetCurrentWater(Type waterType, const std::vector<Direction>& emptyDirs, uint16_t myDir) const;
    static bool HasCurrentDirection(const std::vector<Direction>& listDirs, Direction currentDir);

private:
    void ReactToContact(GameObject& object, VoxelInfo& voxelInfo);
};

}  // namespace Cubrix
