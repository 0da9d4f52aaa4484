// The frames-per-second label covers no button of the HUD, its reward buttons or the open shop, on
// a wide and on a squarer screen (it once hid the Chests button and a shop tab); no two of the HUD's
// buttons, its first-goals strip and the advertising banner cover each other on the screens of
// phones, browsers and tablets.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "content/AdsBuilder.h"
#include "content/CheckpointPanelBuilder.h"
#include "content/FrameRateLabel.h"
#include "content/HotbarBuilder.h"
#include "content/RewardsBuilder.h"
#include "content/ShopBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "rewards/DailyQuests.h"
#include "shell/FrameRateDisplay.h"
#include "shell/HoldButton.h"
#include "shop/ShopController.h"

namespace Cubrix {
namespace {

class HudLayout : public Testing::HudTestScene {};

struct Size {
    int width;
    int height;
};

// Rects that only meet at an edge or a corner (to within rounding) do not overlap.
bool Overlap(const UIRect& a, const UIRect& b) {
    const UIRect both = a.Intersect(b);
    return both.size.x > 0.5f && both.size.y > 0.5f;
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

// The standard banner: 520 x 100 at the top centre, on a canvas scaled as the advertisements' is.
UIRect BannerStrip() {
    GameObject& root = GameObject::Create("BannerStripProbe");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().screenMatch = ScreenMatch::Expand;
    RectTransform& strip = RectTransform::Create("Strip", &canvasRect);
    strip.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    strip.pivot = {0.5f, 1.0f};
    strip.sizeDelta = {520.0f, 100.0f};
    return strip.placement().ScreenBounds();
}

TEST_F(HudLayout, NothingCoversAnythingElseOnPhonesBrowsersAndTablets) {
    const Size screen{Screen::width(), Screen::height()};
    hud = &HudBuilder::Build();
    HotbarBuilder::Build(*hud);
    RewardsBuilder::Build(*hud);
    CheckpointPanelBuilder::Build(*hud);
    AdsBuilder::BuildPauseAds();
    runner().Step();
    if (DailyQuests* quests = DailyQuests::m_instance.get(); quests && quests->m_dailyGiftClaimPanel)
        quests->m_dailyGiftClaimPanel->SetActive(false);
    const Size sizes[] = {
        {1920, 1080},  // 16:9
        {2400, 1080},  // 20:9, most phones
        {2532, 1170},  // 19.5:9
        {1688, 780},   // a phone's browser in landscape, the page under its bars
        {1688, 600},   // the same with the browser's bars shown
        {1440, 1080},  // 4:3
        {2048, 1536},  // a tablet
    };
    for (const Size size : sizes) {
        Screen::SetSize(size.width, size.height);
        runner().Step();
        std::vector<std::pair<std::string, UIRect>> shown{{"the banner", BannerStrip()}};
        if (Transform* goals = hud->transform().Find("MainPanel/FirstGoals"); goals && goals->gameObject().activeInHierarchy())
            shown.emplace_back("FirstGoals", goals->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds());
        for (const Button* button : hud->gameObject().GetComponentsInChildren<Button>())
            shown.emplace_back(button->gameObject().name(), button->GetComponent<RectTransform>()->placement().ScreenBounds());
        for (const HoldButton* button : hud->gameObject().GetComponentsInChildren<HoldButton>())
            shown.emplace_back(button->gameObject().name(), button->GetComponent<RectTransform>()->placement().ScreenBounds());
        ASSERT_GE(shown.size(), 29u);  // the banner, the goals, 18 buttons and 9 hotbar slots
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(Overlap(shown[a].second, shown[b].second))
                    << shown[a].first << " and " << shown[b].first << " at " << size.width << "x" << size.height;
    }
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
