// The advertising banner sits at the top centre of the screen, over everything: the words of the
// shop, the chest game, the checkpoints panel and the wheel, and the wheel's pointer that shows the
// prize, must lie outside it, at 16:9 and at 4:3.
#include <gtest/gtest.h>

#include "ShopTestScene.h"
#include "content/CheckpointPanelBuilder.h"
#include "content/RewardsBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "player/SavePointController.h"
#include "rewards/ChestGameManager.h"
#include "rewards/DailyQuests.h"
#include "rewards/FortuneWheelManager.h"

namespace Cubrix {
namespace {

// The standard banner: 520 x 100 at the top centre of a canvas like the game's.
UIRect BannerStrip() {
    // The strip is measured on a canvas of its own, so that its canvas units turn into screen
    // pixels at the size now set.
    GameObject& root = GameObject::Create("BannerStripProbe");
    RectTransform& canvasRect = root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().screenMatch = ScreenMatch::Expand;
    RectTransform& strip = RectTransform::Create("Strip", &canvasRect);
    // Anchors and pivot all sit at the top centre, so the strip hangs down from the upper edge and
    // reaches 260 units to either side of the middle.
    strip.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    strip.pivot = {0.5f, 1.0f};
    strip.sizeDelta = {520.0f, 100.0f};
    return strip.placement().ScreenBounds();
}

// Every shown, non-empty text under `panel` that the banner covers.
std::vector<std::string> CoveredWords(GameObject& panel, const UIRect& banner) {
    std::vector<std::string> covered;
    // A stack of open nodes replaces recursion; the order of the walk affects only the order of
    // the reported words.
    std::vector<Transform*> open{&panel.transform()};
    while (!open.empty()) {
        Transform* at = open.back();
        open.pop_back();
        // Skipping before the children are pushed leaves out the whole hidden branch.
        if (!at->gameObject().activeInHierarchy()) continue;
        // Children are pushed before the text check, because containers without text may still
        // hold words further down.
        for (int i = 0; i < at->childCount(); ++i) open.push_back(at->GetChild(i));
        const Text* text = at->gameObject().GetComponent<Text>();
        if (!text || text->text.empty()) continue;
        // Measures the text's rectangle, not its letters, so a wide box with short words can be
        // reported although no letter is covered.
        const UIRect bounds = text->rectTransform()->placement().ScreenBounds();
        const UIRect overlap = bounds.Intersect(banner);
        // Both sides must overlap by more than half a pixel, so edges that merely touch or differ
        // by rounding are not counted.
        if (overlap.width() > 0.5f && overlap.height() > 0.5f) covered.push_back(at->gameObject().name() + " \"" + text->text + "\"");
    }
    return covered;
}

class PanelsBelowBanner : public Testing::ShopTestScene, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void TearDown() override {
        // The screen size is static and would otherwise carry over into later tests.
        Screen::SetSize(1280, 720);
        Testing::ShopTestScene::TearDown();
    }
};

TEST_P(PanelsBelowBanner, NoWordOfAPanelLiesUnderTheBanner) {
    // Set before anything is built, so that every canvas is laid out at the size under test from
    // its first frame.
    Screen::SetSize(GetParam().x, GetParam().y);
    ShopController& controller = StartShop();
    RewardsBuilder::Build(*hud);
    SavePointController& checkpoints = CheckpointPanelBuilder::Build(*hud);
    runner().Step();
    controller.EnableMenu(true);
    ChestGameManager& chests = *ChestGameManager::m_instance;
    // The panels are switched on directly and all stay open together. That does no harm, since
    // only rectangles are compared and nothing depends on which panel lies in front.
    chests.m_chestGameWindowPanel->SetActive(true);
    checkpoints.m_panelCheckPoints->SetActive(true);
    FortuneWheelManager& wheel = *DailyQuests::m_instance->m_wheelOfFortune;
    wheel.m_panelWOF->SetActive(true);
    // Gives the newly shown panels a frame before their rectangles are read.
    runner().Step();
    const UIRect banner = BannerStrip();
    runner().Step();
    for (GameObject* panel : {controller.m_menuPanel.get(), chests.m_chestGameWindowPanel.get(), checkpoints.m_panelCheckPoints.get(),
                              wheel.m_panelWOF.get()}) {
        ASSERT_NE(panel, nullptr);
        // Comparing with an empty list makes a failure print the covered words themselves.
        EXPECT_EQ(CoveredWords(*panel, banner), std::vector<std::string>{}) << panel->name();
    }
    // The pointer is looked up separately because CoveredWords reports only objects with text.
    Transform* pointer = wheel.m_panelWOF->transform().Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    const UIRect covered = pointer->gameObject().GetComponent<RectTransform>()->placement().ScreenBounds().Intersect(banner);
    EXPECT_FALSE(covered.width() > 0.5f && covered.height() > 0.5f) << "the banner hides the top of the wheel's pointer";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelsBelowBanner, ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(1024, 768)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& size) {
                             // The size is joined with an "x", as in 1920x1080, because gtest
                             // allows only letters, digits and underscores in these names.
                             return std::to_string(size.param.x) + "x" + std::to_string(size.param.y);
                         });

}  // namespace
}  // namespace Cubrix
