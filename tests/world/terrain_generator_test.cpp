/*
 * Generates chunks through a test scene and compares their voxels with rules written out here:
 * fixed layers for the flat world, and recomputed noise heights for the other terrain type. Making
 * a chunk through the scene runs its generation, after which the tests read the voxels together
 * with the Empty and VoxelsDone flags. Plants and trees are not predicted voxel by voxel, so the
 * comparisons allow for them where they may stand. Placement limits and the shape of a tree are
 * checked by calling the generator directly.
 */
#include <gtest/gtest.h>

#include <set>

#include "PersistenceTestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

using namespace Cubrix;

namespace {

PersistenceSettings Flat(int sideLength) {
    PersistenceSettings settings;
    settings.terrainType = 1;
    settings.sideLength = sideLength;
    return settings;
}

// Ids whose presence the tests cannot predict. Ids 7 and 142 are counted as trunk and 19 as leaf
// in the tree test below.
bool IsPlantOrTree(uint16_t id) {
    static const std::set<uint16_t> ids = {79, 80, 81, 82, 102, 103, 7, 142, 19};
    return ids.contains(id);
}

}  // namespace

TEST(TerrainGenerator, FlatWorldLayers) {
    struct Case {
        int sideLength;
        int chunkY;
        std::vector<uint16_t> layers;  // expected id per layer y; 103 means "air or the flat plant"
    };
    const std::vector<Case> cases = {
        {16, 0, {16, 16, 16, 16, 16, 16, 16, 25, 103, 0, 0, 0, 0, 0, 0, 0}},
        {16, 1, std::vector<uint16_t>(16, 0)},
        {16, -1, std::vector<uint16_t>(16, 16)},
        // p.y runs -48 ... -33: below lowLimit (-40) the bottom block.
        {16, -3, {140, 140, 140, 140, 140, 140, 140, 140, 16, 16, 16, 16, 16, 16, 16, 16}},
        {4, 0, {16, 16, 25, 103}},
    };
    for (const auto& c : cases) {
        PersistenceTestScene scene(Flat(c.sideLength));
        Chunk& chunk = scene.MakeChunk({0, c.chunkY, 0});
        EXPECT_TRUE(chunk.VoxelsDone);
        for (int x = 0; x < c.sideLength; ++x)
            for (int y = 0; y < c.sideLength; ++y)
                for (int z = 0; z < c.sideLength; ++z) {
                    const uint16_t id = chunk.GetVoxelSimple(x, y, z).data;
                    const uint16_t expected = c.layers[y];
                    // The 103 in the table is a marker as well as an id: each column of this layer
                    // may hold the plant or stay air.
                    if (expected == 103) {
                        ASSERT_TRUE(id == 0 || id == 103) << c.sideLength << " y " << y << " got " << id;
                    } else {
                        ASSERT_EQ(id, expected) << "S " << c.sideLength << " chunk y " << c.chunkY << " layer " << y;
                    }
                }
        // Empty has to be true exactly when the whole chunk is air, here only for the chunk above
        // the ground.
        const bool allAir = c.layers == std::vector<uint16_t>(c.sideLength, 0);
        EXPECT_EQ(chunk.Empty, allAir) << c.chunkY;
    }
}

TEST(TerrainGenerator, ChunksOutsideTheWorldStayAir) {
    for (int terrainType : {0, 1}) {
        PersistenceSettings settings;
        settings.terrainType = terrainType;
        settings.worldSize = 128;  // lengthLimit 32: chunk x = 3 starts at 48
        PersistenceTestScene scene(settings);
        // Both chunks lie wholly beyond the limit: z = -4 covers about -64 to -49. The second also
        // lies below ground, where the flat world would otherwise be solid, so its air proves that
        // the limit is applied.
        for (const Index& index : {Index(3, 0, 0), Index(0, -1, -4)}) {
            Chunk& chunk = scene.MakeChunk(index);
            EXPECT_TRUE(chunk.Empty) << index.ToString();
            EXPECT_TRUE(chunk.VoxelsDone);
            for (const auto& voxel : chunk.customVoxelData()) ASSERT_EQ(voxel.data, 0);
        }
    }
}

TEST(TerrainGenerator, NoiseColumnsFollowTheHeightRules) {
    // Set before the scene exists, so that draws from Random repeat from run to run.
    Random::InitState(11);
    PersistenceTestScene scene;
    const std::set<uint16_t> water = {55, 65};
    // Whole columns too, whose chunks share the noise heights, up to chunks above the highest ground.
    for (const Index& index : {Index(0, 0, 0), Index(-1, -1, 2), Index(1, 1, 0), Index(1, -2, 0), Index(1, 0, 0),
                               Index(1, 2, 0), Index(1, 3, 0), Index(1, -1, 0), Index(-1, 2, 2), Index(-1, 0, 2)}) {
        Chunk& chunk = scene.MakeChunk(index);
        bool allAir = true;
        for (const auto& voxel : chunk.customVoxelData()) allAir = allAir && voxel.data == 0;
        EXPECT_EQ(chunk.Empty, allAir) << index.ToString();
        EXPECT_TRUE(chunk.VoxelsDone);
        // Read only after a chunk has been made: a freshly opened world has seed 0 until its first
        // chunk needs one.
        const float s = static_cast<float>(Engine::WorldSeed);
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) {
                const glm::vec3 column = chunk.VoxelIndexToPosition(x, 0, z);
                // Broad hills: the low frequency stretches the noise over about a hundred units,
                // and the factor makes them up to about 38 high. The minor noise below is finer
                // and lowers the ground by up to about 5.
                const float major = Mathf::PerlinNoise((column.x + s) * 0.01f, (column.z + s) * 0.01f) * 38.0f;
                const float minor = Mathf::PerlinNoise((column.x + s) * 0.085f, (column.z + s) * 0.085f) * 5.2f;
                for (int y = 0; y < 16; ++y) {
                    // Height counted in voxels from the chunk index, which the noise is compared
                    // with; py is the world position, which the sea and bottom limits use.
                    const float h = static_cast<float>(index.y * 16 + y);
                    const float py = chunk.VoxelIndexToPosition(x, y, z).y;
                    const uint16_t id = chunk.GetVoxelSimple(x, y, z).data;
                    // Covered means that the voxel above is ground too. With major 20 and minor 3,
                    // ground holds up to h = 16 and covered up to h = 15, so h = 16 is the
                    // surface. The comparison with h alone matters only where minor noise falls
                    // below zero.
                    const bool covered = major > h + 1 && major > minor + h + 1;
                    const bool ground = major > h && major > minor + h;
                    const bool seaZone = py >= Engine::lowLimit && py <= Engine::SeaLevel;
                    // Covered must be asked first, because every covered voxel also satisfies
                    // ground; the second branch is left with the top voxel alone.
                    if (covered) {
                        ASSERT_EQ(id, py < Engine::lowLimit ? 140 : 16) << x << "," << y << "," << z;
                    } else if (ground) {
                        ASSERT_EQ(id, seaZone ? 167 : 25) << x << "," << y << "," << z;
                    } else if (seaZone) {
                        // The topmost water layer, exactly at SeaLevel, has an id of its own.
                        ASSERT_EQ(id, py < Engine::SeaLevel ? 55 : 65) << x << "," << y << "," << z;
                    } else {
                        ASSERT_TRUE(id == 0 || IsPlantOrTree(id)) << x << "," << y << "," << z << " got " << id;
                    }
                }
            }
    }
}

TEST(TerrainGenerator, SameSeedGivesTheSameGroundAndWater) {
    PersistenceTestScene scene;
    std::vector<uint16_t> first;
    {
        Chunk& chunk = scene.MakeChunk({0, 0, 0});
        for (const auto& voxel : chunk.customVoxelData()) first.push_back(voxel.data);
        Destroy(&chunk.gameObject());
        // A step lets the destruction take effect before a chunk is made at the same index again.
        scene.runner.Step();
    }
    Chunk& again = scene.MakeChunk({0, 0, 0});
    for (size_t i = 0; i < first.size(); ++i) {
        const uint16_t id = again.customVoxelData()[i].data;
        // Skipped if either run has a plant or tree here, since the other run may have air in the
        // same place. Ground and water must match exactly.
        if (IsPlantOrTree(id) || IsPlantOrTree(first[i])) continue;
        ASSERT_EQ(id, first[i]) << i;
    }
}

TEST(TerrainGenerator, TreesAndPlantsOnlyWhereTheyFit) {
    PersistenceTestScene scene;
    Chunk& chunk = scene.MakeChunk({0, 0, 0});
    TerrainGenerator& generator = *chunk.GetComponent<TerrainGenerator>();
    struct Case {
        int x, y, z;
        bool fits;
    };
    // The crown reaches one voxel to each side of the trunk, so x and z must stay within 1 to 14;
    // at 0 or 15 leaves would leave the chunk. The highest base allowed is y = 10.
    const Case cases[] = {{1, 0, 1, true}, {14, 10, 14, true}, {0, 5, 5, false}, {5, 5, 15, false},
                          {15, 5, 5, false}, {5, 5, 0, false}, {5, 11, 5, false}};
    for (const auto& c : cases) EXPECT_EQ(generator.TreeCanFit(c.x, c.y, c.z), c.fits) << c.x << "," << c.y << "," << c.z;
    EXPECT_TRUE(generator.PlantCanFit(14));
    EXPECT_FALSE(generator.PlantCanFit(15));

    // Clears the generated terrain and its own trees, so that the counts below belong to the one
    // tree added next.
    for (auto& voxel : chunk.WritableVoxels()) voxel = CustomVoxelData(0, 0);
    generator.AddTree(5, 3, 5);
    int leaves = 0, trunk = 0;
    for (const auto& voxel : chunk.customVoxelData()) {
        leaves += voxel.data == 19;
        trunk += voxel.data == 7 || voxel.data == 142;
    }
    EXPECT_EQ(trunk, 4);
    EXPECT_EQ(leaves, 17);  // two rings of eight and the top leaf
    // The top leaf stands four above the base given to AddTree: 3 + 4 = 7.
    EXPECT_EQ(chunk.GetVoxelSimple(5, 7, 5).data, 19);
}

TEST(TerrainGenerator, MissingWaterListsStopGenerationWithAnError) {
    PersistenceTestScene scene;
    // Three entries, fewer than the six that generation asks for.
    scene.engine->m_sourceBottomWaters = {1, 2, 3};
    LogCapture log;
    Chunk& chunk = scene.MakeChunk({0, 0, 0});
    EXPECT_TRUE(log.Contains("water block lists need at least six entries"));
    EXPECT_TRUE(chunk.Empty);
    // Generation that stops on the error still marks the chunk as done, so the chunk ends up
    // finished and empty.
    EXPECT_TRUE(chunk.VoxelsDone);
}
