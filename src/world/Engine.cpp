/*
 * Starts the voxel world and answers lookups about it. Awake copies the scene's settings into
 * process-wide statics, fills Blocks from the templates, settles the world size and then runs
 * CheckConfiguration, whose verdict decides whether Initialized is set. Block lookups go through
 * LookUpBlock into Blocks, so they need that registry built. The coordinate functions find a chunk
 * through ChunkManager and leave positions inside it to the chunk. VoxelRaycast joins both: a
 * physics hit leads to a chunk and voxel, and the block's definition decides whether the ray
 * stops.
 */
#include "world/Engine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/threads/ThreadPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "state/Global.h"
#include "state/Settings.h"
#include "world/Chunk.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkExtension.h"
#include "world/ChunkManager.h"
#include "world/IntMath.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {

// A run count is one 16-bit unit below the surrogate range of the chunk text, so S^3 < 0xD800.
constexpr int32_t MaxChunkSideLength = 38;

std::string BlockIdText(uint16_t voxelId) { return std::to_string(voxelId); }

// One raycast request runs the first query and at most two continuations through blocks.
constexpr int32_t MaxRaycastQueries = 3;

// Starts from all 32 layers and clears one bit per excluded name: layer 9 would clear 1 << 9. A
// negative layer number is passed over, because shifting by it is undefined.
uint32_t VoxelRaycastMask() {
    uint32_t mask = 0xFFFFFFFFu;
    for (const char* excluded : {"SpawnedComponent", "Ignore Raycast", "Coin"})
        if (int layer = Layers::NameToLayer(excluded); layer >= 0) mask &= ~(1u << layer);
    return mask;
}

// The chunk a collider belongs to: its own object's, or its parent chunk's for a no-collide copy.
Chunk* ChunkOfCollider(Collider& collider) {
    GameObject* object = &collider.gameObject();
    if (ChunkExtension* extension = object->GetComponent<ChunkExtension>())
        if (Transform* parent = extension->m_parent.get()) object = &parent->gameObject();
    return object->GetComponent<Chunk>();
}

}  // namespace

// Initialized is static and may still be true from an earlier scene, so it drops first and rises
// again once the configuration passes. EngineInstance is set early because static functions such
// as GetVoxelTemplate reach the live engine through it.
void Engine::Awake() {
    Initialized = false;
    Application::SetTargetFrameRate(30);
    EngineInstance = this;
    ChunkManagerInstance = GetComponent<ChunkManager>();
    BuildBlockRegistry();

    // DefaultWorldSize has to be copied before DecideWorldSizeAndTerrain, which works from it. The
    // chunk side length is copied further down, so LoadTerrainType reads settings.chunkSideLength
    // instead of the static.
    MaxChunkSaves = settings.maxChunkSaves;
    SeaLevel = settings.seaLevel;
    lowLimit = settings.lowLimit;
    highLimit = settings.highLimit;
    DefaultWorldSize = settings.defaultWorldSize;
    TargetFPS = settings.targetFPS;
    if (storesWorld()) RemoveLeftoverTemporaryFiles();
    DecideWorldSizeAndTerrain();
    LoadBannerInfo();

    GenerateColliders = settings.generateColliders;
    SaveVoxelData = settings.saveVoxelData;
    GenerateMeshes = settings.generateMeshes;
    ChunkSpawnDistance = settings.chunkSpawnDistance;
    HeightRange = settings.heightRange;
    SendCameraLookEvents = settings.sendCameraLookEvents;
    SendCursorEvents = settings.sendCursorEvents;
    ChunkSideLength = settings.chunkSideLength;
    ChunkDespawnDistance = settings.chunkDespawnDistance;
    SquaredSideLength = ChunkSideLength * ChunkSideLength;
    // The scene's radius holds until the HUD applies the player's setting; a change applies at once.
    m_viewDistanceNotice = Settings::ViewDistance.Subscribe([] { ApplyChunkSpawnDistance(Settings::ChunkSpawnDistance()); });

    ChunkDataFiles::ClearCaches();
    ReserveNoCollideLayer();
    if (!CheckConfiguration()) return;

    Initialized = true;
    waterLastUpdateTime = static_cast<float>(Time::time());
}

// Awake copies settings into the static, so a static changed alone would be lost if that copy ran
// afterwards. Without a live engine, just the static changes.
void Engine::ApplyChunkSpawnDistance(int32_t distance) {
    if (Engine* engine = EngineInstance.get()) engine->settings.chunkSpawnDistance = distance;
    ChunkSpawnDistance = distance;
}

void Engine::OnDestroy() { ThreadPool::Shared().WaitIdle(); }

// A missing template, or one without a Voxel, keeps its slot as null, because closing the gap
// would shift the later ids. With nothing at 1, id 2 still finds its own block.
void Engine::BuildBlockRegistry() {
    Blocks.assign(lBlocks.size(), Ref<Voxel>());
    for (size_t i = 0; i < lBlocks.size(); ++i) {
        Voxel* definition = lBlocks[i] ? lBlocks[i]->GetComponent<Voxel>() : nullptr;
        Blocks[i] = definition;
        if (definition) definition->Init();
    }
}

void Engine::DecideWorldSizeAndTerrain() {
    if (Global::loadType == Global::LoadType::Existed && storesWorld()) {
        LoadTerrainType();
        return;
    }
    m_currentWorldSize = NewWorldSize();
}

// With DefaultWorldSize 512 the start value is 128; index 2 doubles it twice to 512.
int32_t Engine::NewWorldSize() {
    // Doubling saturates so a huge size index cannot overflow.
    int64_t size = DefaultWorldSize / 4;
    // The 64-bit value goes at most one doubling beyond the 32-bit limit. From 128, index 24
    // reaches 2147483648, which is then cut to 2147483647.
    for (int i = 0; i < Global::WorldSizeIndex && std::llabs(size) <= std::numeric_limits<int32_t>::max(); ++i) size *= 2;
    if (size > std::numeric_limits<int32_t>::max()) size = std::numeric_limits<int32_t>::max();
    if (size < std::numeric_limits<int32_t>::min()) size = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(size);
}

// A foreign name on the layer earns a warning, but the layer is taken all the same. The loop pairs
// it with layers 0 to 30, itself included, so the copies also ignore one another.
void Engine::ReserveNoCollideLayer() {
    const std::string& name = Layers::LayerToName(NoCollideLayer);
    if (!name.empty() && name != NoCollideLayerName)
        Log::Warning("Layer 26 is reserved. It's automatically set to ignore collision with all layers.");
    for (int layer = 0; layer <= 30; ++layer) Layers::IgnoreCollision(layer, NoCollideLayer, true);
}

// Logs every configuration problem. False when the world cannot run with these settings.
bool Engine::CheckConfiguration() {
    if (Blocks.empty()) {
        Log::Error("The blocks array is empty!");
        return false;
    }
    if (lBlocks.empty() || !lBlocks[0]) {
        Log::Error("The empty block's template (id 0) cannot be found!");
    } else if (!Blocks[0]) {
        Log::Error("Voxel id 0 does not have the Voxel component attached!");
    }
    // Checking continues after usable is cleared, so one start can list several mistakes. A
    // negative spawn distance or height range is replaced by 0 in the statics, and material index
    // errors are logged without changing the result.
    bool usable = true;
    if (ChunkSideLength < 1) {
        Log::Error("Chunk side length must be greater than 0!");
        usable = false;
    }
    if (ChunkSpawnDistance < 1) {
        ChunkSpawnDistance = 0;
        Log::Warning("Chunk spawn distance is 0. No chunks will spawn!");
    }
    if (HeightRange < 0) {
        HeightRange = 0;
        Log::Warning("Chunk height range can't be a negative number! Setting chunk height range to 0.");
    }
    GameObject* chunkTemplate = ChunkManagerInstance ? ChunkManagerInstance->ChunkObject.get() : nullptr;
    MeshRenderer* renderer = chunkTemplate ? chunkTemplate->GetComponent<MeshRenderer>() : nullptr;
    if (renderer) {
        // Valid indices run from 0 to materials - 1: with 3 materials, 2 passes and 3 is reported.
        const int32_t materials = static_cast<int32_t>(renderer->materials.size());
        for (size_t i = 0; i < Blocks.size(); ++i) {
            if (!Blocks[i]) continue;
            const int32_t submesh = Blocks[i]->VSubmeshIndex;
            const std::string id = std::to_string(i);
            if (submesh < 0)
                Log::Error("Voxel " + id + " has a material index lower than 0! Material index must be 0 or greater.");
            if (submesh > materials - 1)
                Log::Error("Voxel " + id + " has a material index of " + std::to_string(submesh) +
                           ", but the chunk template has only " + std::to_string(materials) +
                           " materials! Use a lower material index or add more materials to the chunk template.");
        }
    }
    // 38 cubed is 54872, below 0xD800 (55296), so one run can cover a whole chunk; 39 cubed is
    // 59319 and would not fit.
    if (ChunkSideLength > MaxChunkSideLength) {
        Log::Error("Chunk side length must be " + std::to_string(MaxChunkSideLength) +
                   " or less! Longer runs of voxels cannot be saved.");
        usable = false;
    }
    if (TargetFPS < 1) {
        Log::Error("Target FPS must be greater than 0! The chunk work budget per frame is 1 / Target FPS.");
        usable = false;
    }
    if (MaxChunkSaves < 1) {
        Log::Error("Max chunk saves must be greater than 0! Chunks flagged for removal would never go.");
        usable = false;
    }
    return usable;
}

// Mesh workers come through here too, so it reads Blocks without changing it. The placeholder
// becomes 0 before the range test, which would otherwise report an unloaded voxel as an invalid
// id. Callers must handle null, returned for an id past the end or a slot without a definition.
Voxel* Engine::LookUpBlock(uint16_t voxelId) {
    if (voxelId == CustomVoxelData::PlaceholderId) voxelId = 0;
    if (voxelId >= Blocks.size()) {
        Log::Error("Invalid voxel id: " + BlockIdText(voxelId));
        return nullptr;
    }
    Voxel* definition = Blocks[voxelId].get();
    if (!definition) Log::Error("Voxel id " + BlockIdText(voxelId) + " does not have the Voxel component attached!");
    return definition;
}

Voxel* Engine::GetVoxelType(uint16_t voxelId) { return LookUpBlock(voxelId); }

Voxel* Engine::GetCustomVoxelType(uint16_t voxelId) { return LookUpBlock(voxelId); }

// Falls back from the block's own object to block 0's, then to the first raw template, which
// serves even without a Voxel component. The result can still be null.
GameObject* Engine::GetVoxelTemplate(uint16_t voxelId) {
    if (Voxel* definition = LookUpBlock(voxelId)) return &definition->gameObject();
    if (!Blocks.empty() && Blocks[0]) return &Blocks[0]->gameObject();
    if (EngineInstance && !EngineInstance->lBlocks.empty()) return EngineInstance->lBlocks[0].get();
    return nullptr;
}

Index Engine::PositionToChunkIndex(glm::vec3 position) {
    // This can run with a side length that CheckConfiguration rejects; a side of 1 then avoids
    // dividing by zero.
    const int32_t side = ChunkSideLength > 0 ? ChunkSideLength : 1;
    return Index(RoundToInt(position.x / ChunkScale.x) / side, RoundToInt(position.y / ChunkScale.y) / side,
                 RoundToInt(position.z / ChunkScale.z) / side);
}

GameObject* Engine::PositionToChunk(glm::vec3 position) { return ChunkManager::GetChunk(PositionToChunkIndex(position)); }

std::optional<VoxelInfo> Engine::PositionToVoxelInfo(glm::vec3 position) {
    GameObject* chunkObject = PositionToChunk(position);
    Chunk* chunk = chunkObject ? chunkObject->GetComponent<Chunk>() : nullptr;
    if (!chunk) return std::nullopt;
    return VoxelInfo(chunk->PositionToVoxelIndex(position), Ref<Chunk>(chunk));
}

glm::vec3 Engine::VoxelInfoToPosition(const VoxelInfo& voxelInfo) {
    if (Chunk* chunk = voxelInfo.chunk.get()) return chunk->VoxelIndexToPosition(voxelInfo.index);
    return voxelInfo.index.ToVector3();
}

Index Engine::VectorToIndex(glm::vec3 vector) { return Index(vector); }

Direction Engine::GetDirectionByVoxelDir(uint16_t dir) {
    switch (dir) {
        case 0: return Direction::back;
        case 1: return Direction::forward;
        case 2: return Direction::right;
        case 3: return Direction::left;
        default: return Direction::forward;
    }
}

Direction Engine::MeshRotationToDirection(MeshRotation rot) {
    switch (rot) {
        case MeshRotation::back: return Direction::back;
        case MeshRotation::left: return Direction::left;
        case MeshRotation::right: return Direction::right;
        default: return Direction::forward;
    }
}

glm::vec3 Engine::GetRotatioAngle(int32_t rot) {
    switch (rot) {
        case static_cast<int32_t>(MeshRotation::back): return {0.0f, 180.0f, 0.0f};
        case static_cast<int32_t>(MeshRotation::left): return {0.0f, 270.0f, 0.0f};
        case static_cast<int32_t>(MeshRotation::right): return {0.0f, 90.0f, 0.0f};
        default: return {0.0f, 0.0f, 0.0f};
    }
}

std::optional<VoxelInfo> Engine::VoxelRaycast(glm::vec3 origin, glm::vec3 direction, float range,
                                              bool ignoreTransparent) {
    Engine* engine = EngineInstance.get();
    if (!engine) return std::nullopt;
    if (++engine->m_rayCastCallCount > MaxRaycastQueries) return std::nullopt;

    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, range, VoxelRaycastMask()) || !hit.collider) return std::nullopt;
    Chunk* chunk = ChunkOfCollider(*hit.collider);
    if (!chunk) return std::nullopt;
    // The hit point lies on the face two voxels share, and the normal settles which is meant.
    // Passing false gives the block behind the struck face; passing true, at the end, gives the
    // voxel in front.
    const Index hitVoxel = chunk->PositionToVoxelIndex(hit.point, hit.normal, false);
    Voxel* definition = GetVoxelType(chunk->GetVoxel(hitVoxel).data);
    if (!definition) return std::nullopt;

    // The hooks may be unset, so they are tested before being called. While water is sought, a hit
    // on another block ends the search, even on a block that rays otherwise pass through.
    if (heldBlockSeeksWater && heldBlockSeeksWater()) {
        if (!isWaterBlock || !isWaterBlock(chunk->GetVoxel(hitVoxel).data)) return std::nullopt;
    } else if (definition->VIgnorRay) {
        // The next query starts at the hit point, so the distance covered comes off the range. At
        // least 0.25 is taken: with 5 left, a hit at 0.1 leaves 4.75 and a hit at 2 leaves 3.
        return VoxelRaycast(hit.point, direction, range - std::max(hit.distance, 0.25f), false);
    }
    if (ignoreTransparent && definition->VTransparency != Transparency::solid)
        return VoxelRaycast(hit.point, direction, range - hit.distance, true);
    return VoxelInfo(hitVoxel, chunk->PositionToVoxelIndex(hit.point, hit.normal, true), Ref<Chunk>(chunk));
}

}  // namespace Cubrix
