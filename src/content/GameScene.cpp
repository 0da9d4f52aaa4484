#include "content/GameScene.h"

#include <filesystem>

#include "blocks/CameraEventsSender.h"
#include "content/BlockBehaviours.h"
#include "content/BlockMeshBuilder.h"
#include "content/BlockSet.h"
#include "content/BlockShapes.h"
#include "content/BlockTable.h"
#include "content/HudBuilder.h"
#include "content/SceneSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "shell/Global.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkExtension.h"
#include "world/ChunkLoader.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"
#include "meshing/ChunkMeshCreator.h"

namespace Cubrix {

namespace {

// A clear midday sky; fog of the same colour hides chunks appearing at the view's edge.
constexpr glm::vec4 kSkyColor{0.53f, 0.74f, 0.94f, 1.0f};
// Above the highest hills, so a new player drops onto the ground rather than into it.
constexpr float kNewWorldSpawnHeight = 42.0f;
// The look-event sender finds the selection frame by this name.
constexpr const char* kSelectionFrameName = "selected block graphics";
// How far the player reaches to place and remove blocks.
constexpr float kLookRange = 6.0f;

// Twelve thin bars around the looked-at voxel, a little outside it so its faces never hide them.
void BuildSelectionFrame() {
    constexpr float half = 0.505f;
    constexpr float bar = 0.02f;
    BlockMeshBuilder builder;
    for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 centre(0.0f);
            centre[(axis + 1) % 3] = (corner & 1) ? half : -half;
            centre[(axis + 2) % 3] = (corner & 2) ? half : -half;
            glm::vec3 extent(bar);
            extent[axis] = half + bar;
            builder.AddBox(centre - extent, centre + extent, FaceTiles::All(0));
        }
    GameObject& frame = GameObject::Create(kSelectionFrameName);
    frame.AddComponent<MeshFilter>().mesh = builder.Build();
    auto material = std::make_shared<Material>();
    material->name = "SelectionFrame";
    material->kind = ShaderKind::Unlit;
    material->color = {0.1f, 0.1f, 0.1f, 1.0f};
    frame.AddComponent<MeshRenderer>().materials = {material};
}

std::shared_ptr<Texture> LoadAtlas() {
    auto atlas = Texture::LoadPNG(std::string(CUBRIX_GENERATED_ASSET_DIR) + "/blocks_atlas.png");
    if (atlas) atlas->filter = FilterMode::Nearest;
    return atlas;
}

}  // namespace

void GameScene::ChooseWorld(const std::string& worldName) {
    Global::SetWorldName(worldName);
    const bool exists = std::filesystem::is_directory(Global::WorldPath());
    Global::loadType = exists ? Global::LoadType::Existed : Global::LoadType::New;
}

void GameScene::Build() {
    GameObject& chunkTemplate = BuildChunkTemplate();
    BuildEngine(chunkTemplate);
    BuildSun();
    BuildSelectionFrame();
    BuildPlayer();
    HudBuilder::Build();
}

GameObject& GameScene::BuildChunkTemplate() {
    GameObject& colliderTemplate = GameObject::CreateTemplate("ChunkCollider");
    colliderTemplate.AddComponent<MeshCollider>();
    colliderTemplate.AddComponent<ChunkExtension>();

    GameObject& chunkTemplate = GameObject::CreateTemplate("Chunk");
    chunkTemplate.AddComponent<Chunk>().ChunkCollider = &colliderTemplate;
    chunkTemplate.AddComponent<MeshFilter>();
    chunkTemplate.AddComponent<MeshRenderer>().materials = BlockSet::CreateChunkMaterials(LoadAtlas());
    chunkTemplate.AddComponent<ChunkMeshCreator>().Cube = BuildShapeMesh({BlockShape::Cube, 0}, {0});
    chunkTemplate.AddComponent<MeshCollider>();
    TerrainGenerator& generator = chunkTemplate.AddComponent<TerrainGenerator>();
    generator.m_MajorHeight = SceneSettings::MajorHeight;
    generator.m_MinorHeight = SceneSettings::MinorHeight;
    return chunkTemplate;
}

void GameScene::BuildEngine(GameObject& chunkTemplate) {
    BlockTable table = BlockTable::LoadShipped();
    for (const std::string& error : table.errors) Log::Error(error);

    GameObject& engineObject = GameObject::Create(EngineObjectName);
    engineObject.SetActive(false);
    Engine& engine = engineObject.AddComponent<Engine>();
    engineObject.AddComponent<ChunkManager>().ChunkObject = &chunkTemplate;
    engineObject.AddComponent<ChunkDataFiles>();
    engine.m_BannerInfo = &engineObject.AddComponent<BannerInfo>();
    BlockSet::Configure(engine, table);
    BlockBehaviours::Attach(engine.lBlocks, table);

    engine.lChunkSideLength = SceneSettings::ChunkSideLength;
    engine.lChunkSpawnDistance = SceneSettings::ChunkSpawnDistance;
    engine.lHeightRange = SceneSettings::HeightRange;
    engine.lChunkDespawnDistance = SceneSettings::ChunkDespawnDistance;
    engine.lDefaultWorldSize = SceneSettings::DefaultWorldSize;
    engine.lTargetFPS = SceneSettings::TargetFPS;
    engine.lMaxChunkSaves = SceneSettings::MaxChunkSaves;
    engine.lGenerateColliders = SceneSettings::GenerateColliders;
    engine.lSendCameraLookEvents = SceneSettings::SendCameraLookEvents;
    engine.lSendCursorEvents = SceneSettings::SendCursorEvents;
    engine.lSaveVoxelData = SceneSettings::SaveVoxelData;
    engine.lGenerateMeshes = SceneSettings::GenerateMeshes;
    engine.lSeaLevel = SceneSettings::SeaLevel;
    engine.llowLimit = SceneSettings::lowLimit;
    engine.lhighLimit = SceneSettings::highLimit;
    engineObject.SetActive(true);
}

void GameScene::BuildSun() {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    Light& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 1.0f;
    RenderSettings::ambientLight = {0.45f, 0.47f, 0.52f};
    RenderSettings::fog = true;
    RenderSettings::fogColor = glm::vec3(kSkyColor);
    const float viewEdge = static_cast<float>(SceneSettings::ChunkSpawnDistance * SceneSettings::ChunkSideLength);
    RenderSettings::fogStart = viewEdge * 0.6f;
    RenderSettings::fogEnd = viewEdge * 1.6f;
}

GameObject& GameScene::BuildPlayer() {
    GameObject& player = GameObject::Create(PlayerObjectName);
    player.SetTag("Player");
    player.transform().SetPosition({0.5f, kNewWorldSpawnHeight, 0.5f});
    player.AddComponent<ChunkLoader>();

    // Built inactive so the look-event sender wakes with its range set.
    GameObject& eye = GameObject::Create(CameraObjectName);
    eye.SetActive(false);
    eye.SetTag("MainCamera");
    eye.transform().SetParent(&player.transform(), false);
    eye.transform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    eye.transform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.backgroundColor = kSkyColor;
    camera.farClipPlane = 300.0f;
    eye.AddComponent<CameraEventsSender>().Range = kLookRange;
    eye.SetActive(true);
    return player;
}

}  // namespace Cubrix
