/*
 * Runs the player and creature files of a world through a whole test scene: a test writes bytes
 * into the world folder, or spawns creatures, then lets the scene load or save and looks at the
 * objects, the files and the log. Order matters, since a stored player file has to be in place
 * before the loading routine reads it, and saves take effect only once loading has finished.
 * Engine::Blocks, Engine::m_currentWorldSize and Global::loadType are shared beyond a single test,
 * so what a test puts there must be undone or left in a usable state.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlayerTestScene.h"
#include "creatures/CharacterAI.h"
#include "creatures/VoxelCharacterEvents.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "player/PlayerDataFile.h"
#include "player/PositionRecordCodec.h"
#include "world/Voxel.h"

namespace Cubrix::Testing {
namespace {

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Holds the scene and, on request, a small block set. The destructor body runs before the members
// are destroyed, so Engine::Blocks is emptied while the scene still exists and the next test
// starts with no blocks.
struct WorldFilesTest : ::testing::Test {
    ~WorldFilesTest() override { Engine::Blocks.clear(); }

    // Blocks 0..3; 2 and 3 spawn creatures (3 has no creature template).
    void MakeSpawnBlocks() {
        creature = &GameObject::CreateTemplate("Fish");
        creature->AddComponent<CharacterAI>();
        // A block's index in Engine::Blocks serves as its id, so this has to start from an empty
        // list and add the blocks in order.
        for (int id = 0; id < 4; ++id) {
            GameObject& block = GameObject::CreateTemplate("Block" + std::to_string(id));
            Engine::Blocks.emplace_back(&block.AddComponent<Voxel>());
            // Gives three kinds of id: 0 and 1 have no spawn component, 2 spawns the fish, and 3
            // has the component but nothing to spawn.
            if (id >= 2) block.AddComponent<VoxelCharacterEvents>().SpawnableItem = id == 2 ? creature : nullptr;
        }
    }
    // Needs MakeSpawnBlocks first, and an id that really spawns, which in that set is 2. The new
    // creature is taken from the end of m_data, where spawning puts it.
    CharacterAI& Spawn(glm::vec3 at, uint16_t id = 2) {
        Engine::Blocks[id]->GetComponent<VoxelCharacterEvents>()->SpawnCharacter(at, id);
        return *scene.creatures->m_data.back();
    }

    PlayerTestScene scene;
    // Stays null until MakeSpawnBlocks creates the template.
    GameObject* creature = nullptr;
};

TEST_F(WorldFilesTest, PlayerPositionAndFacingComeBackFromTheFile) {
    // The world folder may not exist yet, and the file has to be there before the first frames run
    // the loading routine.
    std::filesystem::create_directories(Global::WorldPath());
    TempFolder::Write(scene.WorldFile(PlayerDataFile::FileName),
                      PlayerDataFile::Encode({{-12.34f, 40.0f, 5.06f}, {0.0f, 90.0f, 0.0f}}));
    scene.runner.RunFrames(40, kFrame);  // past the loading routine's first wait; collision still off
    const glm::vec3 at = scene.player->transform().position();
    EXPECT_NEAR(at.x, -12.3f, 1e-4f);
    EXPECT_NEAR(at.y, 40.0f, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
    EXPECT_NEAR(scene.player->transform().localEulerAngles().y, 90.0f, 1e-3f);

    LogCapture log;
    scene.player->SavePlayerData();
    EXPECT_TRUE(log.Contains("Player Saved"));
    // Saving what was loaded must not lose another tenth: the stored -12.34 was loaded as -12.3
    // and is written as -12.3 again.
    const auto saved = PlayerDataFile::Decode(TempFolder::Read(scene.WorldFile(PlayerDataFile::FileName)));
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->position.x, -12.3f, 1e-4f);
    EXPECT_NEAR(saved->rotation.y, 90.0f, 1e-3f);
}

TEST_F(WorldFilesTest, APositionOutsideTheWorldReadsAsTheSpawnPoint) {
    const int32_t size = Engine::m_currentWorldSize;
    Engine::m_currentWorldSize = 1024;  // the world square ends 256 units from the centre
    // Taken before any file is read, as the place a refused position must leave the player at.
    const glm::vec3 spawn = scene.player->transform().position();
    std::filesystem::create_directories(Global::WorldPath());
    struct Case {
        const char* name;
        std::string bytes;
        bool kept;
    };
    const float top = static_cast<float>(Engine::highLimit) + 5.0f;
    // Twelve 0xFF bytes read as twelve units, which is enough for a whole pose, so that case is
    // turned down for its position and not for its length. The height case lies at highLimit + 6.
    const Case cases[] = {
        {"inside", PlayerDataFile::Encode({{255.0f, 10.0f, -255.0f}, {}}), true},
        {"past the border", PlayerDataFile::Encode({{300.0f, 10.0f, 0.0f}, {}}), false},
        {"above the height band", PlayerDataFile::Encode({{0.0f, top + 1.0f, 0.0f}, {}}), false},
        // Not UTF-8: every byte reads as U+FFFD, 6553.3 units out.
        {"not UTF-8", std::string(12, '\xFF'), false},
    };
    for (const Case& c : cases) {
        // The "inside" case moves the player, so without this reset the refused cases after it
        // would be compared with the wrong starting place.
        scene.player->transform().SetPosition(spawn);
        TempFolder::Write(scene.WorldFile(PlayerDataFile::FileName), c.bytes);
        LogCapture log;
        scene.player->LoadPlayerData();
        const glm::vec3 at = scene.player->transform().position();
        if (c.kept) {
            EXPECT_NE(at, spawn) << c.name;
        } else {
            EXPECT_EQ(at, spawn) << c.name;
            EXPECT_TRUE(log.Contains("PlayerData.pix holds a position outside the world; the player stays at the spawn point."))
                << c.name;
        }
    }
    // The size is global and would otherwise stay at 1024 for the tests that follow.
    Engine::m_currentWorldSize = size;
}

// A player saved in the air (flying) waits there through the loading screen instead of falling,
// and flies on from the same spot once loading ends.
TEST_F(WorldFilesTest, PlayerSavedInTheAirReappearsThereAndFliesOn) {
    std::filesystem::create_directories(Global::WorldPath());
    TempFolder::Write(scene.WorldFile(PlayerDataFile::FileName), PlayerDataFile::Encode({{3.5f, 20.0f, -4.5f}, {}}));
    scene.runner.Step(kFrame);
    scene.player->bCanFly = true;  // as the HUD sets it from the stored choice on its first frame
    ASSERT_TRUE(scene.FinishLoading());
    // One second or so of play after loading gives a fall time to show. The stored numbers are
    // whole tenths, so the pose loses nothing in the file and the distance can be held to almost
    // zero.
    scene.runner.RunFrames(60, kFrame);
    const glm::vec3 at = scene.player->transform().position();
    EXPECT_NEAR(glm::distance(at, glm::vec3(3.5f, 20.0f, -4.5f)), 0.0f, 1e-4f);
}

TEST_F(WorldFilesTest, SavesDuringTheLoadingScreenLeaveTheStoredFilesAlone) {
    std::filesystem::create_directories(Global::WorldPath());
    // Both files get contents the running scene does not have. Creatures are read only at the end
    // of loading, so a save that went through now would replace the stored one with an empty list.
    const std::string player = PlayerDataFile::Encode({{100.0f, 30.0f, -50.0f}, {}});
    const std::string creatures = PositionRecordCodec::Encode({{2, {1, 2, 3}}});
    TempFolder::Write(scene.WorldFile(PlayerDataFile::FileName), player);
    TempFolder::Write(scene.WorldFile(CharacterData::FileName), creatures);
    scene.runner.Step(kFrame);
    Engine::SaveWorldInstant();  // what a pause on the loading screen does
    EXPECT_EQ(TempFolder::Read(scene.WorldFile(PlayerDataFile::FileName)), player);
    EXPECT_EQ(TempFolder::Read(scene.WorldFile(CharacterData::FileName)), creatures);
}

TEST_F(WorldFilesTest, PlayerSavedInBedIsWrittenUpright) {
    ASSERT_TRUE(scene.FinishLoading());
    scene.player->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // Lying down replaces both position and angles, yet the saved pose has to be one the player
    // can stand in: the yaw of 30 from before, no pitch, and a height of 1.5, half a unit above
    // the lying point.
    scene.player->ChangeCondition(PlayerController::Condition::Lie, {2.0f, 1.0f, 2.0f}, {-90.0f, 180.0f, 0.0f});
    scene.player->SavePlayerData();
    const auto saved = PlayerDataFile::Decode(TempFolder::Read(scene.WorldFile(PlayerDataFile::FileName)));
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->position.y, 1.5f, 1e-4f);
    EXPECT_NEAR(saved->rotation.x, 0.0f, 1e-4f);
    EXPECT_NEAR(saved->rotation.y, 30.0f, 1e-4f);
}

TEST_F(WorldFilesTest, AFailedWriteIsNotReportedAsSaved) {
    ASSERT_TRUE(scene.FinishLoading());
    // A folder where the file should be: the replacing rename fails.
    for (const char* name : {PlayerDataFile::FileName, CharacterData::FileName})
        std::filesystem::create_directories(scene.WorldFile(name) + "/blocked");
    // Starts after loading so that the two errors counted below, one for each file, come from
    // these two saves alone.
    LogCapture log;
    scene.player->SavePlayerData();
    scene.creatures->SaveData();
    EXPECT_FALSE(log.Contains("Player Saved"));
    EXPECT_FALSE(log.Contains("Characters Saved"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(WorldFilesTest, NewWorldIsSavedOnceWhenLoadingEnds) {
    // Must be set before loading ends, because that is when the type is looked at. Loading then
    // writes both files, the creature file as a bare zero count, and turns the type into Existed.
    Global::loadType = Global::LoadType::New;
    ASSERT_TRUE(scene.FinishLoading());
    EXPECT_TRUE(Exists(scene.WorldFile(PlayerDataFile::FileName)));
    EXPECT_EQ(TempFolder::Read(scene.WorldFile(CharacterData::FileName)), std::string(1, '\0'));
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
}

TEST_F(WorldFilesTest, ExistingWorldIsNotSavedByLoading) {
    ASSERT_TRUE(scene.FinishLoading());
    EXPECT_FALSE(Exists(scene.WorldFile(PlayerDataFile::FileName)));
}

TEST_F(WorldFilesTest, CreatureFileLayout) {
    MakeSpawnBlocks();
    ASSERT_TRUE(scene.FinishLoading());
    Spawn({1.5f, 64.0f, -2.0f});
    Spawn({10.0f, 70.25f, 3.0f});
    // The first unit is the number of records; the 2 in front of each line is the id of the block
    // that spawned the creature.
    EXPECT_EQ(Utf8::ToUtf16(scene.creatures->CompressData()), u"\u0002\u0002" u"1.5,64,-2\n" u"\u0002" u"10,70.25,3\n");
    // The loop walks m_data itself, so it relies on Destroy leaving the list alone until the
    // following step.
    for (auto& character : scene.creatures->m_data) Destroy(&character->gameObject());
    scene.runner.Step(kFrame);
    EXPECT_EQ(Utf8::ToUtf16(scene.creatures->CompressData()), std::u16string(1, u'\0'));
}

TEST_F(WorldFilesTest, ADamagedCreatureRecordCostsOnlyThatCreature) {
    MakeSpawnBlocks();
    ASSERT_TRUE(scene.FinishLoading());
    // The file is written after loading has finished, so the LoadData call below is the only one
    // that reads it. The last record shows three numbers, but without its line feed the final 1
    // could be the start of a longer number, so it counts as damaged.
    std::filesystem::create_directories(Global::WorldPath());
    // Of four records the second lost a number and the fourth its line feed with the end of the file.
    TempFolder::Write(scene.WorldFile(CharacterData::FileName), Utf8::FromUtf16(u"\u0004\u0002" u"1,2,3\n" u"\u0002" u"4,5\n"
                                                                                 u"\u0002" u"7,8,9\n" u"\u0002" u"10,11,1"));
    LogCapture log;
    scene.creatures->LoadData();
    ASSERT_EQ(scene.creatures->m_data.size(), 2u);
    EXPECT_EQ(scene.creatures->m_data[0]->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(scene.creatures->m_data[1]->transform().position(), glm::vec3(7, 8, 9));
    EXPECT_TRUE(log.Contains("CharacterData.pix: 2 of 4 records are damaged or missing"));
}

TEST_F(WorldFilesTest, CreaturesRoundTripAndDestroyedOnesAreDropped) {
    MakeSpawnBlocks();
    ASSERT_TRUE(scene.FinishLoading());
    Spawn({1.5f, 64.0f, -2.0f});
    CharacterAI& fish = Spawn({3.0f, -80.0f, 0.0f});
    Spawn({10.0f, 70.25f, 3.0f});
    // Removes the middle creature, so the check on stored[1] below also shows that the remaining
    // two keep their order.
    Destroy(&fish.gameObject());
    scene.runner.Step(kFrame);

    LogCapture log;
    scene.creatures->SaveData();
    EXPECT_TRUE(log.Contains("Characters Saved"));
    EXPECT_EQ(scene.creatures->m_data.size(), 2u);
    const auto stored = PositionRecordCodec::Decode(TempFolder::Read(scene.WorldFile(CharacterData::FileName)), "test");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].position, glm::vec3(10.0f, 70.25f, 3.0f));

    // Clears away the living creatures, so that whatever is in m_data after LoadData came from the
    // file.
    for (auto& character : scene.creatures->m_data) Destroy(&character->gameObject());
    scene.creatures->m_data.clear();
    scene.runner.Step(kFrame);
    // One record that spawns and three that cannot: 3 has no creature, 1 has no spawn component
    // and 60000 is past the four blocks. They cost a warning each and no error, and the good
    // record still loads.
    const std::string withStale =
        PositionRecordCodec::Encode({{2, {1.5f, 64.0f, -2.0f}}, {3, {0, 0, 0}}, {1, {0, 0, 0}}, {60000, {0, 0, 0}}});
    TempFolder::Write(scene.WorldFile(CharacterData::FileName), withStale);
    scene.creatures->LoadData();
    ASSERT_EQ(scene.creatures->m_data.size(), 1u);
    EXPECT_EQ(scene.creatures->m_data[0]->voxelID, 2);
    EXPECT_EQ(scene.creatures->m_data[0]->transform().position(), glm::vec3(1.5f, 64.0f, -2.0f));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);  // one for each id that spawns nothing
    EXPECT_TRUE(log.Contains("60000"));

    // The creatures this block set cannot bring back stay in the file for one that can.
    scene.creatures->SaveData();
    // The living creature comes first and the three unspawned records follow in the order they had
    // in the file. Dropping them on save would lose those creatures for good.
    const auto kept = PositionRecordCodec::Decode(TempFolder::Read(scene.WorldFile(CharacterData::FileName)), "test");
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].unit, 2);
    EXPECT_EQ(kept[1].unit, 3);
    EXPECT_EQ(kept[2].unit, 1);
    EXPECT_EQ(kept[3].unit, 60000);
}

TEST_F(WorldFilesTest, LoadingBringsBackStoredCreaturesAtItsEnd) {
    MakeSpawnBlocks();
    std::filesystem::create_directories(Global::WorldPath());
    TempFolder::Write(scene.WorldFile(CharacterData::FileName), PositionRecordCodec::Encode({{2, {4, 5, 6}}}));
    // Sixty frames are still within loading, and the stored creature must not have appeared yet;
    // it comes once FinishLoading has run the rest.
    scene.runner.RunFrames(60, kFrame);
    EXPECT_TRUE(scene.creatures->m_data.empty());
    ASSERT_TRUE(scene.FinishLoading());
    EXPECT_EQ(scene.creatures->m_data.size(), 1u);
}

}  // namespace
}  // namespace Cubrix::Testing
