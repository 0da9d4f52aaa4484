/*
 * Feeds made-up finger samples to the event system and compares which widgets receive which
 * pointer events, and in what order. Images are placed in screen pixels on a headless canvas, and
 * recorder components on them append every event to a log, which is compared as a whole, so a
 * missing, extra or misplaced event fails the test. Each call to Process() stands for one frame
 * and carries all fingers touching at that time. The first tests ask only what lies under a point;
 * the later ones follow presses, drags, cancelled touches and button clicks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"

namespace Cubrix {
namespace {

// Writes every pointer event it receives into a shared log as "<object>:<event>".
class EventRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IDragHandler {
public:
    // Only the pointer is kept, so the log has to outlive every event the component may still
    // receive.
    explicit EventRecorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }
    void OnPointerEnter(PointerEventData&) override { Record("enter"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }
    void OnDrag(PointerEventData&) override { Record("drag"); }

private:
    void Record(const char* event) { m_log->push_back(name() + ":" + event); }
    std::vector<std::string>* m_log;
};

using Log = std::vector<std::string>;

class EventRouting : public UiTestScene {
protected:
    // Adds a recorder that writes to the fixture's log. Widgets made with plain ImageWidget() can
    // be hit as well but leave no entries of their own.
    Image& Recorded(const std::string& name, UIRect rect, RectTransform* parent = nullptr) {
        Image& image = ImageWidget(name, rect, parent);
        image.gameObject().AddComponent<EventRecorder>(&log);
        return image;
    }
    // Press and release go in separate calls, as in two frames, both at the same point.
    void Tap(glm::vec2 at, int finger = 0) {
        events.Process({Finger(finger, at, PointerPhase::Began)});
        events.Process({Finger(finger, at, PointerPhase::Ended)});
    }
    Log log;
};

TEST_F(EventRouting, HitTestListsOverlappingTargetsTopmostFirst) {
    Image& back = ImageWidget("Back", {{100, 100}, {400, 400}});
    ImageWidget("Front", {{200, 200}, {100, 100}});
    Image& passThrough = ImageWidget("Label", {{200, 200}, {50, 50}});
    // The label is the topmost image at (220, 220), but with raycastTarget off it must be missing
    // from the hits.
    passThrough.raycastTarget = false;

    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::RaycastAll({220, 220})) names.push_back(hit.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Back"}));

    EXPECT_TRUE(EventSystem::IsPointerOverUI({150, 150}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
    // Only Back covers (150, 150), as Front starts at 200, so switching Back off leaves nothing
    // there to hit.
    back.gameObject().SetActive(false);
    EXPECT_FALSE(EventSystem::IsPointerOverUI({150, 150}));
}

TEST_F(EventRouting, LaterCanvasLiesOnTop) {
    ImageWidget("Hud", {{0, 0}, {500, 500}});
    GameObject& overlay = GameObject::Create("Overlay");
    RectTransform& overlayRect = overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    ImageWidget("Popup", {{0, 0}, {100, 100}}, &overlayRect);
    // Both images cover (50, 50). The overlay was created later but has order 5, so with 10 the
    // first canvas must win: the sorting order counts before the order of creation.
    canvas->sortingOrder = 10;
    EXPECT_EQ(EventSystem::RaycastAll({50, 50}).front().gameObject->name(), "Hud");
}

TEST_F(EventRouting, ClippedChildIsNotHitOutsideItsViewport) {
    RectTransform& viewport = *ImageWidget("Viewport", {{0, 0}, {200, 200}}).rectTransform();
    viewport.gameObject().AddComponent<RectMask>();
    // The row reaches from y = 150 to 350 while its masked viewport ends at 200. A point at 180
    // lies in both; one at 300 lies in the row alone and must hit nothing.
    ImageWidget("Row", {{0, 150}, {200, 200}}, &viewport);
    EXPECT_EQ(EventSystem::RaycastAll({100, 180}).front().gameObject->name(), "Row");
    EXPECT_FALSE(EventSystem::IsPointerOverUI({100, 300}));
}

TEST_F(EventRouting, TopmostTargetGetsTheEventsInOrder) {
    Recorded("Back", {{100, 100}, {400, 400}});
    Recorded("Front", {{200, 200}, {100, 100}});
    Tap({250, 250});
    // Back lies under the same point and must get nothing at all. The exit comes last, because a
    // finger that has been lifted is no longer over anything.
    EXPECT_EQ(log, (Log{"Front:enter", "Front:down", "Front:up", "Front:click", "Front:exit"}));
}

TEST_F(EventRouting, EventsBubbleToTheNearestAncestorWithAHandler) {
    Image& panel = Recorded("Panel", {{100, 100}, {400, 400}});
    Image& icon = ImageWidget("Icon", {{200, 200}, {50, 50}}, panel.rectTransform());
    (void)icon;
    // The icon is hit first but has no handlers, so its parent gets the whole sequence, enter and
    // exit included.
    Tap({210, 210});
    EXPECT_EQ(log, (Log{"Panel:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
}

TEST_F(EventRouting, PressAndReleaseOnDifferentWidgetsGiveNoClick) {
    Recorded("A", {{0, 0}, {100, 100}});
    Recorded("B", {{200, 0}, {100, 100}});
    events.Process({Finger(0, {50, 50}, PointerPhase::Began)});
    // In this one frame the hover changes first, from A to B, and the drag follows. Drag and
    // release both go to A, where the press began, even though the finger is now over B.
    events.Process({Finger(0, {250, 50}, PointerPhase::Moved)});
    events.Process({Finger(0, {250, 50}, PointerPhase::Ended)});
    // A also takes drags, so moving off it drags it; it still gets no click.
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up", "B:exit"}));
}

TEST_F(EventRouting, CanceledOrVanishedTouchGivesUpButNoClick) {
    Recorded("A", {{0, 0}, {100, 100}});
    events.Process({Finger(0, {50, 50}, PointerPhase::Began)});
    events.Process({Finger(0, {50, 50}, PointerPhase::Canceled)});
    events.Process({Finger(1, {50, 50}, PointerPhase::Began)});
    // An empty frame means that finger 1 is gone without having ended. It is treated like the
    // cancelled touch above: up and exit, but no click.
    events.Process({});
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:exit", "A:enter", "A:down", "A:up", "A:exit"}));
}

TEST_F(EventRouting, HeldButtonKeepsItsPressWhileAnotherFingerDrags) {
    Image& arrow = ImageWidget("Btn_Forward", {{0, 0}, {150, 150}});
    Button& button = arrow.gameObject().AddComponent<Button>();
    Recorded("CameraPad", {{960, 0}, {960, 1080}});
    Log held;
    // The button and this recorder sit on the same object and both get its events. A log of its
    // own keeps the two fingers' sequences apart.
    arrow.gameObject().AddComponent<EventRecorder>(&held);

    events.Process({Finger(0, {75, 75}, PointerPhase::Began)});
    // A resting finger has to be sent again in every frame, since one left out of the samples
    // counts as vanished and would release the button.
    events.Process({Finger(0, {75, 75}, PointerPhase::Stationary), Finger(1, {1200, 500}, PointerPhase::Began)});
    for (int frame = 1; frame <= 3; ++frame) {
        // Finger 0 shifts by a single pixel, which is too little to start a drag, so no drag
        // appears in its log. Finger 1 goes to 1220, 1240 and 1260 and gives three drags.
        events.Process({Finger(0, {76, 75}, PointerPhase::Moved),
                        Finger(1, {1200.0f + 20.0f * frame, 500}, PointerPhase::Moved)});
        EXPECT_TRUE(button.isPressed());
    }
    // Finger 1 lifts while still over the pad, so the pad gets a click even after the drags. The
    // button must stay pressed, because only its own finger can release it.
    events.Process({Finger(0, {76, 75}, PointerPhase::Stationary), Finger(1, {1260, 500}, PointerPhase::Ended)});
    EXPECT_TRUE(button.isPressed());
    events.Process({Finger(0, {76, 75}, PointerPhase::Ended)});
    EXPECT_FALSE(button.isPressed());

    EXPECT_EQ(held, (Log{"Btn_Forward:enter", "Btn_Forward:down", "Btn_Forward:up", "Btn_Forward:click", "Btn_Forward:exit"}));
    // The first move passes the drag threshold, then every move drags.
    EXPECT_EQ(log, (Log{"CameraPad:enter", "CameraPad:down", "CameraPad:drag", "CameraPad:drag", "CameraPad:drag",
                        "CameraPad:up", "CameraPad:click", "CameraPad:exit"}));
}

TEST_F(EventRouting, ButtonClickRespectsInteractableAndTintsItsGraphic) {
    Image& image = ImageWidget("Btn_Buy", {{0, 0}, {100, 100}});
    Button& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // Press and release are sent separately here, not through Tap(), so that the pressed tint can
    // be checked in between.
    events.Process({Finger(0, {50, 50}, PointerPhase::Began)});
    EXPECT_EQ(image.vertexColor(), button.colors.pressedColor);
    events.Process({Finger(0, {50, 50}, PointerPhase::Ended)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.vertexColor(), button.colors.normalColor);

    // The disabled tint must show at once, without a frame in between. The tap after it must leave
    // the count at 1.
    button.SetInteractable(false);
    EXPECT_EQ(image.vertexColor(), button.colors.disabledColor);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, ListenerThatDestroysItsButtonIsSafe) {
    Image& image = ImageWidget("Close", {{0, 0}, {100, 100}});
    Button& button = image.gameObject().AddComponent<Button>();
    GameObject* object = &image.gameObject();
    // The listener switches off and destroys the very object whose click is being delivered. The
    // pointer is captured by value, so it does not depend on the image or button references.
    button.onClick.AddListener([object] { object->SetActive(false); Destroy(object); });
    Tap({50, 50});
    runner.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
}

}  // namespace
}  // namespace Cubrix
