// The HUD's shop and reward buttons open the panels of the features built beside it in the game
// scene, and the HUD's first frame shows the shop's first tab of blocks.
#include <functional>

#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "content/RewardsBuilder.h"
#include "content/ShopBuilder.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"
#include "shop/ShopController.h"

namespace Cubrix {
namespace {

class HudFeatures : public Testing::HudTestScene {
protected:
    // The HUD with the shop and the reward panels, built in the game scene's order, first frame run.
    void StartHudWithFeatures(int shopTabBeforeStart = 0) {
        hud = &HudBuilder::Build();
        shop = &ShopBuilder::Build();
        RewardsBuilder::Build(*hud);
        shop->SelectBlockTab(shopTabBeforeStart);
        runner().Step();
        quests = DailyQuests::m_instance.get();
        ASSERT_TRUE(quests && quests->m_wheelOfFortune);
        // A first start offers day 1 in a box over the HUD; the player takes it later.
        if (quests->m_dailyGiftClaimPanel) quests->m_dailyGiftClaimPanel->SetActive(false);
    }

    ShopController* shop = nullptr;
    DailyQuests* quests = nullptr;
};

TEST_F(HudFeatures, EachButtonOpensItsPanel) {
    StartHudWithFeatures();
    struct Case {
        const char* button;
        std::function<GameObject*()> panel;
    };
    const Case cases[] = {
        {"Btn_FreeGift", [&] { return quests->m_freeGiftPanel.get(); }},
        {"Btn_DailyGifts", [&] { return quests->m_panelDailyGifts.get(); }},
        {"Btn_SpinWOF", [&] { return quests->m_wheelOfFortune->m_panelWOF.get(); }},
    };
    for (const Case& c : cases) {
        GameObject* panel = c.panel();
        ASSERT_TRUE(panel) << c.button;
        EXPECT_FALSE(panel->activeInHierarchy()) << c.button;
        Tap(std::string("MainPanel/") + c.button);
        EXPECT_TRUE(panel->activeInHierarchy()) << c.button;
        panel->SetActive(false);
    }

    // The shop's menu takes the HUD's place while it is open.
    EXPECT_FALSE(shop->IsMenuOpen());
    Tap("MainPanel/Btn_Shop");
    EXPECT_TRUE(shop->IsMenuOpen());
    EXPECT_FALSE(hud->mainPanel->activeSelf());
}

TEST_F(HudFeatures, TheFirstFrameShowsTheShopsFirstTab) {
    StartHudWithFeatures(2);
    ASSERT_GT(shop->m_blockTabs.size(), 2u);
    EXPECT_TRUE(shop->m_blockTabs[0]->activeSelf());
    EXPECT_FALSE(shop->m_blockTabs[2]->activeSelf());
}

}  // namespace
}  // namespace Cubrix
