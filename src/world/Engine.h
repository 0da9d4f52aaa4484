#pragma once
// The root component of the voxel world. Content sets `settings`; start-up copies them into the
// process-wide statics that every other part reads (Engine::ChunkSideLength, ...), builds the block
// registry, derives the world size and checks the configuration. The spawn distance then follows
// the player's view-distance setting.
//
// Start-up runs in Awake. Build the engine object inactive, add Engine, ChunkManager and
// ChunkDataFiles, set their fields, then activate it (a live object's AddComponent wakes at once).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "state/SettingNotice.h"
#include "world/EngineSettings.h"
#include "world/Index.h"
#include "world/VoxelEnums.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

class BannerInfo;
class Chunk;
class ChunkManager;
class GameObject;
class Voxel;

class Engine : public Component {
public:
    // Layer whose objects collide with nothing (the chunks' no-collide collider copies).
    static constexpr int NoCollideLayer = 26;
    static constexpr const char* NoCollideLayerName = "CubrixNoCollide";

    // Scene-set settings, copied into the statics below at start-up.
    EngineSettings settings;

    static inline int32_t ChunkSideLength = EngineSettings{}.chunkSideLength;
    static inline int32_t SquaredSideLength = ChunkSideLength * ChunkSideLength;
    static inline int32_t ChunkSpawnDistance = EngineSettings{}.chunkSpawnDistance;
    static inline float HeightRange = EngineSettings{}.heightRange;
    static inline int32_t ChunkDespawnDistance = EngineSettings{}.chunkDespawnDistance;
    static inline int32_t DefaultWorldSize = EngineSettings{}.defaultWorldSize;
    static inline int32_t TargetFPS = EngineSettings{}.targetFPS;
    static inline int32_t MaxChunkSaves = EngineSettings{}.maxChunkSaves;
    static inline bool GenerateColliders = EngineSettings{}.generateColliders;
    static inline bool SendCameraLookEvents = EngineSettings{}.sendCameraLookEvents;
    static inline bool SendCursorEvents = EngineSettings{}.sendCursorEvents;
    static inline bool SaveVoxelData = EngineSettings{}.saveVoxelData;
    static inline bool GenerateMeshes = EngineSettings{}.generateMeshes;
    static inline float SeaLevel = EngineSettings{}.seaLevel;
    static inline int32_t lowLimit = EngineSettings{}.lowLimit;
    static inline int32_t highLimit = EngineSettings{}.highLimit;

    static inline int32_t WorldSeed = 0;  // 0: not obtained yet for the open world
    // Entry i defines block id i. Built at start-up and left unchanged until the next game scene.
    static inline std::vector<Ref<Voxel>> Blocks;
    static inline Ref<Engine> EngineInstance;
    static inline Ref<ChunkManager> ChunkManagerInstance;
    static inline glm::vec3 ChunkScale{1.0f};
    static inline bool Initialized = false;
    static inline int32_t TerrainType = 0;  // 0 noise terrain, 1 flat terrain
    static inline int32_t m_currentWorldSize = 0;

    std::vector<Ref<GameObject>> lBlocks;  // block templates in id order
    std::vector<uint16_t> m_sourceTopWaters, m_sourceBottomWaters, m_middleWaters, m_endWaters;
    int32_t m_rayCastCallCount = 0;
    Ref<BannerInfo> m_bannerInfo;
    Ref<GameObject> pf_Coin;
    std::vector<VoxelInfo> updateWaterVoxels;
    float waterLastUpdateTime = 0.0f;
    float waterUpdateDelay = 0.02f;
    bool applicationIsPaused = false;

    void Awake() override;
    // Mesh workers read the block registry; they finish before the block templates go with the scene.
    void OnDestroy() override;
    void Update() override;  // runs the water batch and the autosave when they are due

    // Water update queue: EngineWaterUpdates.cpp. Requests reach the queue one frame later.
    static void AddAdjacentWatersToUpdate(Chunk& chunk, const Index& voxelIndex);
    static void RequestWaterUpdate(const VoxelInfo& voxelInfo);  // starts IEAddWaterVoxelToUpdate
    Routine IEAddWaterVoxelToUpdate(VoxelInfo voxelInfo);
    void AddWaterVoxelToUpdate(const VoxelInfo& voxelInfo);
    void UpdateWaters();

    // Sets the spawn radius and its scene-set value together, as the view-distance setting does.
    static void ApplyChunkSpawnDistance(int32_t distance);

    static int32_t NewWorldSize();  // (DefaultWorldSize / 4) x 2^Global::WorldSizeIndex
    // Half the side of the playable square: |x| and |z| of world positions stay within it.
    static int32_t lengthLimit() { return m_currentWorldSize / 4; }

    // Block lookups; 65535 (the placeholder id) reads as 0.
    static Voxel* GetVoxelType(uint16_t voxelId);
    static Voxel* GetCustomVoxelType(uint16_t voxelId);  // the form mesh workers call
    static GameObject* GetVoxelTemplate(uint16_t voxelId);  // block 0's template on failure

    // Coordinates.
    static Index PositionToChunkIndex(glm::vec3 position);
    static GameObject* PositionToChunk(glm::vec3 position);
    static std::optional<VoxelInfo> PositionToVoxelInfo(glm::vec3 position);
    static glm::vec3 VoxelInfoToPosition(const VoxelInfo& voxelInfo);
    static Index VectorToIndex(glm::vec3 vector);
    static Direction GetDirectionByVoxelDir(uint16_t dir);
    static Direction MeshRotationToDirection(MeshRotation rot);
    static glm::vec3 GetRotatioAngle(int32_t rot);

    // The voxel the ray hits (index) and the empty voxel in front of the hit face (adjacentIndex).
    // While the held block goes only into water, the ray stops at water blocks and nothing else.
    static std::optional<VoxelInfo> VoxelRaycast(glm::vec3 origin, glm::vec3 direction, float range,
                                                 bool ignoreTransparent);

    // Set by the inventory (an upper layer) when it wakes; unset, the ray treats every block alike.
    static inline std::function<bool()> heldBlockSeeksWater;
    static inline std::function<bool(uint16_t voxelId)> isWaterBlock;

    // World files (seed, terrain type and size, banner texts) and saving: EngineWorldFiles.cpp.
    static void SaveWorld();
    static void SaveWorldInstant();
    static void GetSeed();
    // Says whether the world is on disk: "saved" only when every file was written.
    static void ReportSave(bool written);
    // The two savers return false when their file could not be written.
    bool SaveTerrainType();
    void LoadTerrainType();
    bool SaveBannerInfo();
    void LoadBannerInfo();
    // Temporary files of saves that were cut short would otherwise stay in the world folder for ever.
    static void RemoveLeftoverTemporaryFiles();
    // Autosave: every AutosaveInterval seconds of play, or sooner (but not within
    // AutosaveMinimumGap seconds) once AutosaveChanges voxels have changed. It runs as a routine
    // whose region files are written by a worker, so no frame carries the whole save.
    static inline float AutosaveInterval = 180.0f;
    static inline float AutosaveMinimumGap = 30.0f;
    static inline int32_t AutosaveChanges = 2000;
    static inline int32_t VoxelChangesSinceSave = 0;
    float secondsSinceSave = 0.0f;
    bool autosaving = false;
    void UpdateAutosave();
    Routine IE_Autosave();
    void OnApplicationPause(bool paused) override;  // saves the world when paused
    void OnApplicationQuit() override;              // saves unless a pause already did
    // Only an engine with chunk files touches a world folder; a world only to look at, like the
    // start menu's, leaves every folder as it is.
    bool storesWorld() const;

private:
    static Voxel* LookUpBlock(uint16_t voxelId);
    void BuildBlockRegistry();
    void DecideWorldSizeAndTerrain();
    void ReserveNoCollideLayer();
    bool CheckConfiguration();

    SettingSubscription m_viewDistanceNotice;
};

}  // namespace Cubrix
