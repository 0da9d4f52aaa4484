/*
 * Checks what a started engine leaves behind: statics copied from its settings, messages about bad
 * ones, layer collisions, the block registry and the coordinate tables. The start-up tests build a
 * WorldTestScene whose setup hook changes settings, blocks or globals before the engine checks
 * them, then read Engine's statics. Those statics are shared by the whole process, so a test that
 * depends on them builds its own scene first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WorldTestScene.h"
#include "platform/app/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

using namespace Cubrix;
using namespace Cubrix::Testing;

TEST(EngineStartUp, WorldSizeFollowsTheDefaultSizeAndTheSizeIndex) {
    struct Case {
        int defaultSize, sizeIndex, worldSize, lengthLimit;
    };
    // The default size is divided by 4 before it is doubled once per index step: 10 / 4 is 2, and
    // index 1 makes it 4, where doubling first would give 5. An index of -3 works like 0, and 40
    // gives the largest int instead of overflowing. The length limit is a quarter of the world
    // size, rounded down: 2147483647 / 4 is 536870911.
    const Case cases[] = {
        {512, 0, 128, 32}, {512, 1, 256, 64}, {512, 2, 512, 128}, {10, 1, 4, 1}, {512, -3, 128, 32},
        {512, 40, 2147483647, 536870911},
    };
    for (const auto& c : cases) {
        Global::WorldSizeIndex = c.sizeIndex;
        WorldTestScene scene({.setup = [&](WorldTestScene::Setup& s) {
            s.engine.settings.defaultWorldSize = c.defaultSize;
            Global::WorldSizeIndex = c.sizeIndex;
        }});
        EXPECT_EQ(Engine::m_currentWorldSize, c.worldSize) << c.defaultSize << " " << c.sizeIndex;
        EXPECT_EQ(Engine::lengthLimit(), c.lengthLimit);
    }
}

TEST(EngineStartUp, SettingsAreMirroredIntoTheStatics) {
    WorldTestScene scene({.sideLength = 8, .setup = [](WorldTestScene::Setup& s) {
                              s.engine.settings.chunkSpawnDistance = 5;
                              s.engine.settings.heightRange = 2.5f;
                              s.engine.settings.targetFPS = 45;
                              s.engine.settings.maxChunkSaves = 3;
                              s.engine.settings.seaLevel = 7.5f;
                              s.engine.settings.lowLimit = -12;
                              s.engine.settings.highLimit = 90;
                              s.engine.settings.generateColliders = false;
                          }});
    EXPECT_TRUE(Engine::Initialized);
    EXPECT_EQ(Engine::ChunkSideLength, 8);
    EXPECT_EQ(Engine::SquaredSideLength, 64);
    EXPECT_EQ(Engine::ChunkSpawnDistance, 5);
    EXPECT_EQ(Engine::HeightRange, 2.5f);
    EXPECT_EQ(Engine::TargetFPS, 45);
    EXPECT_EQ(Engine::MaxChunkSaves, 3);
    EXPECT_EQ(Engine::SeaLevel, 7.5f);
    EXPECT_EQ(Engine::lowLimit, -12);
    EXPECT_EQ(Engine::highLimit, 90);
    EXPECT_FALSE(Engine::GenerateColliders);
    EXPECT_EQ(Engine::EngineInstance.get(), scene.engine);
    EXPECT_EQ(Engine::ChunkManagerInstance.get(), scene.manager);
    // The application runs at 30 although the setting is 45, so the mirrored TargetFPS is not the
    // rate in force.
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST(EngineStartUp, ConfigurationProblemsAreReported) {
    struct Case {
        const char* name;
        std::function<void(WorldTestScene::Setup&)> configure;
        LogLevel level;
        const char* message;  // empty: no error or warning expected
        // An error doesn't always stop start-up: an empty block list, a bad side length, target
        // FPS 0 or no chunk saves do, while problems of a single block are logged and start-up
        // goes on.
        bool initialized;
    };
    using Setup = WorldTestScene::Setup;
    // Limits are tested from both sides. Side length 38 passes and 39 is refused: 39 * 39 * 39 is
    // 59319, above 0xD800 (55296), so a run count in a chunk's text could fall on a UTF-16
    // surrogate. With 3 materials the valid indexes are 0 to 2.
    const Case cases[] = {
        {"good", [](Setup&) {}, LogLevel::Error, "", true},
        {"no blocks", [](Setup& s) { s.engine.lBlocks.clear(); }, LogLevel::Error, "The blocks array is empty!", false},
        {"air without definition", [](Setup& s) { s.engine.lBlocks[0] = &GameObject::CreateTemplate("Bare"); },
         LogLevel::Error, "Voxel id 0 does not have the Voxel component attached!", true},
        {"air template missing", [](Setup& s) { s.engine.lBlocks[0] = nullptr; }, LogLevel::Error,
         "The empty block's template (id 0) cannot be found!", true},
        {"side length 0", [](Setup& s) { s.engine.settings.chunkSideLength = 0; }, LogLevel::Error,
         "Chunk side length must be greater than 0!", false},
        {"side length 39", [](Setup& s) { s.engine.settings.chunkSideLength = 39; }, LogLevel::Error,
         "Chunk side length must be 38 or less!", false},
        {"side length 38", [](Setup& s) { s.engine.settings.chunkSideLength = 38; }, LogLevel::Error, "", true},
        {"target fps 0", [](Setup& s) { s.engine.settings.targetFPS = 0; }, LogLevel::Error, "Target FPS must be greater than 0!",
         false},
        {"no chunk saves", [](Setup& s) { s.engine.settings.maxChunkSaves = 0; }, LogLevel::Error,
         "Max chunk saves must be greater than 0!", false},
        {"spawn distance -3", [](Setup& s) { s.engine.settings.chunkSpawnDistance = -3; }, LogLevel::Warning,
         "Chunk spawn distance is 0. No chunks will spawn!", true},
        {"height range -1.5", [](Setup& s) { s.engine.settings.heightRange = -1.5f; }, LogLevel::Warning,
         "Chunk height range can't be a negative number! Setting chunk height range to 0.", true},
        {"material index 3 of 3", [](Setup& s) { s.Block(2).VSubmeshIndex = 3; }, LogLevel::Error,
         "Voxel 2 has a material index of 3, but the chunk template has only 3 materials!", true},
        {"material index 2 of 3", [](Setup& s) { s.Block(2).VSubmeshIndex = 2; }, LogLevel::Error, "", true},
        {"material index -1", [](Setup& s) { s.Block(1).VSubmeshIndex = -1; }, LogLevel::Error,
         "Voxel 1 has a material index lower than 0! Material index must be 0 or greater.", true},
    };
    for (const auto& c : cases) {
        // Created before the scene, because the messages are logged while the scene is built.
        LogCapture log;
        WorldTestScene scene({.materials = 3, .setup = c.configure});
        const std::string expected = c.message;
        if (expected.empty()) {
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << c.name;
        } else {
            bool found = false;
            // Matches by prefix and at one level, so text added after the message, or other
            // messages beside it, don't fail the case.
            for (const std::string& line : log.texts(c.level)) found = found || line.starts_with(expected);
            EXPECT_TRUE(found) << c.name;
        }
        EXPECT_EQ(Engine::Initialized, c.initialized) << c.name;
    }
    // The table checks only the messages; this scene shows that both negative values also become 0
    // in the statics.
    WorldTestScene clamped({.setup = [](Setup& s) {
        s.engine.settings.chunkSpawnDistance = -3;
        s.engine.settings.heightRange = -1.5f;
    }});
    EXPECT_EQ(Engine::ChunkSpawnDistance, 0);
    EXPECT_EQ(Engine::HeightRange, 0.0f);
}

TEST(EngineStartUp, LayerTwentySixIgnoresEveryLayerAndWarnsWhenNamedOtherwise) {
    struct Case {
        const char* name;
        bool warns;
    };
    const Case cases[] = {{"", false}, {"CubrixNoCollide", false}, {"Water", true}};
    for (const auto& c : cases) {
        LogCapture log;
        WorldTestScene scene({.setup = [&](WorldTestScene::Setup&) { Layers::SetName(26, c.name); }});
        EXPECT_EQ(log.Contains("Layer 26 is reserved. It's automatically set to ignore collision with all layers."),
                  c.warns)
            << c.name;
        for (int layer = 0; layer <= 30; ++layer) EXPECT_TRUE(Layers::GetIgnoreCollision(layer, 26)) << layer;
        // A pair without layer 26 still collides, so the loop above can't pass merely because
        // collision is off everywhere.
        EXPECT_FALSE(Layers::GetIgnoreCollision(0, 1));
    }
}

TEST(BlockRegistry, LookupsReadThePlaceholderAsAirAndReportBadIds) {
    WorldTestScene scene({.blockCount = 200, .setup = {}});
    // Emptied after start-up to show that the lookups use Engine::Blocks, filled by then, and not
    // the engine's own list.
    scene.engine->lBlocks.clear();
    {
        LogCapture log;
        // 65535 reads as block 0 without a message, although the last id is 199.
        EXPECT_EQ(Engine::GetVoxelType(65535), Engine::Blocks[0].get());
        EXPECT_EQ(Engine::GetVoxelType(7), Engine::Blocks[7].get());
        EXPECT_EQ(log.lines().size(), 0u);
    }
    LogCapture log;
    // 200 blocks make 199 the last id, so 200 is the first bad one. The two type lookups return
    // null, but the template lookup falls back to block 0's template. Each of the three logs once.
    EXPECT_EQ(Engine::GetVoxelType(200), nullptr);
    EXPECT_EQ(Engine::GetCustomVoxelType(200), nullptr);
    EXPECT_EQ(Engine::GetVoxelTemplate(200), scene.blocks[0]);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>(3, "Invalid voxel id: 200"));

    log.Clear();
    // An id in range whose entry is null is a separate case: the type is null, the template is
    // again block 0's, and the message names the missing component instead of an invalid id.
    Engine::Blocks[5] = nullptr;
    EXPECT_EQ(Engine::GetVoxelType(5), nullptr);
    EXPECT_EQ(Engine::GetVoxelTemplate(5), scene.blocks[0]);
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>(2, "Voxel id 5 does not have the Voxel component attached!"));
}

TEST(BlockRegistry, InitCachesTheBlockMeshGeometry) {
    Voxel plain;
    plain.Init();
    EXPECT_TRUE(plain.VertexPos().empty());
    Voxel shaped;
    shaped.VMesh = std::make_shared<Mesh>();
    shaped.VMesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    shaped.VMesh->uv = {{0, 0}, {1, 0}, {0, 1}};
    shaped.VMesh->SetSubMeshCount(1);
    shaped.VMesh->SetTriangles({0, 2, 1}, 0);
    // Called once the mesh is complete, since the accessors below return the geometry as it stood
    // at Init.
    shaped.Init();
    EXPECT_EQ(shaped.VertexPos(), shaped.VMesh->vertices);
    EXPECT_EQ(shaped.UV(), shaped.VMesh->uv);
    EXPECT_EQ(shaped.Triangles(), (std::vector<int32_t>{0, 2, 1}));
}

TEST(EngineCoordinates, PositionToChunkIndexRoundsThenTruncates) {
    WorldTestScene scene;
    struct Case {
        glm::vec3 position;
        Index expected;
    };
    // The expected values fit a side length of 16. The position is rounded first, so 15.5 becomes
    // 16 and lands in chunk 1. The division then drops the fraction towards zero instead of
    // rounding down: -8 / 16 is -0.5 and gives chunk 0, not -1, so chunk 0 takes in positions on
    // both sides of the origin.
    const Case cases[] = {
        {{17.4f, 0, -3}, {1, 0, 0}},   {{-16.2f, 0, 0}, {-1, 0, 0}}, {{-8, 0, 0}, {0, 0, 0}},
        {{15.5f, 0, 0}, {1, 0, 0}},    {{14.5f, 0, 0}, {0, 0, 0}},   {{0, 31.9f, -32.4f}, {0, 2, -2}},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::PositionToChunkIndex(c.position), c.expected) << c.position.x;
}

TEST(EngineCoordinates, DirectionAndRotationTables) {
    // Values outside the table, such as 7, fall back to forward, not to the entry for 0, which is
    // back.
    const std::pair<int, Direction> byDir[] = {{0, Direction::back}, {1, Direction::forward}, {2, Direction::right},
                                               {3, Direction::left}, {7, Direction::forward}};
    for (auto [dir, expected] : byDir) EXPECT_EQ(Engine::GetDirectionByVoxelDir(static_cast<uint16_t>(dir)), expected);
    const std::pair<MeshRotation, Direction> byRotation[] = {{MeshRotation::none, Direction::forward},
                                                             {MeshRotation::back, Direction::back},
                                                             {MeshRotation::left, Direction::left},
                                                             {MeshRotation::right, Direction::right},
                                                             {static_cast<MeshRotation>(9), Direction::forward}};
    for (auto [rotation, expected] : byRotation) EXPECT_EQ(Engine::MeshRotationToDirection(rotation), expected);
    // Turns about the y axis in degrees. 2 is 270 and 3 is 90, so the angles don't rise with the
    // index; 4, outside the table, gives no turn.
    const std::pair<int, glm::vec3> angles[] = {
        {0, {0, 0, 0}}, {1, {0, 180, 0}}, {2, {0, 270, 0}}, {3, {0, 90, 0}}, {4, {0, 0, 0}}};
    for (auto [rotation, expected] : angles) EXPECT_EQ(Engine::GetRotatioAngle(rotation), expected);
}
