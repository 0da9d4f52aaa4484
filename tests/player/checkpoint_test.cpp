// Checkpoints: the default row and its prices, buying with too few and exactly enough coins, marking a
// slot by placing the save-point block, removing a marked block, teleporting, and "Check.pt" read
// back whole, cut short or with a state it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayerTestScene.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "player/CheckpointButton.h"
#include "player/HudLinks.h"
#include "player/Inventory.h"
#include "player/SavePointController.h"
#include "player/ShopLinks.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix::Testing {
namespace {

using namespace std::string_literals;
using Condition = SavePointController::Condition;
using Checkpoint = SavePointController::Checkpoint;

// The block id in hand before a test touches any checkpoint. The restore checks work because it
// differs from SavePointBlock: a hand still holding the save point would fail them.
constexpr uint16_t kHeldBefore = 7;

// Replaces the shop and sound hooks with a coin counter, a refusal counter and a list of clips, so
// a purchase can be judged by plain numbers. Tests choose the number of slots themselves through
// Build, which has to come before States or Buy.
struct CheckpointTest : ::testing::Test {
    CheckpointTest() {
        // The scene member is constructed before this body runs, so its set-up cannot overwrite
        // the hooks installed here.
        ShopLinks::hasEnoughCoins = [this](int count) { return coins >= count; };
        ShopLinks::updateCoins = [this](int add, bool) { coins += add; };
        ShopLinks::onNotEnoughCoins = [this] { ++refusals; };
        HudLinks::playSound = [this](int clip) { sounds.push_back(clip); };
    }
    // The shop hooks capture this fixture, so they are dropped while it still exists.
    ~CheckpointTest() override { ShopLinks::Reset(); }

    // Wires a controller by hand to the given number of slot buttons, its panel and its two
    // message boxes. It loads no slots: a test then calls LoadCheckPoints, or fills m_checkPoints
    // and calls InitCheckpoints so the buttons follow the records.
    SavePointController& Build(int buttons) {
        GameObject& root = GameObject::Create("CheckPoints");
        controller = &root.AddComponent<SavePointController>();
        for (int i = 0; i < buttons; ++i)
            controller->m_btnCheckPoints.emplace_back(&GameObject::Create("Slot").AddComponent<CheckpointButton>());
        panel = &GameObject::Create("Panel");
        controller->m_panelCheckPoints = panel;
        controller->m_msgBoxBuy = &GameObject::Create("Buy");
        controller->m_msgBoxLoad = &GameObject::Create("Load");
        Inventory::SetHeldBlock(kHeldBefore);
        return *controller;
    }
    // Reduces the row to its state numbers so one comparison covers the states of the whole row,
    // including its length.
    std::vector<int> States() const {
        std::vector<int> states;
        for (const Checkpoint& record : controller->m_checkPoints) states.push_back(record.conditionID);
        return states;
    }
    // OnClickBuy takes no slot, so the click on the slot's button must come first to choose what
    // is bought.
    void Buy(int slot) {
        controller->m_btnCheckPoints[static_cast<size_t>(slot)]->OnClickCheckPoint();
        controller->OnClickBuy();
    }

    PlayerTestScene scene;
    SavePointController* controller = nullptr;
    GameObject* panel = nullptr;
    int coins = 0;
    int refusals = 0;
    std::vector<int> sounds;
};

// State 1 is for sale and 0 is locked. Prices rise by 50 a slot: 50, 100, 150 and 200.
TEST_F(CheckpointTest, WithoutAFileTheFirstOfFourSlotsIsForSale) {
    SavePointController& checkpoints = Build(4);
    checkpoints.LoadCheckPoints();
    EXPECT_EQ(States(), (std::vector<int>{1, 0, 0, 0}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(checkpoints.GetCurrentPrice(i), 50 * (i + 1));
    // The button holds its own copy of the condition, so it is checked apart from the record.
    EXPECT_EQ(checkpoints.m_btnCheckPoints[0]->m_condition, Condition::Purchaseable);
}

TEST_F(CheckpointTest, BuyingNeedsTheWholePriceThenThePlacedBlockMarksTheSlot) {
    SavePointController& checkpoints = Build(4);
    checkpoints.LoadCheckPoints();
    // One coin short of the first price: the purse stays at 49, the refusal hook runs once and the
    // slot remains for sale.
    coins = 49;
    Buy(0);
    EXPECT_EQ(coins, 49);
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(sounds, std::vector<int>{0});
    EXPECT_EQ(States()[0], 1);

    // Exactly the price is enough, because the hook compares with >=. The purse ends at 0 and the
    // save-point block is put in the hand, but the slot has no position yet.
    coins = 50;
    Buy(0);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(States()[0], static_cast<int>(Condition::Unlocked));
    EXPECT_EQ(Inventory::HeldBlock(), SavePointController::SavePointBlock);

    // Placing the block completes the purchase: the chosen slot becomes 3 and takes the position,
    // and the next slot goes from 0 to 1, for sale.
    checkpoints.OnPlaceSavePoint({4.0f, 10.0f, -3.0f});
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 0, 0}));
    EXPECT_EQ(checkpoints.m_checkPoints[0].pos, glm::vec3(4.0f, 10.0f, -3.0f));
    EXPECT_EQ(Inventory::HeldBlock(), kHeldBefore) << "the block held before comes back";
}

// Two choices in a row must leave 7 as the block to give back, although the chosen slot moves on
// to 1. Otherwise placing the block could hand back the save point itself.
TEST_F(CheckpointTest, ChoosingWhileHoldingTheSavePointKeepsTheEarlierBlock) {
    SavePointController& checkpoints = Build(4);
    checkpoints.LoadCheckPoints();
    checkpoints.ChooseCheckPoint(0);
    checkpoints.ChooseCheckPoint(1);
    EXPECT_EQ(checkpoints.m_lastHeldBlockId, kHeldBefore);
    EXPECT_EQ(checkpoints.m_chosenID, 1);
}

TEST_F(CheckpointTest, RemovingTheFirstSavedBlockMovesTheNextSlotDown) {
    SavePointController& checkpoints = Build(4);
    // Two marked slots, one for sale and one locked. The records are set directly, so
    // InitCheckpoints has to bring the buttons in line.
    checkpoints.m_checkPoints = {{3, {1, 2, 3}}, {3, {5, 6, 7}}, {1, {}}, {0, {}}};
    checkpoints.InitCheckpoints();
    checkpoints.m_chosenID = 1;
    // The x is 0.05 off the stored 1, so a slot is found by nearness and not by exact equality.
    // Slot 0 goes, the others move down one place and a locked slot refills the row to four.
    checkpoints.OnRemoveSavePoint({1.05f, 2.0f, 3.0f});
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 0, 0}));
    EXPECT_EQ(checkpoints.m_checkPoints[0].pos, glm::vec3(5, 6, 7));
    // The choice follows its slot: what was slot 1 is now slot 0.
    EXPECT_EQ(checkpoints.m_chosenID, 0);
    checkpoints.OnRemoveSavePoint({40, 40, 40});
    EXPECT_EQ(checkpoints.m_checkPoints.size(), 4u) << "a block that marks no slot removes nothing";
}

TEST_F(CheckpointTest, SlotsAreWrittenWithTheWorldAndReadBackWithASlotAppended) {
    ASSERT_TRUE(scene.FinishLoading());
    SavePointController& checkpoints = Build(3);
    checkpoints.LoadCheckPoints();
    checkpoints.m_checkPoints = {{3, {1.5f, 64, -2}}, {2, {}}, {0, {}}};
    // The save hook must be set before SaveAll runs; asserting it here reports a missing hook as
    // such and not as wrong file content.
    ASSERT_TRUE(WorldSaveLinks::saveCheckPoints);
    WorldSaveLinks::SaveAll();
    const std::string stored = Global::ReadFile(scene.WorldFile(SavePointController::FileName));
    EXPECT_EQ(Utf8::ToUtf16(stored), u"\u0003\u00031.5,64,-2\n\u00020,0,0\n\u00000,0,0\n"s);

    // With four buttons and three stored records, loading fills the end of the row with a locked
    // slot.
    checkpoints.m_btnCheckPoints.emplace_back(&GameObject::Create("Slot").AddComponent<CheckpointButton>());
    checkpoints.LoadCheckPoints();
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 0, 0}));
}

TEST_F(CheckpointTest, ADamagedFileIsKeptBeforeTheNextSaveReplacesIt) {
    ASSERT_TRUE(scene.FinishLoading());
    SavePointController& checkpoints = Build(2);
    const std::string path = scene.WorldFile(SavePointController::FileName);
    struct Case {
        const char* name;
        std::string bytes;
        bool damaged;
    };
    // The random bytes contain a zero, so the string is given its length of 7; without it the text
    // would stop after three bytes. An empty file counts as damaged too.
    const Case cases[] = {
        {"Sound", Utf8::FromUtf16(u"\u0002\u00031.5,2,3\n\u00010,0,0\n"), false},
        {"Truncated", Utf8::FromUtf16(u"\u0002\u00031.5,2"), true},
        {"Random", std::string("\x93\x07\xff\x00zz\x81", 7), true},
        {"Empty", "", true},
        {"StateOutOfRange", Utf8::FromUtf16(u"\u0001\u00091,2,3\n"), true},
    };
    // An output stream creates no folders, so without this the case files could not be written.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::filesystem::create_directories(folder);
    // Finds copies by the start of their name, because the rest of the name is not known here.
    auto copies = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("Check.pt.damaged-")) found.push_back(entry.path().string());
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies left by the previous case would spoil the count for this one.
        for (const std::string& copy : copies()) std::filesystem::remove(copy);
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        // A fresh capture for each case, so an earlier case's message cannot satisfy this one.
        LogCapture log;
        checkpoints.LoadCheckPoints();
        EXPECT_EQ(log.Contains("The check points file " + path + " could not be read whole"), c.damaged);
        // The save overwrites the file, so the damaged bytes survive only if a copy was made by
        // now.
        checkpoints.SaveCheckPoints();
        const std::vector<std::string> kept = copies();
        // An assertion, because the first copy is read next and must exist.
        ASSERT_EQ(kept.size(), c.damaged ? 1u : 0u);
        if (c.damaged) {
            EXPECT_EQ(Global::ReadFile(kept[0]), c.bytes);
        }
    }
}

TEST_F(CheckpointTest, TeleportGoesToTheChosenSlot) {
    ASSERT_TRUE(scene.FinishLoading());
    SavePointController& checkpoints = Build(2);
    checkpoints.m_checkPoints = {{3, {3.5f, 2.0f, 4.5f}}, {1, {}}};
    checkpoints.InitCheckpoints();
    // Clicking a slot in state 3 opens the load box, where a slot for sale leads to buying.
    checkpoints.m_btnCheckPoints[0]->OnClickCheckPoint();
    EXPECT_TRUE(checkpoints.m_msgBoxLoad->activeSelf());
    checkpoints.OnClickLoad();
    EXPECT_FALSE(checkpoints.m_msgBoxLoad->activeSelf());
    // Two seconds of game time for the teleport to run. Only x and z are compared afterwards.
    scene.runner.RunFrames(40, 0.05f);
    const glm::vec3 at = scene.player->transform().position();
    EXPECT_NEAR(at.x, 3.5f, 0.3f);
    EXPECT_NEAR(at.z, 4.5f, 0.3f);
}

TEST(CheckpointFile, ReadsItsWholeRecordsAndUnknownStatesAsLocked) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<Checkpoint> expected;
    };
    // The leading count is an upper bound: records beyond it are ignored and missing ones are not
    // made up. A record without three numbers is dropped and reading goes on at the next line, so
    // the third of the damaged-middle case survives. States 9 and 0xFFFF become 0, but their
    // positions are kept.
    const Case cases[] = {
        {"Whole", u"\u0002\u00031,2,3\n\u00010,0,0\n", {{3, {1, 2, 3}}, {1, {}}}},
        {"Empty", u"", {}},
        {"CountOnly", u"\u0005", {}},
        {"EndsEarly", u"\u0003\u00031,2,3\n\u0002", {{3, {1, 2, 3}}}},
        {"EndsInALine", u"\u0002\u00031,2", {}},
        {"DamagedMiddleRecord", u"\u0003\u00031,2,3\n\u00031,2\n\u00014,5,6\n", {{3, {1, 2, 3}}, {1, {4, 5, 6}}}},
        {"StateOutOfRange", u"\u0002\u00091,2,3\n\uFFFF4,5,6\n", {{0, {1, 2, 3}}, {0, {4, 5, 6}}}},
        {"MoreRecordsThanCounted", u"\u0001\u00031,1,1\n\u00032,2,2\n", {{3, {1, 1, 1}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavePointController::DecompressData(Utf8::FromUtf16(c.text)), c.expected) << c.name;
}

TEST_F(CheckpointTest, ACutOffFileKeepsItsWholeSlotsAndRefillsTheRow) {
    ASSERT_TRUE(scene.FinishLoading());
    std::filesystem::create_directories(Global::WorldPath());
    // Three slots are counted, the first is whole, the second lacks its third number and the last
    // is absent: hence two of three in the log.
    TempFolder::Write(scene.WorldFile(SavePointController::FileName), Utf8::FromUtf16(u"\u0003\u00031.5,64,-2\n\u00032,3"));
    SavePointController& checkpoints = Build(3);
    LogCapture log;
    checkpoints.LoadCheckPoints();
    // The two lost slots are refilled, and the one after the last marked slot is put up for sale.
    EXPECT_EQ(States(), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(checkpoints.m_checkPoints[0].pos, glm::vec3(1.5f, 64, -2));
    EXPECT_TRUE(log.Contains("Check.pt: 2 of 3 records are damaged or missing"));
}

}  // namespace
}  // namespace Cubrix::Testing
