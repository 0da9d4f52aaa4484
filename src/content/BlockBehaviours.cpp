/*
 * Fits block templates with the component that answers for their row's behaviour. Attach walks
 * templates and table rows side by side; AddBehaviour picks the component and sets what is special
 * to its kind, and Attach then fills the fields shared through the DefaultVoxelEvents base. If the
 * row names an item, CreateSpawnedItem makes that object, adds its driving component and the
 * behaviour keeps it as SpawnableItem. Templates and rows are matched by index alone, so both
 * lists must be in block id order.
 */
#include "content/BlockBehaviours.h"

#include "blocks/DefaultVoxelEvents.h"
#include "blocks/Dynamite.h"
#include "blocks/Ladder.h"
#include "blocks/VoxelBannerEvents.h"
#include "blocks/VoxelBedEvents.h"
#include "blocks/VoxelDoorEvents.h"
#include "blocks/VoxelDynamiteEvents.h"
#include "blocks/VoxelFenceEvents.h"
#include "blocks/VoxelGrass.h"
#include "blocks/VoxelLadderEvents.h"
#include "blocks/VoxelSofaEvents.h"
#include "blocks/VoxelWaterEvents.h"
#include "blocks/VoxelWindowEvents.h"
#include "content/CreatureModels.h"
#include "content/CreatureRig.h"
#include "content/ItemTemplates.h"
#include "creatures/AnimalAI.h"
#include "creatures/BirdAI.h"
#include "creatures/FishAI.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "player/VoxelSavePoint.h"

namespace Cubrix {

namespace {

constexpr float DynamiteFuse = 3.0f;

// Works for a component that derives from DefaultVoxelEvents and has ToggleBlockIndex and
// m_toggleOn. Returning the base pointer lets Attach set the shared fields without knowing the
// concrete type.
template <class Toggle>
DefaultVoxelEvents* AddToggle(GameObject& block, const BehaviourSettings& settings) {
    Toggle& toggle = block.AddComponent<Toggle>();
    toggle.ToggleBlockIndex = settings.toggleTarget;
    toggle.m_toggleOn = settings.toggleOn;
    return &toggle;
}

// Null means the block gets no behaviour component, which Attach takes as a sign to skip the row.
// None and Default differ: Default still adds a plain DefaultVoxelEvents.
DefaultVoxelEvents* AddBehaviour(GameObject& block, const BlockRow& row) {
    const BehaviourSettings& settings = row.settings;
    switch (row.behaviour) {
    case BehaviourKind::None: return nullptr;
    case BehaviourKind::Water: {
        VoxelWaterEvents& water = block.AddComponent<VoxelWaterEvents>();
        // The cast carries the number over, so WaterKind (Source 0, Middle 1, End 2) and
        // VoxelWaterEvents::Type must keep matching values.
        water.m_type = static_cast<VoxelWaterEvents::Type>(settings.waterType);
        water.bNotDrop = settings.notDrop;
        return &water;
    }
    case BehaviourKind::Door: return AddToggle<VoxelDoorEvents>(block, settings);
    case BehaviourKind::Banner: return AddToggle<VoxelBannerEvents>(block, settings);
    case BehaviourKind::Bed: return AddToggle<VoxelBedEvents>(block, settings);
    case BehaviourKind::Sofa: return AddToggle<VoxelSofaEvents>(block, settings);
    case BehaviourKind::Dynamite: return AddToggle<VoxelDynamiteEvents>(block, settings);
    case BehaviourKind::Fence: return &block.AddComponent<VoxelFenceEvents>();
    case BehaviourKind::Window: return &block.AddComponent<VoxelWindowEvents>();
    case BehaviourKind::Ladder: return &block.AddComponent<VoxelLadderEvents>();
    case BehaviourKind::Grass: return &block.AddComponent<VoxelGrass>();
    case BehaviourKind::Character: return &block.AddComponent<VoxelCharacterEvents>();
    case BehaviourKind::SavePoint: return &block.AddComponent<VoxelSavePoint>();
    case BehaviourKind::Default: return &block.AddComponent<DefaultVoxelEvents>();
    }
    return nullptr;
}

void NameLayers() {
    Layers::SetName(BlockBehaviours::IgnoreRaycastLayer, "Ignore Raycast");
    Layers::SetName(BlockBehaviours::SpawnedComponentLayer, "SpawnedComponent");
}

// The layer is set for every kind before the switch. For land animals the Animator is looked up
// once, here, so it must already be on the template when this runs.
void DriveCreature(GameObject& creature, const CreatureModel& model) {
    creature.SetLayer(BlockBehaviours::SpawnedComponentLayer);
    switch (model.kind) {
    case CreatureKind::Land:
        creature.AddComponent<AnimalAI>().m_animator = creature.GetComponent<Animator>();
        break;
    case CreatureKind::Bird: creature.AddComponent<BirdAI>(); break;
    case CreatureKind::Fish: creature.AddComponent<FishAI>().swimRotationCurve = CreatureRig::FishWiggleCurve(); break;
    }
}

}  // namespace

// ItemTemplates makes the bare object, and the name then decides what is added. A name that fits
// none of the branches comes back just as ItemTemplates built it, and an unknown name gives null.
GameObject* BlockBehaviours::CreateSpawnedItem(std::string_view name, std::shared_ptr<Material> itemMaterial) {
    GameObject* item = ItemTemplates::CreateSpawnedItem(name, itemMaterial);
    if (!item) return nullptr;
    if (name == "LadderTrigger") {
        item->SetLayer(IgnoreRaycastLayer);
        item->AddComponent<Ladder>();
    } else if (name == "DynamiteBurning") {
        Dynamite& dynamite = item->AddComponent<Dynamite>();
        dynamite.ps_Explosion = &ItemTemplates::CreateDynamiteExplosion();
        dynamite.explosionTime = DynamiteFuse;
    } else if (const CreatureModel* model = CreatureModels::Find(name)) {
        DriveCreature(*item, *model);
    }
    return item;
}

void BlockBehaviours::Attach(const std::vector<Ref<GameObject>>& templates, const BlockTable& table,
                             std::shared_ptr<Material> itemMaterial) {
    NameLayers();
    // The shorter list ends the loop. Template 5 takes row 5 whatever that row's id field says.
    for (size_t id = 0; id < templates.size() && id < table.rows.size(); ++id) {
        GameObject* block = templates[id].get();
        if (!block) continue;
        const BlockRow& row = table.rows[id];
        DefaultVoxelEvents* behaviour = AddBehaviour(*block, row);
        // A row of kind None stops here, so an item named in its settings is not created.
        if (!behaviour) continue;
        behaviour->particleBlockId = row.settings.particleBlockId;
        behaviour->spawnDistanceNearLimit = row.settings.nearLimit;
        behaviour->m_spawnType = row.settings.spawnType;
        // An empty name leaves SpawnableItem as the component set it, while a name without a
        // template stores null.
        if (!row.settings.spawnedItem.empty())
            behaviour->SpawnableItem = CreateSpawnedItem(row.settings.spawnedItem, itemMaterial);
    }
}

}  // namespace Cubrix
