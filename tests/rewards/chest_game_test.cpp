// The chest game: three keys, the sum of the chests opened, the tripling video, the claim and the
// lock period, with the clock moved by hand.
#include "rewards/ChestGameManager.h"

#include "RewardFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// A null parent leaves the object at the top level; text adds the label that TextOf reads.
GameObject& Node(const std::string& name, GameObject* parent, bool text = false) {
    GameObject& object = GameObject::Create(name);
    if (parent) object.transform().SetParent(&parent->transform(), false);
    if (text) object.AddComponent<Text>();
    return object;
}
// The object must carry a Text, since the component is used without a check.
std::string TextOf(GameObject* object) { return object->GetComponent<Text>()->text; }

// Builds the chest window by hand and plays rounds on it. Game() must come first, because the
// other helpers go through game and chests, which it fills.
class ChestGameTest : public test::RewardFixture {
protected:
    ChestGameManager& Game() {
        GameObject& root = Node("ChestGame", nullptr);
        game = &root.AddComponent<ChestGameManager>();
        game->m_chestGameWindowPanel = &Node("Window", &root);
        GameObject& board = Node("Board", game->m_chestGameWindowPanel.get());
        game->m_chestBoardPanel = &board;
        Node("Loading", &board);
        GameObject& list = Node("List", &board);
        // Some tests call Game() more than once, and the list must hold only the chests of the
        // newest board.
        chests.clear();
        for (int i = 0; i < 6; ++i) {
            GameObject& slot = Node("Slot", &list);
            GameObject& button = Node("Btn_Chest", &slot);
            button.AddComponent<Button>();
            chests.push_back(&button);
            Node("Chest", &slot);
            Node("Text", &Node("Chest_Open", &slot), true);
        }
        GameObject& claim = Node("Claim", game->m_chestGameWindowPanel.get());
        // Group has to stay the first child of the claim panel, because ClaimText reaches it by
        // index and not by name.
        Node("Text_Reward", &Node("Group", &claim), true);
        GameObject& video = Node("Btn_CollectWithRV", &claim);
        video.AddComponent<Button>();
        Node("Text_Reward", &video, true);
        game->m_claimRewardsPanel = &claim;
        game->m_keyPanel = &Node("Keys", &board);
        Node("Icon", game->m_keyPanel.get());
        Node("Count", game->m_keyPanel.get(), true);
        game->m_btnChestGame = &Node("Btn_ChestGame", &root);
        game->m_btnChestGame->AddComponent<Button>();
        Node("Timer", game->m_btnChestGame.get(), true);
        Node("Text", game->m_btnChestGame.get());
        // Counted in hours: a fresh lock shows as 06:00:00 on the timer.
        game->m_timeoutChestGame = 6;
        // With equal chests the sum does not depend on which are opened or on chance: three keys
        // give 30, and the video makes it 90.
        game->m_valueRange = {10.0f, 11.0f};  // every chest holds 10
        // The first frame runs only now, when the panels and settings it needs are in place.
        runner.Step(0.02f);
        return *game;
    }
    // The fourth chest is tried without a key and must add nothing, so a round ends at 30 and not
    // 40. The 20 frames of 0.1 seconds make 2 seconds, enough for the claim box to appear.
    void PlayRound() {
        game->OpenChestGamePanel();
        for (int i = 0; i < 4; ++i) game->OpenChest(*chests[static_cast<size_t>(i)]);  // one more than the keys
        runner.RunFrames(20, 0.1f);  // the claim box follows after 1.3 seconds
    }
    std::string ClaimText() const { return TextOf(&game->m_claimRewardsPanel->transform().GetChild(0)->Find("Text_Reward")->gameObject()); }
    std::string TimerText() const { return TextOf(&game->m_btnChestGame->transform().Find("Timer")->gameObject()); }

    ChestGameManager* game = nullptr;
    std::vector<GameObject*> chests;
};

TEST_F(ChestGameTest, AFreshInstallPlaysThreeChestsAndPaysTheirSumOnce) {
    Game();
    EXPECT_EQ(Global::GetChestKeyCount(), 3);
    EXPECT_TRUE(game->m_btnChestGame->GetComponent<Button>()->interactable());
    PlayRound();
    EXPECT_EQ(Global::GetChestKeyCount(), 0);
    EXPECT_FALSE(chests[3]->GetComponent<Button>()->interactable()) << "the board closes with the last key";
    EXPECT_EQ(game->m_giftedCoins, 30);
    EXPECT_TRUE(game->m_claimRewardsPanel->activeSelf());
    EXPECT_EQ(ClaimText(), "30");
    // The first click pays and sets the gifted coins to 0, so the second finds nothing to pay.
    game->OnClaimRewardClicked();
    game->OnClaimRewardClicked();
    EXPECT_EQ(paid, std::vector<int>{30});
    EXPECT_EQ(game->m_giftedCoins, 0);
}

TEST_F(ChestGameTest, AVideoTriplesTheRoundOnce) {
    // Set before the round, so that a video is ready by the time the claim box opens.
    videoReady = true;
    Game();
    PlayRound();
    GameObject& video = game->m_claimRewardsPanel->transform().Find("Btn_CollectWithRV")->gameObject();
    EXPECT_TRUE(video.GetComponent<Button>()->interactable());
    EXPECT_EQ(TextOf(&video.transform().Find("Text_Reward")->gameObject()), "90");
    // The click only asks for the video. The scripted advertising plays nothing, so the test gives
    // the reward itself with GetChestGameReward.
    game->OnClickDoubleChestGame();
    EXPECT_EQ(videos, std::vector<RewardZone>{RewardZone::DoubleChestGame});
    // 30 x 3 = 90; if the second call counted as well, the sum would be 270.
    game->GetChestGameReward(3);
    game->GetChestGameReward(3);  // a second reward call for the same round
    EXPECT_EQ(ClaimText(), "90");
    EXPECT_TRUE(paid.empty()) << "nothing is paid before the claim";
    game->OnClaimRewardClicked();
    EXPECT_EQ(paid, std::vector<int>{90});
}

TEST_F(ChestGameTest, TheLockPeriodAndClockChanges) {
    struct Case {
        const char* what;
        Ticks clockMove;  // after the claim
        bool available;
        const char* timer;
    };
    // The lock lasts six hours from the claim, so an hour later five are left. With the clock set
    // back a day, 30 hours would remain by plain subtraction, but the wait is held to one full
    // period of six. Keys return only when the lock is over.
    const Case cases[] = {
        {"just claimed", {}, false, "06:00:00"},
        {"an hour later", hours{1}, false, "05:00:00"},
        {"after the lock", hours{6} + minutes{1}, true, ""},
        {"clock set back a day", -hours{24}, false, "06:00:00"},
        {"clock set forward a week", hours{24 * 7}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObscuredPrefs::DeleteAll();
        paid.clear();
        Game();
        PlayRound();
        game->OnClaimRewardClicked();
        now = now + c.clockMove;
        // One and a half seconds of frames let the manager notice the moved clock; frames do not
        // advance now themselves.
        runner.RunFrames(3, 0.5f);
        EXPECT_EQ(game->m_btnChestGame->GetComponent<Button>()->interactable(), c.available);
        EXPECT_EQ(TimerText(), c.timer);
        EXPECT_EQ(Global::GetChestKeyCount(), c.available ? 3 : 0);
        // Takes the move back, so that every case starts from the same noon.
        now = now - c.clockMove;
        // The old manager is destroyed and a frame run, so that it does not act alongside the one
        // of the next case.
        Destroy(&game->gameObject());
        runner.Step(0.02f);
    }
}

TEST_F(ChestGameTest, TheLockSurvivesARestartAndAStoredDateThatDoesNotParseOpensIt) {
    Game();
    PlayRound();
    game->OnClaimRewardClicked();
    // Destroying the manager and building a new one stands for a restart, so the lock has to come
    // from what was stored. Two of the six hours have passed, which leaves 04:00:00.
    Destroy(&game->gameObject());
    now = now + hours{2};
    Game();
    EXPECT_FALSE(game->m_btnChestGame->GetComponent<Button>()->interactable());
    EXPECT_EQ(TimerText(), "04:00:00");

    // A date that cannot be read counts as no lock, so the player gets the three keys back instead
    // of being shut out.
    ObscuredPrefs::SetString(PreferenceKeys::LastChestGameDate, "garbage");
    Game();
    runner.Step(0.02f);
    EXPECT_EQ(Global::GetChestKeyCount(), 3);
}

TEST_F(ChestGameTest, ClosingTheWindowOnTheSumKeepsItsClaim) {
    Game();
    PlayRound();
    // Closing does not claim. Opening again must show the same sum and not begin a new round, and
    // the claim then pays the 30 once.
    game->CloseChestGamePanel();
    game->OpenChestGamePanel();
    EXPECT_TRUE(game->m_claimRewardsPanel->activeSelf());
    game->OnClaimRewardClicked();
    EXPECT_EQ(paid, std::vector<int>{30});
}

}  // namespace
}  // namespace Cubrix
