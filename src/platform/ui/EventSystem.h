#pragma once
// Routes pointers to widgets: each finger separately, so one can hold a button while another
// drags elsewhere, and a gamepad's presses on the focused button. Also answers whether a screen
// point is over the UI.

#include <map>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/ui/PadNavigator.h"
#include "platform/ui/PointerEvents.h"

namespace Cubrix {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
};

class EventSystem : public Subsystem {
public:
    // Screen pixels a finger must move from its press before it counts as a drag.
    float dragThreshold = 10.0f;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The one that the frame runs, if any.
    static EventSystem* current();

    // Raycast targets under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    static bool IsPointerOverUI(glm::vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

    // Feeds this frame's touches from input.
    void BeginFrame() override;
    // Delivers one frame of pointers; a pointer that is missing from the list is cancelled.
    void Process(const std::vector<PointerSample>& samples);

    GameObject* selected() const { return m_selected.get(); }
    void SetSelected(GameObject* object);
    bool IsPointerDown(int pointerId) const { return m_pointers.count(pointerId) > 0; }
    const PadNavigator& padNavigator() const { return m_padNavigator; }

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the widget under the pointer and its ancestors
    };
    void Press(Pointer& pointer);
    void Move(Pointer& pointer, glm::vec2 position);
    void Release(Pointer& pointer, bool canceled);
    void UpdateHover(Pointer& pointer, GameObject* target);

    std::map<int, Pointer> m_pointers;
    Ref<GameObject> m_selected;
    PadNavigator m_padNavigator;
};

}  // namespace Cubrix
