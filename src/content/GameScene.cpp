#include "content/GameScene.h"

#include <filesystem>

#include "content/BlockBehaviours.h"
#include "content/BlockMeshBuilder.h"
#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/CheckpointPanelBuilder.h"
#include "content/CoinTemplate.h"
#include "content/FrameRateLabel.h"
#include "content/GeneratedAssets.h"
#include "content/HotbarBuilder.h"
#include "content/HudBuilder.h"
#include "content/PlayerRig.h"
#include "content/RewardsBuilder.h"
#include "content/SceneSettings.h"
#include "content/ShopBuilder.h"
#include "content/SkyBuilder.h"
#include "content/WorldAssembly.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "rewards/LocalNotificationController.h"
#include "state/Global.h"
#include "shop/TimeBaseItemsController.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix {

namespace {

// Above the highest hills, so a new player drops onto the ground rather than into it.
constexpr float kNewWorldSpawnHeight = 42.0f;
// The look-event sender finds the selection frame by this name.
constexpr const char* kSelectionFrameName = "selected block graphics";
// What a new player has in hand until the catalogue gives another block.
constexpr const char* kFirstHeldBlock = "Cobblestone";

// Twelve thin bars around the looked-at voxel, a little outside it so its faces never hide them.
void BuildSelectionFrame() {
    constexpr float half = 0.505f;
    constexpr float bar = 0.02f;
    BlockMeshBuilder builder;
    for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner) {
            // Each bar runs along one axis on one of the four edges parallel to it: bit 0 of
            // corner picks the side on the next axis, bit 1 the side on the one after. For axis 0
            // and corner 1 the centre is (0, 0.505, -0.505).
            glm::vec3 centre(0.0f);
            centre[(axis + 1) % 3] = (corner & 1) ? half : -half;
            centre[(axis + 2) % 3] = (corner & 2) ? half : -half;
            glm::vec3 extent(bar);
            // The extra bar length closes the frame's corners: 0.505 + 0.02 = 0.525 reaches the
            // outer side of the bars that meet this one.
            extent[axis] = half + bar;
            builder.AddBox(centre - extent, centre + extent, FaceTiles::All(0));
        }
    GameObject& frame = GameObject::Create(kSelectionFrameName);
    frame.AddComponent<MeshFilter>().mesh = builder.Build();
    auto material = std::make_shared<Material>();
    material->name = "SelectionFrame";
    // Unlit, so the frame stays equally dark by day and by night.
    material->kind = ShaderKind::Unlit;
    material->color = {0.1f, 0.1f, 0.1f, 1.0f};
    frame.AddComponent<MeshRenderer>().materials = {material};
}

}  // namespace

void GameScene::ChooseWorld(const std::string& worldName) {
    Global::SetWorldName(worldName);
    // The path is asked for only after the name is set. When SetWorldName refuses a name, the test
    // runs on the world that was current before, so loadType still matches the name in Global.
    const bool exists = std::filesystem::is_directory(Global::WorldPath());
    Global::loadType = exists ? Global::LoadType::Existed : Global::LoadType::New;
}

void GameScene::Build() {
    const BlockTable table = BlockTable::LoadShipped();
    for (const std::string& error : table.errors) Log::Error(error);
    const auto materials = BlockSet::CreateChunkMaterials(GeneratedAssets::LoadBlockAtlas());

    const Engine& engine = BuildWorld(table, materials);
    BuildSelectionFrame();
    // Before the HUD, so the rotators take their base sensitivity before the HUD scales it.
    BuildPlayer(table, engine.lBlocks, materials);
    SkyBuilder::Build();
    CoinTemplate::BuildPlacement();
    UIController& hud = HudBuilder::Build();
    HotbarBuilder::Build(hud);
    CheckpointPanelBuilder::Build(hud);
    ShopBuilder::Build();
    RewardsBuilder::Build(hud);
    FrameRateLabel::Build();
    BuildRunObjects();
}

// The start menu makes the objects that live for the whole run; a game opened straight from the
// command line makes them here.
void GameScene::BuildRunObjects() {
    LocalNotificationController::CreateInstance();
    TimeBaseItemsController::CreateInstance();
}

const Engine& GameScene::BuildWorld(const BlockTable& table, const std::vector<std::shared_ptr<Material>>& materials) {
    const WorldAssembly world =
        WorldAssembly::Build({.materials = materials, .meshing = true, .terrain = true, .persistence = true});
    world.generator->m_majorHeight = SceneSettings::MajorHeight;
    world.generator->m_minorHeight = SceneSettings::MinorHeight;
    Engine& engine = *world.engine;
    BlockSet::Configure(engine, table);
    BlockBehaviours::Attach(engine.lBlocks, table, materials.front());

    engine.settings = SceneSettings::EngineValues;
    world.Activate();
    return engine;
}

void GameScene::BuildPlayer(const BlockTable& table, const std::vector<Ref<GameObject>>& blocks,
                            const std::vector<std::shared_ptr<Material>>& materials) {
    const PlayerRig rig = PlayerRig::Build({0.5f, kNewWorldSpawnHeight, 0.5f});
    PlayerController& player = *rig.player;
    player.forwardSpeed = SceneSettings::forwardSpeed;
    player.backwardSpeed = SceneSettings::backwardSpeed;
    player.sidestepSpeed = SceneSettings::sidestepSpeed;
    player.m_flyingSpeed = SceneSettings::FlyingSpeed;
    player.jumpSpeed = SceneSettings::jumpSpeed;
    player.inAirMultiplier = SceneSettings::inAirMultiplier;
    const BlockRow* held = table.Find(kFirstHeldBlock);
    rig.Equip(table, blocks, materials, held ? held->id : uint16_t{1});
}

}  // namespace Cubrix
