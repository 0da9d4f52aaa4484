#include "content/BlockBehaviours.h"

#include "blocks/DefaultVoxelEvents.h"
#include "blocks/VoxelDoorEvents.h"
#include "blocks/VoxelWaterEvents.h"
#include "platform/core/GameObject.h"
#include "player/VoxelSavePoint.h"

namespace Cubrix {

namespace {

DefaultVoxelEvents* AddBehaviour(GameObject& block, const BlockRow& row) {
    const BehaviourSettings& settings = row.settings;
    switch (row.behaviour) {
    case BehaviourKind::None:
        return nullptr;
    case BehaviourKind::Water: {
        VoxelWaterEvents& water = block.AddComponent<VoxelWaterEvents>();
        water.m_type = static_cast<VoxelWaterEvents::Type>(settings.waterType);
        water.bNotDrop = settings.notDrop;
        return &water;
    }
    case BehaviourKind::Door: {
        VoxelDoorEvents& toggle = block.AddComponent<VoxelDoorEvents>();
        toggle.ToggleBlockIndex = settings.toggleTarget;
        toggle.m_ToggleOn = settings.toggleOn;
        return &toggle;
    }
    case BehaviourKind::SavePoint:
        return &block.AddComponent<VoxelSavePoint>();
    default:
        return &block.AddComponent<DefaultVoxelEvents>();
    }
}

}  // namespace

void BlockBehaviours::Attach(const std::vector<Ref<GameObject>>& templates, const BlockTable& table) {
    for (size_t id = 0; id < templates.size() && id < table.rows.size(); ++id) {
        GameObject* block = templates[id].get();
        if (!block) continue;
        const BlockRow& row = table.rows[id];
        DefaultVoxelEvents* behaviour = AddBehaviour(*block, row);
        if (!behaviour) continue;
        behaviour->particleBlockId = row.settings.particleBlockId;
        behaviour->spawnDistansNearLimit = row.settings.nearLimit;
        behaviour->m_SpawnType = row.settings.spawnType;
    }
}

}  // namespace Cubrix
