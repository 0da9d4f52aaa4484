/*
 * Works sliders, dropdowns, input fields, toggles and copied templates as a finger or keyboard
 * would, then checks value, appearance and listener calls together. Pointer samples go straight to
 * the fixture's EventSystem and typing to ProcessTyping, with no frame stepped in between, so
 * widgets must respond within the call. Listeners write into lists kept by the test or its
 * fixture. Comparing a whole list shows a missing call, a repeated one and a change that should
 * have been silent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Cubrix {
namespace {

class Widgets : public UiTestScene {
protected:
    // Both samples carry the same finger id and position, so the pair is a click and not a drag or
    // two separate touches.
    void Tap(glm::vec2 at) {
        events.Process({Finger(0, at, PointerPhase::Began)});
        events.Process({Finger(0, at, PointerPhase::Ended)});
    }
    // Reads the placement at the time of the call, so a widget that was just moved or a list that
    // was just opened can be tapped straight away.
    glm::vec2 CentreOf(GameObject& object) {
        return object.GetComponent<RectTransform>()->placement().ScreenBounds().center();
    }
};

TEST_F(Widgets, SliderFollowsPressAndDragWithinItsRange) {
    // A 1000 px track from x = 100 with a handle inside a handle area.
    Slider& slider = ImageWidget("m_sliderSensitivity", {{100, 100}, {1000, 40}}).gameObject().AddComponent<Slider>();
    RectTransform& handleArea = RectTransform::Create("Handle Slide Area", slider.GetComponent<RectTransform>());
    // The area fills the track, so the handle's anchors, as fractions of that area, are fractions
    // of the track as well.
    handleArea.Stretch();
    RectTransform& handle = RectTransform::Create("Handle", &handleArea);
    handle.gameObject().AddComponent<Image>();
    slider.handleRect = Ref<RectTransform>(&handle);
    slider.minValue = 1.0f;
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

    events.Process({Finger(0, {100 + 500, 120}, PointerPhase::Began)});      // 0.5 of 1..10 = 5.5 -> 6
    events.Process({Finger(0, {100 + 520, 120}, PointerPhase::Moved)});      // still 6: no second call
    events.Process({Finger(0, {100 + 2000, 120}, PointerPhase::Moved)});     // past the end: 10
    events.Process({Finger(0, {100 + 2000, 120}, PointerPhase::Ended)});
    // Three samples reach the slider with a position that matters, yet two calls are heard: the
    // move from 5.5 to 5.68 rounds to the same 6.
    EXPECT_EQ(heard, (std::vector<float>{6.0f, 10.0f}));
    // The value 10 is the end of 1..10, a fraction of (10 - 1) / 9 = 1, and the handle's anchor
    // takes that fraction.
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 1.0f);

    // The silent setter still keeps to the range: -3 becomes 1, fraction 0, and the list stays at
    // two entries.
    slider.SetValueWithoutNotify(-3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Widgets, DropdownListsOptionsAndReportsTheChosenOne) {
    Image& box = ImageWidget("m_dropdownWorldSize", {{800, 600}, {300, 60}});
    Dropdown& dropdown = box.gameObject().AddComponent<Dropdown>();
    RectTransform& label = RectTransform::Create("Label", box.rectTransform());
    dropdown.captionText = Ref<Text>(&label.gameObject().AddComponent<Text>());
    dropdown.AddOptions({"Small", "Medium", "Large"});
    // Adding options shows the first one in the caption without a choice having been made. The
    // listener is attached after this, so the list begins empty.
    EXPECT_EQ(dropdown.captionText->text, "Small");
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int value) { heard.push_back(value); });

    Tap(CentreOf(box.gameObject()));
    // The items exist while the list is open, so the test stops here if the tap failed to open it.
    ASSERT_TRUE(dropdown.IsExpanded());
    const std::vector<GameObject*> items = dropdown.listItems();
    ASSERT_EQ(items.size(), 3u);
    // The list hangs below the box.
    EXPECT_LT(CentreOf(*items[0]).y, 600.0f);
    Tap(CentreOf(*items[2]));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "Large");

    // Choosing the current option again, or pressing outside the list, says nothing.
    Tap(CentreOf(box.gameObject()));
    // The items are asked for again because the list was closed and reopened; the pointers in
    // items belong to the earlier opening.
    Tap(CentreOf(*dropdown.listItems()[2]));
    Tap(CentreOf(box.gameObject()));
    // This point is outside the box, which spans x 800 to 1100, and away from the list below it.
    Tap({50, 1000});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // Index 7 is past the last option and is held to 2. That is already the value, so nothing is
    // reported.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value(), 2);
    dropdown.SetValue(0);
    // Setting 0 from code is a real change and is reported just as a tap would be.
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
}

class InputFieldTest : public Widgets {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since ImageWidget hangs the box on the canvas made
        // there.
        Widgets::SetUp();
        Image& box = ImageWidget("m_inpWorldName", {{100, 100}, {600, 80}});
        field = &box.gameObject().AddComponent<InputField>();
        RectTransform& textRect = RectTransform::Create("Text", box.rectTransform());
        field->textComponent = Ref<Text>(&textRect.gameObject().AddComponent<Text>());
        RectTransform& hintRect = RectTransform::Create("Placeholder", box.rectTransform());
        // The hint is held as a plain Graphic: the field shows or hides it and needs nothing
        // particular to text.
        field->placeholder = Ref<Graphic>(&hintRect.gameObject().AddComponent<Text>());
        field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
    }
    // A field still focused ends its edit when the scene goes; the logs are gone by then.
    void TearDown() override { field->onEndEdit.RemoveAllListeners(); }

    InputField* field = nullptr;
    // One list takes the text after a change, the other the text when an edit ends, so tests can
    // tell typing from submitting.
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingInsideTheLimitAndSubmitting) {
    field->characterLimit = 5;
    field->ProcessTyping("ignored", false, false);  // not focused yet
    Tap({200, 140});
    ASSERT_TRUE(field->isFocused());
    field->ProcessTyping("Wö", false, false);
    field->ProcessTyping("rld\tXY", false, false);     // the tab is dropped, the limit cuts after 5 characters
    field->ProcessTyping("", true, false);            // backspace removes one character, not one byte
    field->ProcessTyping("", true, false);
    EXPECT_EQ(field->text(), "Wör");
    EXPECT_EQ(field->textComponent->text, "Wör");
    EXPECT_FALSE(field->placeholder->enabled());
    // The third argument is the return key, which submits a one-line field and takes the focus
    // from it.
    field->ProcessTyping("", false, true);
    EXPECT_FALSE(field->isFocused());
    // The call before the focus and the submit add nothing here, and "rld" arrives as one change,
    // not three.
    EXPECT_EQ(changes, (std::vector<std::string>{"Wö", "Wörld", "Wörl", "Wör"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Wör"}));
}

TEST_F(InputFieldTest, TypedMarkupShowsAsTyped) {
    Tap({200, 140});
    field->ProcessTyping("<color=red>", false, false);
    Text& label = *field->textComponent;
    // The field switches markup off on its label; otherwise a typed tag could vanish from view
    // while still being in the text.
    EXPECT_FALSE(label.richText);
    const Text::Layout layout = label.ComputeLayout(label.rectTransform()->rect(), 1.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].characters, U"<color=red>");
    // The tag has 11 characters, and all of them keep plain white.
    EXPECT_EQ(layout.lines[0].colors, std::vector<glm::vec4>(11, glm::vec4(1.0f)));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    Tap({200, 140});
    field->ProcessTyping("Home", false, false);
    // The box spans x 100 to 700 and y 100 to 180, so this tap misses it and ends the edit with
    // the text typed so far.
    Tap({1500, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Home"}));
    // Emptying the text from code brings the hint back, although the field is not focused.
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, AOneLineFieldScrollsToTheEndOfALongTextInsteadOfWrapping) {
    Text& label = *field->textComponent;
    label.rectTransform()->Stretch();
    label.fontSize = 40;
    // This is the alignment the field has to return to whenever the text fits.
    label.alignment = TextAnchor::MiddleLeft;
    struct Case {
        const char* typed;
        TextAnchor shown;
    };
    // The order matters: the short "Oak" comes after the long name, so an alignment left at the
    // right would be caught. Aligning a long text to the right is what brings its end into view.
    for (const Case c : {Case{"Oak Hill", TextAnchor::MiddleLeft},
                         Case{"A world with a name far too wide for its box", TextAnchor::MiddleRight},
                         Case{"Oak", TextAnchor::MiddleLeft}}) {
        field->SetText(c.typed);
        const Text::Layout layout = label.ComputeLayout(label.rectTransform()->rect(), 1.0f);
        EXPECT_EQ(layout.lines.size(), 1u) << c.typed;
        EXPECT_EQ(label.alignment, c.shown) << c.typed;
    }
    EXPECT_TRUE(field->GetComponent<RectMask>()) << "what scrolled out is clipped";
}

TEST_F(InputFieldTest, MultiLineFieldTakesReturnAsALineBreak) {
    field->lineType = InputField::LineType::MultiLineNewline;
    // Gives the field the focus without a tap; typing into an unfocused field is ignored.
    field->ActivateInputField();
    // Text and return arrive in one call, and the text goes in before the break: "ab", then the
    // new line, then "c".
    field->ProcessTyping("ab", false, true);
    field->ProcessTyping("c", false, false);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "ab\nc");
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image& box = ImageWidget("m_btn_Sound", {{0, 0}, {100, 100}});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& check = RectTransform::Create("Checkmark", box.rectTransform()).gameObject().AddComponent<Image>();
    // The mark lies over the middle of the box, where the taps land. Taking no hits, it leaves
    // them to the box below.
    check.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(&check);
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Tap({50, 50});
    // The toggle starts switched on, so the first tap reports false and hides the mark, and the
    // second brings it back.
    EXPECT_FALSE(check.enabled());
    Tap({50, 50});
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check.enabled());
}

// A component in a widget template that remembers another part of the template.
class PriceTag : public Component {
public:
    // In a copy this handle must point at the copy's own label, which the test below checks by
    // address.
    Ref<Text> price;
};

TEST_F(Widgets, CopiesOfATemplateKeepChildNamesAndListeners) {
    GameObject& prefab = GameObject::CreateTemplate("m_worldNameTemplate");
    RectTransform& prefabRect = prefab.AddComponent<RectTransform>();
    prefab.AddComponent<Image>();
    RectTransform& label = RectTransform::Create("Text_Price", &prefabRect);
    Text& labelText = label.gameObject().AddComponent<Text>();
    labelText.text = "100";
    Button& prefabButton = prefab.AddComponent<Button>();
    prefab.AddComponent<PriceTag>().price = Ref<Text>(&labelText);
    // The listener captures a handle into the template; in a copy it must reach the copy's label.
    Ref<Text> captured(&labelText);
    prefabButton.onClick.AddListener([captured] { captured->text = "Sold"; });

    GameObject& first = Instantiate(prefab, &canvasRect->transform());
    GameObject& second = Instantiate(prefab, &canvasRect->transform());
    // The copies are moved 300 to either side of the middle so that a tap on one does not land on
    // the other.
    first.GetComponent<RectTransform>()->anchoredPosition = {-300, 0};
    second.GetComponent<RectTransform>()->anchoredPosition = {300, 0};

    Transform* firstLabel = first.transform().Find("Text_Price");
    // Finding the child by name shows that the name was copied, and the lines after this rely on
    // the pointer.
    ASSERT_NE(firstLabel, nullptr);
    EXPECT_EQ(first.GetComponent<PriceTag>()->price.get(), firstLabel->gameObject().GetComponent<Text>());

    Tap(CentreOf(first));
    EXPECT_EQ(firstLabel->gameObject().GetComponent<Text>()->text, "Sold");
    EXPECT_EQ(second.transform().Find("Text_Price")->gameObject().GetComponent<Text>()->text, "100");
    // Had the listener kept its handle into the template, this label would now read "Sold" and the
    // first copy would still show "100".
    EXPECT_EQ(labelText.text, "100");
}

}  // namespace
}  // namespace Cubrix
