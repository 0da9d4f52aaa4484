// Fifteen minutes of a new player who never watches a video: walks a fixed spiral from the spawn
// point, steps onto the coins that lie beside the way, stops now and then to dig and picks up what
// the broken blocks drop, and takes the free rewards when they are due (the first day's claim, the
// free gift, the free spin of the wheel). The coins earned must buy a first house: a door, two
// windows, a bed and a ladder from the shipped catalogue, with planks that cost nothing.
#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "content/CoinTemplate.h"
#include "environment/CoinController.h"
#include "environment/CoinPlacement.h"
#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/services/AdvertisingHeadless.h"
#include "platform/ui/Button.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/RewardClock.h"
#include "rewards/TreasureObject.h"
#include "shell/UIController.h"
#include "shop/BlockCatalogueText.h"
#include "shop/ShopController.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

constexpr float kStep = 0.25f;        // one block of walking at the player's 4 blocks a second
constexpr float kFrame = 0.04f;
constexpr float kPlaySeconds = 15.0f * 60.0f;
constexpr float kDigEverySeconds = 30.0f;
constexpr int kBlocksPerDig = 6;
constexpr float kReachToCoins = 2.5f;  // a coin this close to the way is worth the step aside
constexpr int kLookEveryBlocks = 2;

// The first house: Oak Door, Window, Red Bed, Ladder; Oak Planks (26) are free. A block is
// unlocked once and placed as often as the player likes, so two windows cost one unlock.
constexpr int kHouse[] = {128, 75, 136, 71};
constexpr int kPlanks = 26;
constexpr int kSmallestWheelPrize = 50;

int Price(const BlockCatalogueText& catalogue, int id) {
    for (const BlockCatalogueText::Row& row : catalogue.rows)
        if (row.index == id) return row.price;
    ADD_FAILURE() << "block " << id << " is not in the catalogue";
    return 0;
}

class EconomyRun {
public:
    EconomyRun() {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        PlayerPrefs::SetInt(PreferenceKeys::Quality, 0);
        dynamic_cast<AdvertisingHeadless&>(Services::Ads()).FailNextLoads(AdFormat::Rewarded, 1000000);
        m_start = DateTime::Now();
        RewardClock::now = [this] { return m_start + std::chrono::milliseconds(static_cast<int64_t>(m_played * 1000.0f)); };
        RegisterScenes(runner.runtime());
        GameScene::ChooseWorld("EconomyWorld");
        runner.LoadScene(GameScene::Index);
    }
    ~EconomyRun() { RewardClock::now = nullptr; }

    bool Start() {
        return runner.RunUntil(ChunkManager::SpawnAreaMeshed, 3000) &&
               runner.RunUntil([] { return Global::playerController && Global::playerController->bLoaded; }, 900);
    }
    bool TimeLeft() const { return m_played < kPlaySeconds; }
    float played() const { return m_played; }

    void Frame(float seconds = kFrame) {
        runner.Step(seconds);
        m_played += seconds;
    }
    // A block of walking takes kStep of the player's time; the world needs only a short frame to
    // see the player arrive, which keeps fifteen minutes of play quick to run.
    static constexpr int kWorldWaitFrames = 3000;

    void WalkingFrame() {
        runner.Step(kFrame);
        m_played += kStep;
    }

    // Walks one block toward `target`, standing on the ground; waits where the world has not come yet.
    void WalkTo(glm::vec2 target) {
        GameObject& player = Player();
        glm::vec3 at = player.transform().position();
        const glm::vec2 way = target - glm::vec2(at.x, at.z);
        const float length = glm::length(way);
        const glm::vec2 next = length <= 1.0f ? target : glm::vec2(at.x, at.z) + way / length;
        Ground ground = GroundAt(next);
        // The run plays a block of walking in one frame, far faster than chunks stream in, so it
        // waits here for the world without charging the player's time: a slow (sanitizer) build
        // must earn what a fast one does.
        for (int wait = 0; !ground.loaded && wait < kWorldWaitFrames; ++wait) {
            runner.Step(kFrame);
            ground = GroundAt(next);
        }
        // No way on (a cliff, a deep lake): the player spends the step and tries another way, so
        // a route that meets one still ends.
        if (!ground.height) {
            WalkingFrame();
            return;
        }
        player.transform().SetPosition({next.x, *ground.height + 0.05f, next.y});
        WalkingFrame();
        // A look around every few blocks: the walk passes within reach of what it sees.
        if (++m_blocksWalked % kLookEveryBlocks == 0) PickUpNearby();
    }

    // Steps onto every coin and dropped treasure close by, as a player who sees them does.
    void PickUpNearby(bool treasures = false) {
        const int before = Coins();
        for (int round = 0; round < 8 && TimeLeft(); ++round) {
            std::optional<glm::vec3> pickup = NearestPickup(treasures);
            if (!pickup) break;
            Player().transform().SetPosition(*pickup + glm::vec3(0.0f, 0.05f, 0.0f));
            WalkingFrame();
            WalkingFrame();
        }
        m_fromPickups += Coins() - before;
    }

    // Breaks the blocks under the player with the HUD's remove button.
    void Dig() {
        Camera::main()->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        UIController& hud = *Global::uiController;
        for (int i = 0; i < kBlocksPerDig && TimeLeft(); ++i) {
            hud.RemoveBlock(true);
            Frame();
            hud.RemoveBlock(false);
            for (int f = 0; f < 12; ++f) Frame();
            PickUpNearby(true);
        }
        Camera::main()->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }

    void TakeFreeRewards() {
        const int before = Coins();
        TakeEachFreeReward();
        m_fromRewards += Coins() - before;
    }
    int fromPickups() const { return m_fromPickups; }
    int fromRewards() const { return m_fromRewards; }
    int wheelPrizes() const { return m_wheelPrizes; }
    int spins() const { return m_spins; }

    CoinPlacement* Placement() {
        if (!m_placement)
            if (GameObject* found = GameObject::Find(CoinTemplate::PlacementName)) m_placement = found->GetComponent<CoinPlacement>();
        return m_placement.get();
    }

    GameObject& Player() {
        if (!m_player) m_player = GameObject::Find(GameScene::PlayerObjectName);
        return *m_player;
    }

    HeadlessRunner runner;

private:
    static int Coins() { return ShopController::m_instance ? ShopController::m_instance->m_coins : 0; }

    void TakeEachFreeReward() {
        DailyQuests* quests = DailyQuests::m_instance.get();
        if (!quests) return;
        if (quests->rewardOffered()) quests->ClaimDailyReward(1);
        quests->ShowFreeGift();
        if (quests->giftOffered()) quests->GetFreeGiftRerawd(1);
        if (quests->m_panelDailyGifts) quests->m_panelDailyGifts->SetActive(false);
        if (quests->m_freeGiftPanel) quests->m_freeGiftPanel->SetActive(false);
        FortuneWheelManager* wheel = quests->m_wheelOfFortune.get();
        if (!wheel) return;
        wheel->ShowWOF();
        Button* spin = wheel->m_btnSpin ? wheel->m_btnSpin->GetComponent<Button>() : nullptr;
        if (spin && spin->IsInteractable() && wheel->m_btnSpin->activeInHierarchy()) {
            const int before = Coins();
            spin->onClick.Invoke();
            for (int f = 0; f < 125; ++f) Frame();
            m_wheelPrizes += Coins() - before;
            ++m_spins;
        }
        if (wheel->m_panelWOF) wheel->m_panelWOF->SetActive(false);
    }

    // The top of the highest whole block in the column, from a little above the player's head;
    // none where the world has not come yet.
    // The ground a player steps onto in a column: not known while none of its chunks within a
    // step up or a fall have come, and none where nothing solid lies there (a cliff, a deep lake).
    // Chunks above the world's band never come, so only the loaded ones are searched.
    struct Ground {
        bool loaded = false;
        std::optional<float> height;
    };
    Ground GroundAt(glm::vec2 column) {
        const float head = std::floor(Player().transform().position().y) + 8.0f;
        bool loaded = false;
        for (float y = head; y > head - 24.0f; y -= 1.0f) {
            std::optional<VoxelInfo> voxel = Engine::PositionToVoxelInfo({column.x, y, column.y});
            if (!voxel) {
                if (loaded) break;
                continue;
            }
            loaded = true;
            const uint16_t id = static_cast<uint16_t>(voxel->GetVoxel().data);
            if (id != 0 && id < Engine::Blocks.size() && Engine::Blocks[id]->VTransparency == Transparency::solid &&
                !Engine::Blocks[id]->VPlant)
                return {true, y + 0.5f};
        }
        return {loaded, std::nullopt};
    }

    // The coins the world has laid out; treasures only where the player has just dug.
    std::optional<glm::vec3> NearestPickup(bool treasures) {
        const glm::vec3 at = Player().transform().position();
        std::optional<glm::vec3> nearest;
        auto consider = [&](const GameObject& object) {
            const glm::vec3 spot = object.transform().position();
            const float away = glm::distance(glm::vec2(spot.x, spot.z), glm::vec2(at.x, at.z));
            if (away > kReachToCoins || std::abs(spot.y - at.y) > 3.0f) return;
            if (!nearest || away < glm::distance(glm::vec2(nearest->x, nearest->z), glm::vec2(at.x, at.z))) nearest = spot;
        };
        if (CoinPlacement* placement = Placement())
            for (GameObject* coin : placement->PlacedCoins()) consider(*coin);
        if (treasures)
            for (GameObject* object : Runtime::Current().LiveObjects())
                if (object->GetComponent<TreasureObject>()) consider(*object);
        return nearest;
    }

    DateTime m_start;
    float m_played = 0.0f;
    Ref<GameObject> m_player;
    Ref<CoinPlacement> m_placement;
    int m_blocksWalked = 0;
    int m_fromPickups = 0;
    int m_fromRewards = 0;
    int m_wheelPrizes = 0;
    int m_spins = 0;
};

TEST(EconomyRun, FifteenMinutesWithoutAVideoBuyAFirstHouse) {
    Testing::TempFolder folder;
    Random::InitState(20270103);
    EconomyRun run;
    ASSERT_TRUE(run.Start());
    ShopController& shop = *ShopController::m_instance;
    const int startingCoins = shop.m_coins;

    run.TakeFreeRewards();
    // A square spiral out of the spawn point: legs of 12, 12, 24, 24, 36, 36 ... blocks.
    glm::vec2 corner(run.Player().transform().position().x, run.Player().transform().position().z);
    const glm::vec2 turns[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    float lastDig = 0.0f;
    for (int leg = 0; run.TimeLeft(); ++leg) {
        corner += turns[leg % 4] * (12.0f * static_cast<float>(leg / 2 + 1));
        for (int block = 0; block < 200 && run.TimeLeft(); ++block) {
            const glm::vec3 at = run.Player().transform().position();
            if (glm::distance(glm::vec2(at.x, at.z), corner) < 0.5f) break;
            run.WalkTo(corner);
            if (run.played() - lastDig >= kDigEverySeconds) {
                run.Dig();
                run.TakeFreeRewards();
                lastDig = run.played();
            }
        }
    }

    const BlockCatalogueText catalogue = BlockCatalogueText::LoadShipped();
    int house = Price(catalogue, kPlanks);
    for (int id : kHouse) house += Price(catalogue, id);
    const int earned = shop.m_coins - startingCoins;
    // The wheel's prize is luck: count every free spin as its smallest sector.
    const int unlucky = shop.m_coins - run.wheelPrizes() + run.spins() * kSmallestWheelPrize;
    std::printf("[economy] after 15 game minutes without a video: %d coins earned (%d picked up, %d free rewards of which "
                "%d from %d spins of the wheel); %d in hand, %d with the smallest prizes; the house costs %d\n",
                earned, earned - run.fromRewards(), run.fromRewards(), run.wheelPrizes(), run.spins(), shop.m_coins, unlucky, house);
    EXPECT_EQ(Price(catalogue, kPlanks), 0);
    EXPECT_GE(unlucky, house) << "a first house is within reach of a player who only explores and digs";
}

}  // namespace
}  // namespace Cubrix
