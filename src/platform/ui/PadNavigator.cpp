/*
 * Moves a focus between selectable widgets with the d-pad and turns the south button into pointer
 * samples at the focused widget's centre. AddSamples runs once per frame: it first decides whether
 * the pad still has control, then moves the focus, then reports the press. The focus highlight is
 * sent straight to the Selectable as enter and exit calls, while presses travel through the sample
 * list like a touch.
 */
#include "platform/ui/PadNavigator.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Cubrix {

namespace {
// A widget the player can reach: the topmost thing at its centre is it or a part of it.
bool ReachableAt(const Selectable& selectable, glm::vec2 centre) {
    // A label drawn over its button is still a hit on that button, because children count; a
    // dialog in front does not.
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(centre);
    if (hits.empty() || !hits.front().gameObject) return false;
    const Transform& hit = hits.front().gameObject->transform();
    return &hit == &selectable.transform() || hit.IsChildOf(selectable.transform());
}

bool PlayTookOver() {
    return Input::leftStick() != glm::vec2(0.0f) || Input::rightStick() != glm::vec2(0.0f) ||
           Input::GetKey(KeyCode::PadLeftTrigger) || Input::GetKey(KeyCode::PadRightTrigger) ||
           Input::mouseDelta() != glm::vec2(0.0f) || Input::touchCount() > 0;
}
}  // namespace

std::vector<PadNavigator::Candidate> PadNavigator::Candidates() {
    std::vector<Candidate> candidates;
    for (const DrawnGraphic& drawn : Canvas::GraphicsInDrawOrder()) {
        Selectable* selectable = drawn.graphic->gameObject().GetComponent<Selectable>();
        if (!selectable || !selectable->IsInteractable()) continue;
        const glm::vec2 centre = drawn.placement.ScreenBounds().center();
        if (drawn.clipped && !drawn.clip.Contains(centre)) continue;
        if (!ReachableAt(*selectable, centre)) continue;
        // Several graphics on one object lead to the same selectable, which is listed once.
        if (std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.selectable == selectable; }))
            continue;
        candidates.push_back({selectable, centre});
    }
    return candidates;
}

Selectable* PadNavigator::focused() const { return m_focus.get(); }

void PadNavigator::AddSamples(std::vector<PointerSample>& samples) {
    // Other input does not take over during a press, so the press can still end normally. Losing
    // the pad drops it at once: no sample is added, and the event system cancels the missing
    // pointer.
    if (!Input::padConnected() || (m_focus && !m_pressing && PlayTookOver())) {
        Disengage();
        return;
    }
    const struct {
        KeyCode key;
        glm::vec2 direction;
    } moves[] = {{KeyCode::PadUp, {0, 1}}, {KeyCode::PadDown, {0, -1}}, {KeyCode::PadLeft, {-1, 0}}, {KeyCode::PadRight, {1, 0}}};
    for (const auto& move : moves)
        if (Input::GetKeyDown(move.key)) Move(move.direction);
    // Checked after the moves, since Move itself picks a new start when the old focus is covered
    // or disabled.
    if (m_focus && !m_pressing && !FocusStillReachable()) Disengage();
    if (!m_focus) return;
    if (Input::GetKeyDown(KeyCode::PadEast)) {
        // Both events are queued because the back key may be read on its release.
        Input::Queue(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Escape));
        Input::Queue(InputEvent::Key(InputEvent::Type::KeyUp, KeyCode::Escape));
    }
    if (Input::GetKeyDown(KeyCode::PadSouth) && !m_pressing) {
        m_pressing = true;
        samples.push_back({PointerId, m_focusCentre, PointerPhase::Began});
    } else if (m_pressing) {
        const bool released = !Input::GetKey(KeyCode::PadSouth);
        // A sample is due every frame while the button is held, or the event system would cancel
        // the press. A tap that goes down and up within one frame still ends on the next.
        samples.push_back({PointerId, m_focusCentre, released ? PointerPhase::Ended : PointerPhase::Stationary});
        if (released) m_pressing = false;
    }
}

// The nearest candidate ahead, with sideways distance counting double, so a row or a column is
// followed before a jump across the screen; the first press picks the top-left one.
void PadNavigator::Move(glm::vec2 direction) {
    const std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) return;
    if (!m_focus || !FocusStillReachable()) {
        // The comparison is reversed, so this finds the largest y - x. With y pointing up, (100,
        // 500) gives 400 and beats (300, 500) with 200.
        const auto topLeft = std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.centre.y - a.centre.x > b.centre.y - b.centre.x;
        });
        Focus(topLeft->selectable);
        m_focusCentre = topLeft->centre;
        return;
    }
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : candidates) {
        if (candidate.selectable == m_focus.get()) continue;
        const glm::vec2 offset = candidate.centre - m_focusCentre;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        // Drops what lies behind or level with the focus, with a pixel of tolerance.
        if (ahead <= 1.0f) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Pressing right from (0, 0), a widget at (100, 0) scores 100 and one at (60, 30) scores
        // 60 + 2 * 30 = 120, so the farther one in the same row wins.
        const float score = ahead + 2.0f * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    if (!best) return;
    Focus(best->selectable);
    m_focusCentre = best->centre;
}

void PadNavigator::Focus(Selectable* selectable) {
    PointerEventData event;
    event.pointerId = PointerId;
    // The old widget hears its exit before the focus changes hands, so two are not highlighted at
    // once.
    if (Selectable* old = m_focus.get()) old->OnPointerExit(event);
    m_focus = selectable;
    selectable->OnPointerEnter(event);
}

void PadNavigator::Disengage() {
    if (Selectable* old = m_focus.get()) {
        PointerEventData event;
        event.pointerId = PointerId;
        old->OnPointerExit(event);
    }
    m_focus = nullptr;
    m_pressing = false;
}

bool PadNavigator::FocusStillReachable() const {
    const Selectable* focus = m_focus.get();
    // Tests the centre stored when the focus was set, so a widget that has since moved off that
    // point loses the focus.
    return focus && focus->IsInteractable() && ReachableAt(*focus, m_focusCentre);
}

}  // namespace Cubrix
