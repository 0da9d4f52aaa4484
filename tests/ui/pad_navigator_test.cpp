// Menus with a gamepad: the d-pad walks the focus over the buttons a finger could reach, south
// presses as a tap does, east is the back key, and play on the sticks lets the focus go.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiTestScene.h"
#include "platform/ui/Button.h"

namespace Cubrix {
namespace {

class PadNavigation : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        for (const auto& [name, rect] : std::map<std::string, UIRect>{{"Left", {{100, 800}, {200, 100}}},
                                                                     {"Middle", {{400, 800}, {200, 100}}},
                                                                     {"Right", {{700, 800}, {200, 100}}},
                                                                     {"Below", {{400, 400}, {200, 100}}}}) {
            Button& button = ImageWidget(name, rect).gameObject().AddComponent<Button>();
            button.onClick.AddListener([this, name = name] { clicks[name]++; });
            buttons[name] = &button;
        }
        // A panel over the right button: a finger cannot reach it, so neither can the pad.
        ImageWidget("Cover", {{650, 750}, {300, 200}});
        runner.input().PadConnect();
        runner.Step();
    }
    void Press(KeyCode key) {
        runner.input().KeyPress(key);
        runner.RunFrames(2);
    }
    std::string Focused() {
        const Selectable* focus = runner.events().padNavigator().focused();
        return focus ? focus->name() : "";
    }
    std::map<std::string, Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST_F(PadNavigation, TheDpadWalksReachableButtonsAndSouthPresses) {
    EXPECT_EQ(Focused(), "") << "no focus before the pad is used for the menu";
    const struct {
        KeyCode key;
        const char* focus;
    } steps[] = {{KeyCode::PadRight, "Left"},    // the first press picks the top-left button
                 {KeyCode::PadRight, "Middle"},  //
                 {KeyCode::PadRight, "Middle"},  // the covered button is skipped, nothing lies beyond
                 {KeyCode::PadDown, "Below"},    //
                 {KeyCode::PadUp, "Middle"},     //
                 {KeyCode::PadLeft, "Left"}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Focused(), step.focus);
    }
    Press(KeyCode::PadSouth);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Left", 1}}));
}

TEST_F(PadNavigation, EastIsTheBackKeyAndTheSticksTakeTheFocusAway) {
    Press(KeyCode::PadDown);
    ASSERT_EQ(Focused(), "Left");
    runner.input().KeyPress(KeyCode::PadEast);
    bool back = false;
    for (int frame = 0; frame < 4; ++frame) {
        runner.Step();
        back = back || Input::backKeyDown();
    }
    EXPECT_TRUE(back);
    runner.input().PadAxisTo(PadAxis::LeftX, 1.0f);
    runner.Step();
    EXPECT_EQ(Focused(), "") << "walking is play, not a menu";
    runner.input().PadAxisTo(PadAxis::LeftX, 0.0f);
    Press(KeyCode::PadSouth);
    EXPECT_TRUE(clicks.empty()) << "without a focus south presses nothing";
}

}  // namespace
}  // namespace Cubrix
