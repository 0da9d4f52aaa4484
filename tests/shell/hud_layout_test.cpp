// The frames-per-second label covers no button of the HUD, its reward buttons or the open shop, on
// a wide and on a squarer screen (it once hid the Chests button and a shop tab).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "content/FrameRateLabel.h"
#include "content/RewardsBuilder.h"
#include "content/ShopBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "rewards/DailyQuests.h"
#include "shell/FrameRateDisplay.h"
#include "shop/ShopController.h"

namespace Cubrix {
namespace {

class HudLayout : public Testing::HudTestScene {};

struct Size {
    int width;
    int height;
};

bool Overlap(const UIRect& a, const UIRect& b) {
    const UIRect both = a.Intersect(b);
    return both.size.x > 0.0f && both.size.y > 0.0f;
}

TEST_F(HudLayout, TheFrameRateLabelCoversNoButtonOnAWideOrASquarerScreen) {
    const bool shown = Global::bShowFrameRate;
    const Size screen{Screen::width(), Screen::height()};
    Global::bShowFrameRate = true;
    hud = &HudBuilder::Build();
    ShopController& shop = ShopBuilder::Build();
    RewardsBuilder::Build(*hud);
    FrameRateDisplay& label = FrameRateLabel::Build();
    runner().Step();
    if (DailyQuests* quests = DailyQuests::m_instance.get(); quests && quests->m_dailyGiftClaimPanel)
        quests->m_dailyGiftClaimPanel->SetActive(false);
    const RectTransform& box = *label.transform().Find("Text")->gameObject().GetComponent<RectTransform>();

    for (const Size size : {Size{1920, 1080}, Size{1440, 1080}}) {
        Screen::SetSize(size.width, size.height);
        for (bool shopOpen : {false, true}) {
            shop.EnableMenu(shopOpen);
            runner().Step();
            const UIRect labelRect = box.placement().ScreenBounds();
            std::vector<Button*> buttons = hud->gameObject().GetComponentsInChildren<Button>();
            for (Button* button : shop.gameObject().GetComponentsInChildren<Button>()) buttons.push_back(button);
            ASSERT_GE(buttons.size(), 5u);  // the shown ones
            for (const Button* button : buttons)
                EXPECT_FALSE(Overlap(labelRect, button->GetComponent<RectTransform>()->placement().ScreenBounds()))
                    << button->gameObject().name() << " at " << size.width << "x" << size.height << (shopOpen ? " in the shop" : "");
        }
    }
    Global::bShowFrameRate = shown;
    Screen::SetSize(screen.width, screen.height);
}

// Each day of the daily strip: its name, prize, claimed badge and "TODAY" strip never cover each other.
TEST_F(HudLayout, TheDailyStripsRowsCoverNoOtherRow) {
    hud = &HudBuilder::Build();
    RewardsBuilder::Build(*hud);
    runner().Step();
    DailyQuests& quests = *DailyQuests::m_instance;
    quests.m_panelDailyGifts->SetActive(true);
    runner().Step();
    Transform& list = quests.m_giftListPanel->transform();
    ASSERT_GT(list.childCount(), 0);
    const char* rows[] = {"DayText", "Prize", "Checkmark", "Current"};
    for (int day = 0; day < list.childCount(); ++day) {
        Transform& entry = *list.GetChild(day);
        for (size_t a = 0; a < std::size(rows); ++a)
            for (size_t b = a + 1; b < std::size(rows); ++b) {
                const UIRect first = entry.Find(rows[a])->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
                const UIRect second = entry.Find(rows[b])->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds();
                EXPECT_FALSE(Overlap(first, second)) << rows[a] << " and " << rows[b] << " on day " << day + 1;
            }
    }
}

}  // namespace
}  // namespace Cubrix
