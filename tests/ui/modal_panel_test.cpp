// Open dialogs stack: the back key closes only the topmost (never the one it just opened), the first
// to open frees a captured mouse, the last to close captures it again, and a dialog's field gets the
// keyboard.
#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModalPanel.h"

namespace Cubrix {
namespace {

class ModalPanelTest : public UiTestScene {
protected:
    // Mouse capture is static state in Input, and the first test ends with it switched on. Freeing
    // it here keeps that from leaking into whichever test runs next.
    ~ModalPanelTest() override { Input::SetMouseCaptured(false); }

    // The dialog covers the whole screen and starts closed, so a test decides when and in which
    // order dialogs open.
    GameObject& Dialog(const std::string& name) {
        GameObject& dialog = ImageWidget(name, {{0, 0}, {1920, 1080}}).gameObject();
        dialog.AddComponent<ModalPanel>();
        dialog.SetActive(false);
        return dialog;
    }
    void PressBack() {
        runner.input().KeyPress(KeyCode::Escape);
        // The Opener below acts on the release of the key, so the run must be long enough to show
        // the release as well as the press.
        runner.RunFrames(2);
    }
};

TEST_F(ModalPanelTest, BackClosesTheTopmostAndTheLastGivesTheMouseBack) {
    GameObject& lower = Dialog("Lower");
    GameObject& upper = Dialog("Upper");
    Input::SetMouseCaptured(true);
    lower.SetActive(true);
    runner.Step();
    EXPECT_FALSE(Input::mouseCaptured());
    upper.SetActive(true);
    runner.Step();

    struct Step {
        bool lowerOpen;
        bool upperOpen;
        bool captured;
    };
    // One row is the state after one more press: the first closes Upper and leaves the mouse free,
    // the second closes Lower and captures the mouse again.
    for (const Step expected : {Step{true, false, false}, Step{false, false, true}}) {
        PressBack();
        EXPECT_EQ(lower.activeSelf(), expected.lowerOpen);
        EXPECT_EQ(upper.activeSelf(), expected.upperOpen);
        EXPECT_EQ(ModalPanel::AnyOpen(), expected.lowerOpen || expected.upperOpen);
        EXPECT_EQ(Input::mouseCaptured(), expected.captured);
    }
}

TEST_F(ModalPanelTest, TheBackKeyThatOpensADialogLeavesItOpen) {
    GameObject& dialog = Dialog("Confirm");
    // Asks to leave on the back key, as the game does, unless a dialog answered it.
    struct Opener : Component {
        Ref<GameObject> dialog;
        void Update() override {
            // If the dialog closes earlier in the same frame, AnyOpen is already false here.
            // BackKeyTaken then keeps that same key from opening it again.
            if (Input::backKeyUp() && !ModalPanel::AnyOpen() && !ModalPanel::BackKeyTaken() && dialog) dialog->SetActive(true);
        }
    };
    Widget("Opener", {{0, 0}, {1, 1}}).gameObject().AddComponent<Opener>().dialog = &dialog;
    PressBack();
    EXPECT_TRUE(dialog.activeSelf());
    PressBack();
    EXPECT_FALSE(dialog.activeSelf());
}

TEST_F(ModalPanelTest, BackDoesTheDialogsOwnCancel) {
    GameObject& dialog = Dialog("Named");
    int cancelled = 0;
    dialog.GetComponent<ModalPanel>()->onBack = [&cancelled] { ++cancelled; };
    dialog.SetActive(true);
    runner.Step();
    PressBack();
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(dialog.activeSelf()) << "the cancel decides what closes";
}

TEST_F(ModalPanelTest, TheFirstFieldGetsTheKeyboard) {
    GameObject& dialog = Dialog("Name");
    RectTransform& box = Widget("Field", {{600, 500}, {700, 90}}, dialog.GetComponent<RectTransform>());
    box.gameObject().AddComponent<Image>();
    InputField& field = box.gameObject().AddComponent<InputField>();
    // The field is in place before the dialog opens, and no tap follows, so the focus can come
    // from the opening alone.
    dialog.SetActive(true);
    runner.Step();
    EXPECT_TRUE(field.isFocused());
    runner.input().TypeText("Oak");
    runner.Step();
    EXPECT_EQ(field.text(), "Oak");
    dialog.SetActive(false);
    // No frame is stepped after closing, so switching the dialog off must itself end the text
    // input.
    EXPECT_FALSE(Input::textInputActive());
}

}  // namespace
}  // namespace Cubrix
