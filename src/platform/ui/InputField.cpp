/*
 * Edits a string from per-frame keyboard input and mirrors it into a Text component.
 * ActivateInputField opens an edit and DeactivateInputField closes it; in between, Update feeds
 * the keys to ProcessTyping, which builds the new string and passes it through SetText. Every
 * change goes through Limited, so m_text always keeps the field's rules, and Refresh then brings
 * the text, caret and placeholder in line with it.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/text/Utf8.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Cubrix {

namespace {

// The same row of the anchor grid, at its left or right end.
TextAnchor RowEnd(TextAnchor anchor, bool right) {
    // Three anchors make a row: 4 is in row 1, which gives 3 for the left end and 5 for the right.
    const int row = static_cast<int>(anchor) / 3;
    return static_cast<TextAnchor>(row * 3 + (right ? 2 : 0));
}

void RemoveLastCharacter(std::string& text) {
    // Counted in code points, because cutting a single byte would split a multi-byte character
    // such as "é".
    const size_t characters = Utf8::ToCodePoints(text).size();
    if (characters > 0) text.resize(Utf8::PrefixBytes(text, characters - 1));
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    m_focused = false;
    Refresh();
}

std::string InputField::Limited(std::string_view text) const {
    std::string kept;
    for (char byte : text) {
        // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so this byte-wise filter
        // cannot break one. The cast below matters where char is signed, as those bytes would be
        // negative there.
        const bool newline = byte == '\n';
        // Control characters never enter the text; a line break only in a multi-line field.
        if (static_cast<unsigned char>(byte) < 0x20 && !(newline && lineType == LineType::MultiLineNewline)) continue;
        kept.push_back(byte);
    }
    if (characterLimit > 0) kept.resize(Utf8::PrefixBytes(kept, static_cast<size_t>(characterLimit)));
    return kept;
}

void InputField::SetText(const std::string& text) {
    const std::string previous = m_text;
    SetTextWithoutNotify(text);
    // Compared after limiting, so typing into a full field raises no event.
    if (m_text != previous) onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_text = Limited(text);
    Refresh();
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    // The blink is timed from here, so the caret shows as soon as the edit starts.
    m_focusTime = Time::realtimeSinceStartup();
    Input::StartTextInput();
    if (EventSystem* events = EventSystem::current()) events->SetSelected(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the callbacks, so a nested call returns at once and onEndEdit fires once per
    // edit.
    m_focused = false;
    Input::StopTextInput();
    Refresh();
    onEndEdit.Invoke(m_text);
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
    if (!m_focused) return;
    std::string edited = m_text;
    // Backspace acts on the old text before the typed part is added: "abc" with Backspace and "d"
    // in one frame becomes "abd".
    if (backspace) RemoveLastCharacter(edited);
    edited += typed;
    if (submit && lineType == LineType::MultiLineNewline) edited += '\n';
    SetText(edited);
    if (submit && lineType == LineType::SingleLine) {
        DeactivateInputField();
        // An onEndEdit listener may have selected something else, and that selection is left
        // alone.
        if (EventSystem* events = EventSystem::current(); events && events->selected() == &gameObject())
            events->SetSelected(nullptr);
    }
}

void InputField::Update() {
    if (!m_focused) return;
    ProcessTyping(Input::inputString(), Input::GetKeyDown(KeyCode::Backspace), Input::GetKeyDown(KeyCode::Return));
    // Needed even without typing, since the caret blinks with time.
    if (m_focused) Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& /*event*/) { ActivateInputField(); }

// A one-line field never wraps: it reads from the left and, once the text is wider than the box,
// shows its end (where the caret is), the rest clipped by the box.
void InputField::ScrollToEnd(Text& shown) {
    const RectTransform* rect = shown.rectTransform();
    if (!rect) return;  // the scene is going
    shown.wrap = false;
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
    const UIPlacement placement = rect->placement();
    const Text::Layout layout = shown.ComputeLayout(placement.rect, placement.pixelScale());
    // Without wrapping or line breaks the first line is the whole text. At 240 wide in a box of
    // 200 it is anchored right and shows its end; once it fits again it returns to the left.
    const bool wider = !layout.lines.empty() && layout.lines.front().width > placement.rect.size.x;
    shown.alignment = RowEnd(shown.alignment, wider);
}

void InputField::Refresh() {
    if (Text* shown = textComponent.get()) {
        shown->richText = false;
        shown->translate = false;
        shown->text = m_text;
        // At 0.85 blinks per second a cycle lasts about 1.18 seconds, and the caret shows for its
        // first half. A rate of zero keeps the phase at 0 and the caret steady.
        const double phase = caretBlinkRate > 0.0f
                                 ? std::fmod((Time::realtimeSinceStartup() - m_focusTime) * caretBlinkRate, 1.0)
                                 : 0.0;
        shown->SetCaret(m_focused && phase < 0.5, caretColor);
        if (lineType == LineType::SingleLine) ScrollToEnd(*shown);
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(m_text.empty());
}

}  // namespace Cubrix
