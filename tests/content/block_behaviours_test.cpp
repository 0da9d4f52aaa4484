// Every row of the shipped block table gets the behaviour its kind names and the spawned object
// its item names, with the components that drive that object.
#include <gtest/gtest.h>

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
#include "content/BlockBehaviours.h"
#include "player/VoxelSavePoint.h"
#include "content/BlockSet.h"
#include "creatures/AnimalAI.h"
#include "creatures/BirdAI.h"
#include "creatures/FishAI.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/animation/Animator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/TextLabel3D.h"
#include "player/VoxelSavePoint.h"

namespace Cubrix {
namespace {

// Tells whether a template carries the component its kind calls for. Apart from None and Default,
// a kind passes as soon as its own component is found, whatever else the block carries.
bool CarriesItsKind(const GameObject& block, BehaviourKind kind) {
    switch (kind) {
    case BehaviourKind::None: return block.GetComponent<VoxelEvents>() == nullptr;
    // Compares the exact type, because a lookup by base class would also accept a derived
    // behaviour such as a door's. If the component is missing, typeid on the null pointer throws
    // std::bad_typeid and the test fails that way.
    case BehaviourKind::Default: return typeid(*block.GetComponent<VoxelEvents>()) == typeid(DefaultVoxelEvents);
    case BehaviourKind::SavePoint: return block.GetComponent<VoxelSavePoint>() != nullptr;
    case BehaviourKind::Grass: return block.GetComponent<VoxelGrass>() != nullptr;
    case BehaviourKind::Water: return block.GetComponent<VoxelWaterEvents>() != nullptr;
    case BehaviourKind::Door: return block.GetComponent<VoxelDoorEvents>() != nullptr;
    case BehaviourKind::Banner: return block.GetComponent<VoxelBannerEvents>() != nullptr;
    case BehaviourKind::Bed: return block.GetComponent<VoxelBedEvents>() != nullptr;
    case BehaviourKind::Sofa: return block.GetComponent<VoxelSofaEvents>() != nullptr;
    case BehaviourKind::Dynamite: return block.GetComponent<VoxelDynamiteEvents>() != nullptr;
    case BehaviourKind::Fence: return block.GetComponent<VoxelFenceEvents>() != nullptr;
    case BehaviourKind::Window: return block.GetComponent<VoxelWindowEvents>() != nullptr;
    case BehaviourKind::Ladder: return block.GetComponent<VoxelLadderEvents>() != nullptr;
    case BehaviourKind::Character: return block.GetComponent<VoxelCharacterEvents>() != nullptr;
    }
    // Reached by a value outside the listed kinds, so such a row fails its check.
    return false;
}

TEST(BlockBehaviours, EveryRowGetsItsKindAndItsSpawnedItem) {
    HeadlessRunner runner;
    const BlockTable table = BlockTable::LoadShipped();
    ASSERT_TRUE(table.errors.empty());
    // Lives outside the scene function because the templates are filled while the scene loads and
    // read after it.
    std::vector<Ref<GameObject>> templates;
    runner.RegisterScene(1, [&] {
        // Templates come first, since Attach adds the behaviours to objects that must already
        // exist.
        templates = BlockSet::BuildTemplates(table);
        BlockBehaviours::Attach(templates, table, nullptr);
    });
    runner.LoadScene(1);
    int creatures = 0, ladders = 0, dynamites = 0, banners = 0;
    for (const BlockRow& row : table.rows) {
        SCOPED_TRACE(row.name);
        // Indexed by the row's id, not by its place in the table, which is also why the fixed ids
        // further down can be looked up directly.
        const GameObject& block = *templates[row.id];
        EXPECT_TRUE(CarriesItsKind(block, row.behaviour)) << BehaviourKindName(row.behaviour);
        auto* behaviour = block.GetComponent<DefaultVoxelEvents>();
        // Without a DefaultVoxelEvents there is no spawn type, toggle target or item to compare;
        // the kind itself has been checked above.
        if (!behaviour) continue;
        EXPECT_EQ(behaviour->m_spawnType, row.settings.spawnType);
        if (auto* toggle = dynamic_cast<VoxelToggleEvents*>(behaviour)) {
            EXPECT_EQ(toggle->ToggleBlockIndex, row.settings.toggleTarget);
        }
        GameObject* item = behaviour->SpawnableItem.get();
        // Compares two yes-or-no answers, so a named item that was not made fails, and so does an
        // item made for a row that names none.
        EXPECT_EQ(item != nullptr, !row.settings.spawnedItem.empty());
        if (!item) continue;
        // Creatures and banners are recognised by the row's kind, ladders and dynamite by the
        // component on the item. An item that fits no branch is accepted uncounted, which is why
        // the totals are checked after the loop.
        if (row.behaviour == BehaviourKind::Character) {
            ++creatures;
            EXPECT_NE(item->GetComponent<CharacterAI>(), nullptr);
            EXPECT_EQ(item->layer(), Layers::NameToLayer("SpawnedComponent"));
        } else if (item->GetComponent<Ladder>()) {
            ++ladders;
            EXPECT_EQ(item->layer(), Layers::NameToLayer("Ignore Raycast"));
        } else if (Dynamite* dynamite = item->GetComponent<Dynamite>()) {
            ++dynamites;
            EXPECT_TRUE(dynamite->ps_Explosion);
        } else if (row.behaviour == BehaviourKind::Banner) {
            ++banners;
            // Stops here when the board has no child, because the next line reads child 0.
            ASSERT_GT(item->transform().childCount(), 0u);
            EXPECT_NE(item->transform().GetChild(0)->gameObject().GetComponent<TextLabel3D>(), nullptr);
        }
    }
    // Guards against rows that quietly lose their item. If one banner row had an empty item name,
    // the comparison in the loop would still hold, with no item on either side, but the count
    // would be 5 instead of 6.
    EXPECT_EQ(creatures, 7);
    EXPECT_EQ(ladders, 1);
    EXPECT_EQ(dynamites, 1);
    EXPECT_EQ(banners, 6);
    // The loop asks creatures just for the shared CharacterAI, so one block of each sort is
    // checked here for its concrete AI: 900 for AnimalAI, 903 for BirdAI and 905 for FishAI.
    const auto* cow = templates[900]->GetComponent<VoxelCharacterEvents>()->SpawnableItem->GetComponent<AnimalAI>();
    ASSERT_NE(cow, nullptr);
    EXPECT_TRUE(cow->m_animator);
    EXPECT_NE(templates[903]->GetComponent<VoxelCharacterEvents>()->SpawnableItem->GetComponent<BirdAI>(), nullptr);
    const auto* fish = templates[905]->GetComponent<VoxelCharacterEvents>()->SpawnableItem->GetComponent<FishAI>();
    ASSERT_NE(fish, nullptr);
    EXPECT_FALSE(fish->swimRotationCurve.empty());
    // Layers is used through static calls, so what this test set up there would otherwise outlast
    // it.
    Layers::Reset();
}

}  // namespace
}  // namespace Cubrix
