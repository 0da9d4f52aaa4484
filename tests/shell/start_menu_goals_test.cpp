// The start menu's Achievements and Leaderboard buttons open the goals panel: every achievement by
// name with what it asks and the player's progress, reached ones bright and locked ones dimmed,
// and the leaderboards under their display names, never their service ids.
#include <gtest/gtest.h>

#include "StartMenuTestScene.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/AchievementData.h"
#include "rewards/GoalsPanel.h"

namespace Cubrix {
namespace {

// Fixture that finds the goals panel among the live objects and reads the labels of its rows by
// child name.
class StartMenuGoals : public Testing::StartMenuTestScene {
protected:
    // Returns the first live panel. With none it throws, which ends the test with a message
    // instead of a null dereference.
    static GoalsPanel& Goals() {
        for (GameObject* live : Runtime::Current().LiveObjects())
            if (GoalsPanel* goals = live->GetComponent<GoalsPanel>()) return *goals;
        throw std::runtime_error("no goals panel");
    }
    static const Text& TextOf(const Ref<GameObject>& row, const char* child) {
        return *row->transform().Find(child)->gameObject().GetComponent<Text>();
    }
};

TEST_F(StartMenuGoals, BothButtonsListEveryGoalWithTheProgressMade) {
    StartMenu& menu = OpenMenu();
    runner.RunFrames(3, 0.1f);
    // The counters are, in order, coins collected, blocks broken, blocks placed and shop blocks
    // unlocked, as the rows below show. They are set before a button is pressed, since the texts
    // are read after the panel opens.
    AchievementData::Instance().m_achievements = {120, 7, 45, 0};
    GoalsPanel& goals = Goals();

    for (const char* button : {"Btn_Achievement", "Btn_LeaderBoard"}) {
        SCOPED_TRACE(button);
        // Closes the panel left open by the previous button, so the check below proves that this
        // button opened it.
        goals.Hide();
        menu.m_menuPanel->transform().Find(button)->gameObject().GetComponent<Button>()->onClick.Invoke();
        runner.Step();
        ASSERT_TRUE(goals.m_panel->activeInHierarchy());

        struct Row {
            size_t index;
            const char* name;
            const char* asks;
            const char* progress;
            bool reached;
        };
        // A sample of the twelve rows with at least one for each counter. Progress stops at the
        // goal: 120 coins read "100 / 100" on the first row, which is reached, but "120 / 500" on
        // the second, which is not.
        const Row rows[] = {
            {0, "Coin Collector I", "Collect 100 coins", "100 / 100", true},
            {1, "Coin Collector II", "Collect 500 coins", "120 / 500", false},
            {2, "Digger I", "Break 100 blocks", "7 / 100", false},
            {6, "Builder I", "Place 100 blocks", "45 / 100", false},
            {11, "Shopper II", "Unlock 50 blocks in the shop", "0 / 50", false},
        };
        ASSERT_EQ(goals.m_rows.size(), 12u);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_TRUE(goals.m_rows[row.index]->activeInHierarchy());
            EXPECT_EQ(TextOf(goals.m_rows[row.index], "Name").text, row.name);
            EXPECT_EQ(TextOf(goals.m_rows[row.index], "Asks").text, row.asks);
            EXPECT_EQ(TextOf(goals.m_rows[row.index], "Progress").text, row.progress);
            // The name's colour alone tells a reached goal from a locked one here; of the sampled
            // rows only the first is reached.
            EXPECT_EQ(TextOf(goals.m_rows[row.index], "Name").color, row.reached ? GoalsPanel::ReachedColor : GoalsPanel::LockedColor);
        }
        // The boards follow the first three counters in the same order; shop unlocks have no
        // board. Scores are not capped by a goal, so coins read 120 here though the first
        // achievement stops at 100.
        const char* boards[] = {"Coins collected", "Blocks destroyed", "Blocks placed"};
        const char* scores[] = {"120", "7", "45"};
        ASSERT_EQ(goals.m_boards.size(), 3u);
        for (size_t board = 0; board < 3; ++board) {
            EXPECT_EQ(TextOf(goals.m_boards[board], "Name").text, boards[board]);
            EXPECT_EQ(TextOf(goals.m_boards[board], "Score").text, scores[board]);
        }
    }
}

}  // namespace
}  // namespace Cubrix
