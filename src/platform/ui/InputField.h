#pragma once
// A text box: a click starts editing (and the platform's text entry, the phone keyboard);
// typed text goes in up to the character limit; Return or a press elsewhere ends the edit. A one-line
// field scrolls to keep the end of a long text in view.

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;   // shown while the text is empty
    int characterLimit = 0;     // in characters (code points); 0: none
    LineType lineType = LineType::SingleLine;
    glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretBlinkRate = 0.85f;  // blinks per second
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool isFocused() const { return m_focused; }

    void ActivateInputField();
    void DeactivateInputField();
    // One frame of typing: text entered, whether Backspace and Return went down.
    void ProcessTyping(std::string_view typed, bool backspace, bool submit);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect() override { DeactivateInputField(); }

private:
    std::string Limited(std::string_view text) const;
    void Refresh();
    void ScrollToEnd(Text& shown);

    std::string m_text;
    bool m_focused = false;
    double m_focusTime = 0.0;
};

}  // namespace Cubrix
