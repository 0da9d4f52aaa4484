// The widgets the screens are built from, pressed as a player presses them: labels that must let a
// tap through to the button under them, a row whose buttons each call their own action, and a message box
// that blocks what is under it and closes from its own button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiTestScene.h"

namespace Cubrix {
namespace {

using namespace UiKit;

class UiKitTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        canvasRect->Stretch();
    }
    void Tap(glm::vec2 at) {
        events.Process({Finger(0, at, PointerPhase::Began)});
        events.Process({Finger(0, at, PointerPhase::Ended)});
    }
    static glm::vec2 CentreOf(const GameObject& object) {
        return object.GetComponent<RectTransform>()->placement().ScreenBounds().center();
    }
};

TEST_F(UiKitTest, ALabelDrawnOverAButtonLetsTheTapThrough) {
    int presses = 0;
    Button& button = ClickButton(*canvasRect, "Btn_Test", "Press me", kCentre, {0, 0}, {400, 200},
                                 glm::vec4{0.2f, 0.4f, 0.8f, 1.0f}, [&presses] { ++presses; });
    // A screen's title or hint over everything, as the reward screens have.
    Label(*canvasRect, "Hint", "Tap a button", 40);
    Write(Place("Note", *canvasRect, kCentre, {0, 0}, {600, 300}), "Over the button", 40);

    Tap(CentreOf(button.gameObject()));
    EXPECT_EQ(presses, 1);
}

TEST_F(UiKitTest, EachButtonOfARowCallsItsOwnAction) {
    std::vector<std::string> pressed;
    const std::vector<Button*> row =
        ButtonRow(*canvasRect, kTopLeft, {150, -100}, {250, 0}, {200, 120}, glm::vec4{0.9f, 0.7f, 0.1f, 1.0f},
                  {{"Btn_A", "A", [&pressed] { pressed.push_back("A"); }},
                   {"Btn_B", "B", [&pressed] { pressed.push_back("B"); }},
                   {"Btn_C", "C", [&pressed] { pressed.push_back("C"); }}});
    ASSERT_EQ(row.size(), 3u);
    // Pressed out of order, so a row that hands every button the same action, or shifts them, shows.
    for (const int index : {2, 0, 1}) Tap(CentreOf(row[static_cast<size_t>(index)]->gameObject()));
    EXPECT_EQ(pressed, (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(UiKitTest, AShownMessageBoxKeepsTapsFromWhatIsUnderItAndClosesFromItsButton) {
    int underneath = 0;
    ClickButton(*canvasRect, "Btn_Under", "Under", kBottomLeft, {150, 100}, {200, 120},
                glm::vec4{0.3f, 0.3f, 0.3f, 1.0f}, [&underneath] { ++underneath; });
    const MessageBox shown =
        AddMessageBox(*canvasRect, "MsgBox_Test", {0.0f, 0.0f, 0.0f, 0.5f}, {600, 400}, glm::vec4{0.2f});
    EXPECT_FALSE(shown.layer.gameObject().activeSelf()) << "a message box waits to be shown";
    EXPECT_EQ(shown.box.transform().parent(), &shown.layer.transform());
    Button& close = ClickButton(shown.box, "Btn_Close", "Close", kBottom, {0, 80}, {240, 100},
                                glm::vec4{0.6f, 0.2f, 0.2f, 1.0f}, Hide(shown.layer.gameObject()));

    const glm::vec2 under = CentreOf(*GameObject::Find("Btn_Under"));
    Tap(under);
    EXPECT_EQ(underneath, 1);

    shown.layer.gameObject().SetActive(true);
    Tap(under);
    EXPECT_EQ(underneath, 1) << "the dimmed layer takes the tap";
    Tap(CentreOf(close.gameObject()));
    EXPECT_FALSE(shown.layer.gameObject().activeSelf());
    Tap(under);
    EXPECT_EQ(underneath, 2);
}

}  // namespace
}  // namespace Cubrix
