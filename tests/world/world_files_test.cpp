/*
 * Checks what a world keeps on disk beside its chunks: terrain type and size, the seed, and the
 * order and completeness of a save. The first tests call the pure encoders and parsers; the others
 * run the engine in a scene with a real world folder, damage or remove files, and look at the
 * resulting state, files and log. Much of that state is static in Engine, Global and
 * WorldSaveLinks, so tests set it to a telling value before they load. A recurring rule is that
 * damaged player data is kept, either set aside or left in place, while the engine falls back to a
 * usable value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PersistenceTestScene.h"
#include "platform/core/Log.h"
#include "world/RegionFile.h"
#include "world/WorldFiles.h"
#include "world/WorldSaveLinks.h"

using namespace Cubrix;

namespace {

// Replaces an existing file and creates missing folders, so a test can damage a file without
// preparing its path.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A well-formed region with 1000 empty slots. The world size tests need the file's name, which
// carries the region's coordinates.
std::string RegionFileBytes() { return RegionFile::EmptyFile(); }

}  // namespace

TEST(WorldFiles, WorldDataHoldsTwoUnits) {
    // Each number is one UTF-16 unit written as UTF-8: 1 is the byte 01, and 256, U+0100, becomes
    // C4 80.
    EXPECT_EQ(WorldFiles::EncodeWorldData(1, 256), "\x01\xC4\x80");
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> data;
    };
    // Only types 0 and 1 and a size above zero are accepted. An invalid byte decodes to U+FFFD,
    // which is no terrain type, and a four-byte character splits into two surrogates, neither of
    // which is a size. Texts with a NUL are built with an explicit length, as the literal would
    // otherwise end there.
    const std::vector<Case> cases = {
        {"type 1, size 256", "\x01\xC4\x80", std::pair{1, 256}},
        {"type 0, size 128", std::string("\0\xC2\x80", 3), std::pair{0, 128}},
        {"empty", "", std::nullopt},
        {"one unit", "\x01", std::nullopt},
        {"terrain type 2", "\x02\xC4\x80", std::nullopt},
        {"size 0", std::string("\x01\0", 2), std::nullopt},
        {"invalid UTF-8 type", "\xFF\xC4\x80", std::nullopt},
        {"size in a surrogate pair", std::string("\0\xF2\xA1\xA1\xA1", 5), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto data = WorldFiles::DecodeWorldData(c.bytes);
        ASSERT_EQ(data.has_value(), c.data.has_value()) << c.name;
        if (data) {
            EXPECT_EQ(data->terrainType, c.data->first) << c.name;
            EXPECT_EQ(data->worldSize, c.data->second) << c.name;
        }
    }
}

TEST(WorldFiles, SeedTexts) {
    struct Case {
        const char* text;
        std::optional<int32_t> seed;
    };
    // Space around the number and a sign are allowed, but the whole text must be one integer that
    // fits 32 bits. Zero is refused because a WorldSeed of 0 stands for "no seed yet".
    const Case cases[] = {
        {"4711", 4711}, {" 12\n", 12}, {"-5", -5}, {"+8", 8}, {"0", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {"12abc", std::nullopt}, {"99999999999", std::nullopt}, {"1.5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldFiles::ParseSeed(c.text), c.seed) << c.text;
    // The seed derived from unusable text has to be the same every time, or a world would change
    // its terrain between sessions. It is never 0, even for an empty text.
    for (const char* text : {"", "abc", "0", "\xFF\xFE"}) {
        const int32_t seed = WorldFiles::DerivedSeed(text);
        EXPECT_GE(seed, 1) << text;
        EXPECT_LE(seed, 65534) << text;
        EXPECT_EQ(WorldFiles::DerivedSeed(text), seed) << text;
    }
}

TEST(EngineWorldFiles, TerrainTypeAndSizeRoundTripAndDamagedFilesGiveDefaults) {
    PersistenceTestScene scene;
    Engine::TerrainType = 1;
    Engine::m_currentWorldSize = 256;
    scene.engine->SaveTerrainType();
    const auto path = scene.WorldFolder() / "WorldData.pix";
    EXPECT_EQ(ReadBytes(path), "\x01\xC4\x80");
    // A value that was not saved, so finding 1 afterwards shows that the file was really read.
    Engine::TerrainType = 7;
    scene.engine->LoadTerrainType();
    EXPECT_EQ(Engine::TerrainType, 1);
    EXPECT_EQ(Engine::m_currentWorldSize, 256);

    // Damaged: set aside under a new name each time, the size a new world gets (no region files).
    const std::string damagedFiles[] = {std::string(), std::string("\x05\xC4\x80"), std::string("\x01\0", 2)};
    const char* asideNames[] = {"WorldData.pix.damaged", "WorldData.pix.damaged-2", "WorldData.pix.damaged-3"};
    // Each round frees the original path and takes the next unused name, so a later damaged file
    // never overwrites one set aside earlier.
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path, damagedFiles[i]);
        LogCapture log;
        scene.engine->LoadTerrainType();
        EXPECT_EQ(Engine::TerrainType, 0);
        EXPECT_EQ(Engine::m_currentWorldSize, Engine::NewWorldSize());
        EXPECT_TRUE(log.Contains("WorldData.pix of world \"TestWorld\" is damaged; it was set aside as " +
                                 std::string(asideNames[i])));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(ReadBytes(scene.WorldFolder() / asideNames[i]), damagedFiles[i]);
    }
    // The file is now missing rather than damaged. Without saved regions that is the normal state
    // of a new world: the default size applies and no error is logged.
    LogCapture quiet;
    scene.engine->LoadTerrainType();
    EXPECT_EQ(Engine::TerrainType, 0);
    EXPECT_EQ(Engine::m_currentWorldSize, Engine::DefaultWorldSize);
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0);
}

TEST(EngineWorldFiles, ADamagedWorldDataKeepsTheSizeTheRegionFilesTell) {
    PersistenceTestScene scene;  // 16-voxel chunks; sizes 512 (new worlds), 1024 and 2048 (the largest)
    const auto folder = scene.WorldFolder();
    struct Case {
        std::vector<const char*> regions;
        int32_t size;
    };
    // The length limit is a quarter of the world size: 128, 256 and 512 for the three sizes. The
    // smallest size whose limit reaches the near edge of the farthest region is chosen. Region 1
    // starts at chunk 10, and 10 * 16 = 160 is more than 128 but less than 256, so 1024 is taken.
    // For region -3 the edge at 320 needs 512, so 2048.
    const Case cases[] = {
        {{}, 512},
        {{"0,0,0", "-1,-1,-1"}, 512},  // regions at the centre
        {{"1,0,0"}, 1024},             // its nearest edge is 160 units out: lengthLimit 256, not 128
        {{"0,0,-3"}, 2048},            // nearest edge 320 units out: lengthLimit 512
        {{"40,0,0"}, 2048},            // beyond every size (an old world flown out of): the largest
    };
    for (const Case& c : cases) {
        // Regions of the previous case would otherwise count towards this one's size.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* region : c.regions) WriteBytes(folder / (std::string(region) + ",.region"), RegionFileBytes());
        // A single unit: the size is absent, so the file counts as damaged.
        WriteBytes(folder / "WorldData.pix", "\x09");
        LogCapture log;
        scene.engine->LoadTerrainType();
        EXPECT_EQ(Engine::m_currentWorldSize, c.size) << c.regions.size();
    }
}

TEST(EngineWorldFiles, AMissingWorldDataBesideSavedRegionsTakesTheSizeTheyTell) {
    PersistenceTestScene scene;
    const auto folder = scene.WorldFolder();
    struct Case {
        std::vector<const char*> regions;
        int32_t size;
        bool logged;
    };
    // Without regions a missing file gives 2048, while a damaged one in the test above gives 512.
    // As soon as regions exist both follow the same rule, and the fallback is logged.
    const Case cases[] = {
        {{}, 2048, false},  // no world saved yet: the size of Engine::DefaultWorldSize
        {{"0,0,0"}, 512, true},
        {{"0,0,-3"}, 2048, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* region : c.regions) WriteBytes(folder / (std::string(region) + ",.region"), RegionFileBytes());
        LogCapture log;
        // A size that no case expects, so a load that leaves the old value in place is noticed.
        Engine::m_currentWorldSize = 4;
        scene.engine->LoadTerrainType();
        EXPECT_EQ(Engine::m_currentWorldSize, c.size) << c.regions.size();
        EXPECT_EQ(Engine::TerrainType, 0);
        // Compares the presence of the message with `logged`, so the case without regions also
        // fails if a message appears.
        EXPECT_EQ(log.Contains("WorldData.pix of world \"TestWorld\" is missing though its regions are saved. Using terrain "
                               "type 0 and the world size " + std::to_string(c.size)),
                  c.logged)
            << c.regions.size();
    }
}

TEST(EngineWorldFiles, SeedIsMadeOnceReadBackAndNeverHangsOnADamagedFile) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "seed";
    // Zero stands for "no seed yet", which makes GetSeed look for the file and, if there is none,
    // make a seed and write it as decimal text.
    Engine::WorldSeed = 0;
    Engine::GetSeed();
    ASSERT_NE(Engine::WorldSeed, 0);
    EXPECT_EQ(ReadBytes(path), std::to_string(Engine::WorldSeed));
    const int32_t made = Engine::WorldSeed;
    // Forgetting the seed forces the next call to take it from the file.
    Engine::WorldSeed = 0;
    Engine::GetSeed();
    EXPECT_EQ(Engine::WorldSeed, made);

    for (const char* damaged : {"0", "not a number", "", "99999999999", "-99999999999"}) {
        WriteBytes(path, damaged);
        Engine::WorldSeed = 0;
        LogCapture log;
        Engine::GetSeed();
        // The fallback depends on the damaged text alone. As the file is left unchanged, every
        // later start arrives at the same seed and the same terrain.
        EXPECT_EQ(Engine::WorldSeed, WorldFiles::DerivedSeed(damaged)) << damaged;
        EXPECT_TRUE(log.Contains("The seed file of world \"TestWorld\"")) << damaged;
        EXPECT_EQ(ReadBytes(path), damaged);  // the player's file is left as it is
    }
}

TEST(EngineWorldFiles, EachOpenedWorldGetsItsOwnSeed) {
    const auto folder = PersistenceTestScene::NewDataFolder();
    // Both worlds share one data folder, and the scene of A is gone before B is opened, as when a
    // player switches worlds.
    int32_t seedA = 0;
    {
        PersistenceSettings a;
        a.worldName = "A";
        PersistenceTestScene scene(a, folder);
        // Opening the world alone makes no seed; generating the first chunk does.
        scene.MakeChunk({0, 0, 0});
        seedA = Engine::WorldSeed;
    }
    PersistenceSettings b;
    b.worldName = "B";
    PersistenceTestScene scene(b, folder);
    EXPECT_EQ(Engine::WorldSeed, 0);  // opening B forgot A's seed
    scene.MakeChunk({0, 0, 0});
    EXPECT_NE(Engine::WorldSeed, 0);
    EXPECT_EQ(ReadBytes(folder / "Brennic/Worlds/B/seed"), std::to_string(Engine::WorldSeed));
    // A's file still holds A's seed, so making one for B did not write into the wrong world.
    EXPECT_EQ(ReadBytes(folder / "Brennic/Worlds/A/seed"), std::to_string(seedA));
    // The folder was created by the test and handed to the scenes, so the test removes it.
    std::filesystem::remove_all(folder);
}

TEST(EngineWorldFiles, SavingTheWorldWritesEveryFileAndMarksItExisting) {
    PersistenceTestScene scene;
    scene.MakeChunk({0, 0, 0});
    // Starts as a new world, so that the change to Existed can only come from the save.
    Global::loadType = Global::LoadType::New;
    Engine::SaveWorldInstant();
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    for (const char* file : {"WorldData.pix", "BannerInfo.pix", "0,0,0,.region", "seed"}) {
        EXPECT_TRUE(std::filesystem::exists(scene.WorldFolder() / file)) << file;
    }
}

// The savers run after the world's own files, creatures before the player before the checkpoints,
// whatever order they linked themselves in; an unlinked saver is skipped.
TEST(EngineWorldFiles, SaversRunAfterTheWorldFilesInTheirOrder) {
    PersistenceTestScene scene;
    std::vector<std::string> calls;
    // Builds a saver that records its name when called. BannerInfo.pix stands for the world's own
    // files: if it is not there yet, the recorded text gets a suffix and the comparison below
    // fails. The name is captured by value because the outer lambda's parameter is gone by the
    // time the saver runs.
    const auto saver = [&](const char* name) {
        return [&calls, name, &scene] {
            const bool worldFilesThere = std::filesystem::exists(scene.WorldFolder() / "BannerInfo.pix");
            calls.push_back(std::string(name) + (worldFilesThere ? "" : " before the world files"));
        };
    };
    // Linked in the reverse of the order expected, so a save that simply followed the order of
    // linking would be caught.
    WorldSaveLinks::saveCheckPoints = saver("checkpoints");
    WorldSaveLinks::savePlayerData = saver("player");
    for (bool instant : {true, false}) {
        calls.clear();
        // Files from the previous round would make the check inside the saver pass even if the
        // savers ran too early.
        std::filesystem::remove_all(scene.WorldFolder());
        // The second round leaves this link null, which the save has to step over without calling
        // it.
        WorldSaveLinks::saveCharacterData = nullptr;
        if (instant) WorldSaveLinks::saveCharacterData = saver("creatures");
        if (instant) Engine::SaveWorldInstant();
        else Engine::SaveWorld();
        const std::vector<std::string> expected = instant ? std::vector<std::string>{"creatures", "player", "checkpoints"}
                                                          : std::vector<std::string>{"player", "checkpoints"};
        EXPECT_EQ(calls, expected) << (instant ? "SaveWorldInstant" : "SaveWorld");
    }
}

TEST(EngineWorldFiles, PauseSavesAndQuitSavesOnlyWhenNotPaused) {
    PersistenceTestScene scene;
    const auto path = scene.WorldFolder() / "WorldData.pix";
    scene.engine->OnApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Removing the file makes a second save visible: while the game is paused, quitting must not
    // write it again.
    std::filesystem::remove(path);
    scene.engine->OnApplicationQuit();
    EXPECT_FALSE(std::filesystem::exists(path));
    // Ends the pause, after which quitting saves once more.
    scene.engine->OnApplicationPause(false);
    scene.engine->OnApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(EngineWorldFiles, OpeningAWorldRemovesTheTemporaryFilesOfInterruptedSaves) {
    const auto dataFolder = PersistenceTestScene::NewDataFolder();
    const auto world = dataFolder / "Brennic" / "Worlds" / "TestWorld";
    // Its name has no temporary suffix, so it must outlast the cleanup. The two files after it
    // carry different endings behind ".tmp-", and both have to be recognised.
    WriteBytes(world / "0,0,0,.region", "kept");
    WriteBytes(world / "0,0,0,.region.tmp-1-0", "torn");
    WriteBytes(world / "PlayerData.pix.tmp-00ff00ff00ff00ff", "torn");
    {
        // Starts before the scene, because the cleanup and its message happen while the scene
        // opens the world.
        LogCapture log;
        PersistenceTestScene scene({.loadType = Global::LoadType::Existed}, dataFolder);
        EXPECT_TRUE(log.Contains("Removed 2 temporary file(s) left by an interrupted save of world \"TestWorld\""));
    }
    EXPECT_EQ(ReadBytes(world / "0,0,0,.region"), "kept");
    EXPECT_FALSE(std::filesystem::exists(world / "0,0,0,.region.tmp-1-0"));
    EXPECT_FALSE(std::filesystem::exists(world / "PlayerData.pix.tmp-00ff00ff00ff00ff"));
    std::filesystem::remove_all(dataFolder);
}

TEST(EngineWorldFiles, ASaveThatCannotWriteARegionIsNotReportedDone) {
    PersistenceTestScene scene;
    scene.MakeChunk({0, 0, 0});
    const auto region = scene.WorldFolder() / "0,0,0,.region";
    // Makes the region's own path a folder that is not empty, so a file can neither be opened
    // there nor renamed over it. The rest of the save can still proceed.
    std::filesystem::create_directories(region / "in-the-way");
    {
        LogCapture log;
        Engine::SaveWorldInstant();
        EXPECT_TRUE(log.Contains(region.string()));
        EXPECT_TRUE(log.Contains("World \"TestWorld\" was not saved completely"));
        // A partial save must not log the success message as well.
        EXPECT_FALSE(log.Contains("World \"TestWorld\" saved."));
    }
    std::filesystem::remove_all(region);
    LogCapture log;
    // Nothing has changed since the failed attempt, yet this save must write the region: a failure
    // may not leave the chunk marked as saved.
    Engine::SaveWorldInstant();
    EXPECT_TRUE(log.Contains("Zenthor: World \"TestWorld\" saved."));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(region));
}

// Frames until the autosave has ended (its regions are written by a worker), at most `limit`.
bool RunUntilAutosaved(PersistenceTestScene& scene, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        scene.runner.Step(0.5f);
        // Waits for the worker in each frame, so the outcome depends on the number of frames and
        // not on the speed of the disk.
        ChunkDataFiles::WaitForBackgroundWrite();
        // Both conditions are needed. The flag is also false before an autosave begins, and the
        // region file can exist while the autosave still has work to do.
        if (std::filesystem::exists(scene.WorldFolder() / "0,0,0,.region") && !scene.engine->autosaving) return true;
    }
    return false;
}

TEST(EngineWorldFiles, AutosaveRunsAfterTheIntervalOrManyChangesAndSpreadsOverFrames) {
    struct Case {
        const char* name;
        float interval;
        int changes;
    };
    // Each case leaves one trigger within reach. The first needs 4 seconds and an unreachable
    // number of changes; the second needs 3 changes and an interval of 1000 seconds, far beyond
    // the 20 that 40 frames of 0.5 cover.
    for (const Case c : {Case{"interval", 4.0f, 1000000}, Case{"many changes", 1000.0f, 3}}) {
        PersistenceTestScene scene;
        Engine::AutosaveInterval = c.interval;
        Engine::AutosaveMinimumGap = 2.0f;
        Engine::AutosaveChanges = c.changes;
        Chunk& chunk = scene.MakeChunk({0, 0, 0});
        // Three changes, exactly the threshold of the second case.
        for (int x = 0; x < 3; ++x) chunk.SetVoxel(x, 1, 1, 7, 0, true);
        // Half a second is less than the gap of 2. In the second case the change count is already
        // reached, so only the gap holds the autosave back.
        scene.runner.Step(0.5f);
        EXPECT_FALSE(scene.engine->autosaving) << c.name << ": not before the minimum gap";
        LogCapture log;
        // Asserted, because the checks that follow mean nothing if the autosave has not finished
        // within its frames.
        ASSERT_TRUE(RunUntilAutosaved(scene, 40)) << c.name;
        EXPECT_TRUE(log.Contains("Zenthor: World \"TestWorld\" saved.")) << c.name;
        EXPECT_EQ(Global::loadType, Global::LoadType::Existed) << c.name;
        // The count starts again after a save; otherwise the second trigger would fire once more
        // as soon as the gap had passed.
        EXPECT_EQ(Engine::VoxelChangesSinceSave, 0) << c.name;
        for (const char* file : {"WorldData.pix", "BannerInfo.pix"}) {
            EXPECT_TRUE(std::filesystem::exists(scene.WorldFolder() / file)) << c.name << " " << file;
        }
    }
    // These settings are static and outlive the scene, so the short test values must not reach
    // later tests.
    Engine::AutosaveInterval = 180.0f;
    Engine::AutosaveMinimumGap = 30.0f;
    Engine::AutosaveChanges = 2000;
}
