#pragma once
// A choice among options: shows the chosen one, and on a click lists them all below itself
// (above when there is no room) until one is picked or the player presses elsewhere.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Cubrix {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UIEvent<int> onValueChanged;

    // Look of the list, in canvas units.
    float itemHeight = 60.0f;
    int itemFontSize = 30;
    glm::vec4 listColor{1.0f};
    glm::vec4 itemColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 selectedItemColor{0.8f, 0.87f, 1.0f, 1.0f};
    glm::vec4 itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};

    int value() const { return m_value; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    // The list's item objects while it is shown, in option order.
    std::vector<GameObject*> listItems() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void OnPointerClick(PointerEventData& event) override;

private:
    void Choose(int index);

    int m_value = 0;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

}  // namespace Cubrix
