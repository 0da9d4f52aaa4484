#pragma once
// Fills a new chunk from the world seed and terrain type: 0 is hills from two layers of 2D noise
// with sea water, plants and trees; 1 is a flat world. Ground and water depend only on the seed,
// the terrain type and the world size; plants and trees use the shared random generator.

#include <cstdint>

#include "platform/core/Component.h"

namespace Cubrix {

class Chunk;

class TerrainGenerator : public Component {
public:
    float m_majorHeight = 38.0f;  // amplitude of the large-scale noise, in voxels
    float m_minorHeight = 5.2f;   // amplitude of the small-scale noise, in voxels
    Ref<Chunk> chunk;
    int32_t seed = 0;

    // Block ids the generator writes; the scene's block set gives them these roles.
    static constexpr uint16_t SurfaceBlock = 25;
    static constexpr uint16_t SeaFloorBlock = 167;
    static constexpr uint16_t GroundBlock = 16;
    static constexpr uint16_t DeepGroundBlock = 140;
    static constexpr uint16_t FlatPlant = 103;
    static constexpr uint16_t Grass = 79;
    static constexpr uint16_t Flower = 102;
    static constexpr uint16_t TrunkA = 7;
    static constexpr uint16_t TrunkB = 142;
    static constexpr uint16_t Leaves = 19;
    static constexpr int WaterLevelEntry = 5;  // entry of the engine's water lists used for the sea

    void InitializeGenerator();
    void GenerateVoxelData();
    bool TreeCanFit(int x, int y, int z) const;
    bool PlantCanFit(int y) const;
    void AddTree(int x, int y, int z);

private:
    void GenerateFlat(int sideLength, int baseY, float lengthLimit);
    void GenerateNoise(int sideLength, int baseY, float lengthLimit, uint16_t bottomWater, uint16_t topWater);
    // A plant or a tree, by chance, on the surface voxel at x, y, z (kept out of the per-voxel loop).
    void GrowOnSurface(int x, int y, int z, int sideLength);

    bool m_filledWithAir = false;  // the last generation knew the chunk to be all air
    bool m_wroteGround = false;    // the last generation wrote ground, which nothing after it clears
};

}  // namespace Cubrix
