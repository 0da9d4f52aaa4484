#pragma once
// The values the game scene gives its engine, player, creatures and sky. Tuned for a phone:
// a short view distance that still shows a horizon, worlds big enough to explore on foot,
// and heights that fit the terrain (hills up to about 38) and the birds' band (55 to 80).

#include <glm/vec4.hpp>

#include "world/EngineSettings.h"

namespace Cubrix::SceneSettings {

// A clear midday sky; fog of the same colour hides chunks appearing at the view's edge.
inline constexpr glm::vec4 SkyColor{0.53f, 0.74f, 0.94f, 1.0f};

// The engine's values. The spawn radius holds until the HUD replaces it with 2q + 4 from the
// view-distance setting. World sizes 1024, 2048 and 4096 for the three menu choices: 512, 1024 and
// 2048 voxels across, all below 55,296 so the size fits one text code unit in the world file.
// Noise heights run from about 8 to 30: a sea at 14 makes lakes, coasts and islands. Bedrock starts
// 16 below zero and the player may dive to 21 below; building is allowed up to 96, above the
// birds' band, so towers can reach the birds.
inline constexpr EngineSettings EngineValues{
    .chunkSideLength = 16,
    .chunkSpawnDistance = 4,
    .heightRange = 3.0f,  // +-48 voxels around the player covers sea bed to tree tops
    .chunkDespawnDistance = 8,
    .defaultWorldSize = 4096,
    .targetFPS = 60,
    .maxChunkSaves = 4,
    .generateColliders = true,
    .sendCameraLookEvents = true,
    .sendCursorEvents = false,
    .saveVoxelData = true,
    .generateMeshes = true,
    .seaLevel = 14.0f,
    .lowLimit = -16,
    .highLimit = 96,
};

// Terrain generator on the chunk template.
inline constexpr float MajorHeight = 38.0f;
inline constexpr float MinorHeight = 5.2f;

// Player.
inline constexpr float forwardSpeed = 4.0f;
inline constexpr float backwardSpeed = 2.5f;
inline constexpr float sidestepSpeed = 3.0f;
inline constexpr float FlyingSpeed = 2.0f;
inline constexpr float jumpSpeed = 15.0f;  // the whole gravity joins every move, so 15 lifts the player about 1.4 blocks
inline constexpr float inAirMultiplier = 0.25f;

// Creatures.
inline constexpr float animalMoveSpeed = 1.2f;
inline constexpr float animalStopDistance = 30.0f;
inline constexpr float birdFlyingSpeed = 2.5f;
inline constexpr float birdCruiseLow = 55.0f;
inline constexpr float birdCruiseHigh = 80.0f;
inline constexpr float fishMoveSpeed = 1.0f;
inline constexpr float fishStopDistance = 20.0f;

// Day and night: a 20-minute day, long enough to build in daylight, short enough to see nights.
inline constexpr float secondsInFullDay = 1200.0f;
inline constexpr float startTimeOfDay = 0.3f;

// Dynamite fuse in seconds.
inline constexpr float dynamiteFuse = 3.0f;

}  // namespace Cubrix::SceneSettings
