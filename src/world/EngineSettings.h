#pragma once
// The engine's scene-set values, declared once with the engine's own defaults. A scene gives the
// engine a whole set before it wakes; start-up copies it into the statics every part reads.

#include <cstdint>

namespace Cubrix {

struct EngineSettings {
    int32_t chunkSideLength = 16;
    int32_t chunkSpawnDistance = 8;
    float heightRange = 3.0f;
    int32_t chunkDespawnDistance = 10;
    int32_t defaultWorldSize = 512;
    int32_t targetFPS = 60;
    int32_t maxChunkSaves = 2;
    bool generateColliders = true;
    bool sendCameraLookEvents = true;
    bool sendCursorEvents = false;
    bool saveVoxelData = true;
    bool generateMeshes = true;
    float seaLevel = 2.0f;
    int32_t lowLimit = -40;
    int32_t highLimit = 80;
};

}  // namespace Cubrix
