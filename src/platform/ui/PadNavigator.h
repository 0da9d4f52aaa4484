#pragma once
// Menus with a gamepad: the d-pad moves a focus between the buttons a player could tap (interactable
// and not covered by another widget at their centre), the south button presses the focused one as a
// finger would, and the east button is the back key. The press goes through the same pointer path
// as a touch, so every widget and every panel rule works unchanged. The focus appears with the
// first d-pad press and goes when the sticks, the triggers, the mouse or a finger take over.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Cubrix {

class Selectable;

class PadNavigator {
public:
    // The pointer id of the pad's presses, apart from every finger's.
    static constexpr int PointerId = -100;

    // Adds this frame's pad pointer, if any, to `samples`.
    void AddSamples(std::vector<PointerSample>& samples);
    Selectable* focused() const;

private:
    struct Candidate {
        Selectable* selectable;
        glm::vec2 centre;
    };
    static std::vector<Candidate> Candidates();
    void Move(glm::vec2 direction);
    void Focus(Selectable* selectable);
    void Disengage();
    bool FocusStillReachable() const;

    Ref<Selectable> m_focus;
    glm::vec2 m_focusCentre{0.0f};
    bool m_pressing = false;
};

}  // namespace Cubrix
