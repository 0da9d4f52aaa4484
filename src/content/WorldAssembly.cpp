/*
 * Assembles the voxel world from templates and one engine object, adding optional pieces as the
 * parts ask. Build makes the block and chunk templates first, then the engine object that refers
 * to them, and returns plain pointers to what it made. The caller adjusts the engine while its
 * object is inactive and then calls Activate. MakeChunk clones the chunk template directly.
 */
#include "content/WorldAssembly.h"

#include <string>

#include "content/BlockShapes.h"
#include "content/SceneSettings.h"
#include "meshing/ChunkMeshCreator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkExtension.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/TerrainGenerator.h"
#include "world/Voxel.h"

namespace Cubrix {

WorldAssembly WorldAssembly::Build(const WorldParts& parts) {
    WorldAssembly world;
    for (int id = 0; id < parts.plainBlocks; ++id) {
        GameObject& block = GameObject::CreateTemplate("Block" + std::to_string(id));
        block.AddComponent<Voxel>();
        world.blocks.push_back(&block);
    }

    world.chunkTemplate = &GameObject::CreateTemplate("Chunk");
    world.chunkTemplate->AddComponent<Chunk>();
    if (parts.materials) {
        world.chunkTemplate->AddComponent<MeshFilter>();
        world.chunkTemplate->AddComponent<MeshRenderer>().materials = *parts.materials;
    }
    if (parts.meshing) AddMeshing(*world.chunkTemplate);
    if (parts.terrain) world.generator = &world.chunkTemplate->AddComponent<TerrainGenerator>();

    world.engineObject = &GameObject::Create(EngineObjectName);
    // Switched off before the components are added, so that they do not start while fields such as
    // ChunkObject and lBlocks are still unset.
    world.engineObject->SetActive(false);
    world.engine = &world.engineObject->AddComponent<Engine>();
    world.manager = &world.engineObject->AddComponent<ChunkManager>();
    world.manager->ChunkObject = world.chunkTemplate;
    if (parts.persistence) {
        world.files = &world.engineObject->AddComponent<ChunkDataFiles>();
        world.banners = &world.engineObject->AddComponent<BannerInfo>();
        world.engine->m_bannerInfo = world.banners;
    }
    // Appended in id order, so in a list that starts empty block n lands at index n.
    for (GameObject* block : world.blocks) world.engine->lBlocks.emplace_back(block);
    return world;
}

// The template must already carry a Chunk, because its pointer is used unchecked at the end; Build
// adds the Chunk first.
void WorldAssembly::AddMeshing(GameObject& chunkTemplate) {
    GameObject& colliderTemplate = GameObject::CreateTemplate("ChunkCollider");
    colliderTemplate.AddComponent<MeshCollider>();
    colliderTemplate.AddComponent<ChunkExtension>();
    chunkTemplate.AddComponent<ChunkMeshCreator>().Cube = BuildColliderCube();
    chunkTemplate.AddComponent<MeshCollider>();
    chunkTemplate.GetComponent<Chunk>()->ChunkCollider = &colliderTemplate;
}

void WorldAssembly::UseGameTerrain(Engine& engine) {
    engine.settings.chunkSideLength = SceneSettings::EngineValues.chunkSideLength;
    engine.settings.defaultWorldSize = SceneSettings::EngineValues.defaultWorldSize;
    engine.settings.seaLevel = SceneSettings::EngineValues.seaLevel;
    engine.settings.lowLimit = SceneSettings::EngineValues.lowLimit;
    engine.settings.highLimit = SceneSettings::EngineValues.highLimit;
}

void WorldAssembly::Activate() const { engineObject->SetActive(true); }

Chunk& WorldAssembly::MakeChunk(const Index& at) const {
    // The index becomes the position with no scaling by the chunk side here. The quaternion, w
    // first, is the identity: no rotation.
    return *Instantiate(*chunkTemplate, at.ToVector3(), glm::quat(1, 0, 0, 0)).GetComponent<Chunk>();
}

}  // namespace Cubrix
