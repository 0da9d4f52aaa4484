/*
 * Extends the base block set with kinds that act on their own. BehaviourBlockOptions takes the
 * base options, raises the block count and wraps the base setup, so the base kinds are complete
 * before the new behaviours are added. The result goes to a BlockTestScene in place of the default
 * options.
 */
#pragma once
// The block test scene with the kinds that behave on their own: a door pair, banner, bed, sofa, fence,
// window, ladder, dynamite, a see-through pane and the blast-proof block 140.

#include "BlockTestScene.h"
#include "blocks/VoxelBannerEvents.h"
#include "blocks/VoxelBedEvents.h"
#include "blocks/VoxelDynamiteEvents.h"
#include "blocks/VoxelFenceEvents.h"
#include "blocks/VoxelLadderEvents.h"
#include "blocks/VoxelSofaEvents.h"
#include "blocks/VoxelWindowEvents.h"

namespace Cubrix::BlockTests {

// The ids go on at 32, where the base set ends, and the count must stay one above the highest id,
// 140.
enum BehaviourBlock : uint16_t {
    DoorOpen = 32, Banner = 33, Bed = 34, Sofa = 35, RuleFence = 36, Window = 37, LadderBlock = 38,
    DynamiteBlock = 39, Pane = 40, Unbreakable = 140, BehaviourBlockCount = 141
};

inline SceneOptions BehaviourBlockOptions() {
    SceneOptions options = BlockOptions();
    options.blockCount = BehaviourBlockCount;
    // The capture copies the base setup before the assignment replaces it, so the call inside does
    // not call itself.
    options.setup = [base = options.setup](WorldSetup& setup) {
        base(setup);
        // The base setup already gave Door its behaviour, so it is fetched here, not added. The
        // two kinds name each other: 3 toggles to 32 and 32 back to 3.
        auto& closed = *setup.blocks[Door]->GetComponent<VoxelDoorEvents>();
        closed.ToggleBlockIndex = DoorOpen;
        auto& open = setup.blocks[DoorOpen]->AddComponent<VoxelDoorEvents>();
        open.ToggleBlockIndex = Door;
        open.m_toggleOn = true;
        setup.blocks[Banner]->AddComponent<VoxelBannerEvents>();
        setup.blocks[Bed]->AddComponent<VoxelBedEvents>();
        setup.blocks[Sofa]->AddComponent<VoxelSofaEvents>();
        setup.blocks[RuleFence]->AddComponent<VoxelFenceEvents>();
        setup.blocks[Window]->AddComponent<VoxelWindowEvents>();
        setup.blocks[LadderBlock]->AddComponent<VoxelLadderEvents>();
        setup.blocks[DynamiteBlock]->AddComponent<VoxelDynamiteEvents>();
        setup.blocks[Pane]->AddComponent<DefaultVoxelEvents>();
        setup.Block(Pane).VTransparency = Transparency::transparent;
        setup.blocks[Unbreakable]->AddComponent<DefaultVoxelEvents>();
    };
    return options;
}

}  // namespace Cubrix::BlockTests
