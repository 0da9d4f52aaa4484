#include "content/MenuBackdrop.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "content/BlockSet.h"
#include "content/BlockTable.h"
#include "content/GeneratedAssets.h"
#include "content/SceneSettings.h"
#include "content/WorldAssembly.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "world/ChunkLoader.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"

namespace Cubrix {

namespace {

constexpr glm::vec3 kSunColor{1.0f, 0.96f, 0.88f};
constexpr glm::vec4 kAmbient{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec3 kSunAngles{50.0f, -30.0f, 0.0f};

void BuildWorld() {
    const BlockTable table = BlockTable::LoadShipped();
    for (const std::string& error : table.errors) Log::Error(error);
    const WorldAssembly world = WorldAssembly::Build(
        {.materials = BlockSet::CreateChunkMaterials(GeneratedAssets::LoadBlockAtlas()), .meshing = true, .terrain = true});
    world.generator->m_majorHeight = SceneSettings::MajorHeight;
    world.generator->m_minorHeight = SceneSettings::MinorHeight;
    Engine& engine = *world.engine;
    BlockSet::Configure(engine, table);
    engine.settings = SceneSettings::EngineValues;
    engine.settings.chunkSpawnDistance = MenuBackdrop::SpawnDistance;
    engine.settings.chunkDespawnDistance = MenuBackdrop::SpawnDistance + 1;
    engine.settings.generateColliders = false;
    engine.settings.saveVoxelData = false;
    engine.settings.sendCameraLookEvents = false;

    // The engine takes the game's frame cap on waking; the menu keeps its own.
    const int frameCap = Application::targetFrameRate();
    world.Activate();
    Application::SetTargetFrameRate(frameCap);
    // A seed of its own keeps the generator from asking a world folder for one; hills, whatever
    // world was open last.
    Engine::WorldSeed = MenuBackdrop::Seed;
    Engine::TerrainType = 0;
}

void BuildLight() {
    GameObject& sun = GameObject::Create("MenuSun");
    sun.transform().SetEulerAngles(kSunAngles);
    Light& light = sun.AddComponent<Light>();
    light.color = kSunColor;
    RenderSettings::ambientLight = kAmbient;
    // The fog hides the world's edge in the sky's colour.
    const float edge = static_cast<float>(MenuBackdrop::SpawnDistance * SceneSettings::EngineValues.chunkSideLength);
    RenderSettings::fog = true;
    RenderSettings::fogColor = glm::vec3(SceneSettings::SkyColor);
    RenderSettings::fogStart = edge * 0.6f;
    RenderSettings::fogEnd = edge * 1.7f;
}

}  // namespace

MenuBackdrop& MenuBackdrop::Build(glm::vec4 shade) {
    BuildWorld();
    BuildLight();

    GameObject& object = GameObject::Create(ObjectName);
    MenuBackdrop& backdrop = object.AddComponent<MenuBackdrop>();
    object.transform().SetPosition(backdrop.centre);
    object.AddComponent<ChunkLoader>();  // spawns the chunks around the centre once the engine is up

    GameObject& cameraObject = GameObject::Create(CameraObjectName);
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetParent(&object.transform(), false);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = SceneSettings::SkyColor;
    // Past the fog's end the land has the sky's colour anyway: nothing there is worth drawing.
    camera.farClipPlane = RenderSettings::fogEnd;
    camera.pictureScale = PictureScale;
    camera.picturesPerSecond = PicturesPerSecond;
    camera.pictureShade = shade;
    backdrop.PlaceCamera();
    return backdrop;
}

void MenuBackdrop::Update() {
    angleDegrees = std::fmod(angleDegrees + degreesPerSecond * Time::deltaTime(), 360.0f);
    PlaceCamera();
}

void MenuBackdrop::PlaceCamera() {
    Transform* camera = transform().Find(CameraObjectName);
    if (!camera) return;
    const float angle = glm::radians(angleDegrees);
    camera->SetPosition(centre + glm::vec3(std::sin(angle) * radius, heightAbove, std::cos(angle) * radius));
    camera->LookAt(centre);
}

}  // namespace Cubrix
