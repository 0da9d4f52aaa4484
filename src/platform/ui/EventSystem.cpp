/*
 * Turns each frame's pointer samples into handler calls on game objects. BeginFrame collects the
 * touches, lets the pad navigator append its own sample and hands the list to Process, which keeps
 * one Pointer per id from its Began until it ends, is cancelled or drops out of the list. Press,
 * Move and Release find widgets through RaycastAll; the press and drag targets chosen by Press
 * stay in the event data, so a drag keeps going to the same widget even when the finger has left
 * it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Cubrix {

namespace {

EventSystem* g_current = nullptr;

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject& object) {
    // Collected before any handler is called, so a callback that adds or removes components does
    // not disturb the loop below.
    std::vector<Handler*> handlers;
    if (!object.activeInHierarchy()) return handlers;
    for (const auto& component : object.components())
        if (!component->destroyPending() && component->enabled())
            if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    return handlers;
}

// The nearest object from `start` upward that has a handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    // An inactive object, or one whose matching components are all disabled, counts as having no
    // handler, and the search goes on to its parent.
    for (GameObject* object = start; object;
         object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr)
        if (!HandlersOn<Handler>(*object).empty()) return object;
    return nullptr;
}

template <class Handler, class Call>
void Send(GameObject* object, Call&& call) {
    if (!object) return;
    for (Handler* handler : HandlersOn<Handler>(*object)) call(*handler);
}

std::vector<Ref<GameObject>> AncestorChain(GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* object = target; object;
         object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr)
        chain.emplace_back(object);
    return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& entry) { return entry.get() == object; });
}

GameObject* TopmostAt(glm::vec2 position) {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

}  // namespace

EventSystem::EventSystem() { g_current = this; }

EventSystem::~EventSystem() {
    // A newer system may have registered itself since; destroying the older one must not
    // unregister it.
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() { return g_current; }

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<RaycastResult> hits;
    const std::vector<DrawnGraphic> graphics = Canvas::GraphicsInDrawOrder();
    // What is drawn last lies on top, so walking the draw order backwards gives the topmost hit
    // first.
    for (auto entry = graphics.rbegin(); entry != graphics.rend(); ++entry) {
        if (!entry->graphic->raycastTarget) continue;
        if (entry->clipped && !entry->clip.Contains(screenPoint)) continue;
        if (!entry->placement.ContainsScreenPoint(screenPoint)) continue;
        hits.push_back({Ref<GameObject>(&entry->graphic->gameObject()), entry->graphic});
    }
    return hits;
}

void EventSystem::BeginFrame() {
    std::vector<PointerSample> samples;
    for (const Touch& touch : Input::touches()) samples.push_back({touch.fingerId, touch.position, touch.phase});
    m_padNavigator.AddSamples(samples);
    Process(samples);
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    // Ids present in this frame's list; held pointers not among them are cancelled at the end.
    std::set<int> seen;
    for (const PointerSample& sample : samples) {
        seen.insert(sample.pointerId);
        auto found = m_pointers.find(sample.pointerId);
        if (sample.phase == PointerPhase::Began) {
            // A new press on a finger still held means its release went missing.
            if (found != m_pointers.end()) {
                Release(found->second, true);
                m_pointers.erase(found);
            }
            Pointer& pointer = m_pointers[sample.pointerId];
            pointer.data.pointerId = sample.pointerId;
            // Both positions start equal, so the drag distance is measured from zero.
            pointer.data.position = pointer.data.pressPosition = sample.position;
            Press(pointer);
            continue;
        }
        // Without a Began there is no press to continue, so the sample is dropped.
        if (found == m_pointers.end()) continue;
        // Moving first lets hover, drag and the click test in Release work with the final
        // position.
        Move(found->second, sample.position);
        if (sample.phase == PointerPhase::Ended || sample.phase == PointerPhase::Canceled) {
            Release(found->second, sample.phase == PointerPhase::Canceled);
            m_pointers.erase(sample.pointerId);
        }
    }
    // With pointers 0 and 1 held and only 0 in the list, 1 is released as cancelled: it gets its
    // up and end-drag calls but no click.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, true);
        it = m_pointers.erase(it);
    }
}

void EventSystem::SetSelected(GameObject* object) {
    if (m_selected.get() == object) return;
    GameObject* previous = m_selected.get();
    // Stored before the callback, so a handler that asks for the selection already sees the new
    // one, and selecting the same object again returns early.
    m_selected = Ref<GameObject>(object);
    Send<IDeselectHandler>(previous, [](IDeselectHandler& handler) { handler.OnDeselect(); });
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* target = TopmostAt(data.position);
    UpdateHover(pointer, target);

    GameObject* pressed = FindHandler<IPointerDownHandler>(target);
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(target);
    // A press on nothing that handles it selects null, which is how a tap on empty space ends a
    // text edit.
    SetSelected(pressed);
    data.pointerPress = Ref<GameObject>(pressed);
    // Looked up apart from the press target: for a button inside a scrolling list, the button
    // takes the press and the list the drag.
    data.pointerDrag = Ref<GameObject>(FindHandler<IDragHandler>(target));
    data.eligibleForClick = true;
    data.dragging = false;
    data.delta = glm::vec2(0.0f);
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    UpdateHover(pointer, TopmostAt(position));

    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    // Measured from the press point, not the last position: with a threshold of 10, a press at
    // (100, 100) starts dragging at (106, 108).
    if (!data.dragging && glm::length(position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // Dragging something else (a list under a button) takes the press away from the button.
        if (data.pointerPress.get() != drag) {
            Send<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
            data.pointerPress.reset();
            data.eligibleForClick = false;
        }
    }
    // Only this frame's delta is reported: a move of 6 and then 5 pixels begins the drag on the
    // second, and OnDrag gets 5, not 11. A resting finger sends nothing.
    if (data.dragging && data.delta != glm::vec2(0.0f))
        Send<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, bool canceled) {
    PointerEventData& data = pointer.data;
    GameObject* pressed = data.pointerPress.get();
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // A click needs the pointer to come up over the widget it pressed. A widget that takes both
    // press and drag stays eligible, so it can be clicked even after a drag.
    if (pressed && !canceled && data.eligibleForClick &&
        FindHandler<IPointerClickHandler>(TopmostAt(data.position)) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (data.dragging)
        Send<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    data.pointerPress.reset();
    data.pointerDrag.reset();
    data.dragging = false;
    UpdateHover(pointer, nullptr);
}

void EventSystem::UpdateHover(Pointer& pointer, GameObject* target) {
    PointerEventData& data = pointer.data;
    // A null target with a non-empty chain must go on: the hovered widget may be gone while its
    // ancestors still wait for their exit.
    if (data.pointerEnter.get() == target && (target || pointer.hovered.empty())) return;
    const std::vector<Ref<GameObject>> previous = std::move(pointer.hovered);
    pointer.hovered = AncestorChain(target);
    data.pointerEnter = Ref<GameObject>(target);
    // Only the difference between the chains is told. Going from A to B under a shared parent P, A
    // gets an exit and B an enter, while P hears nothing. Exits run from the widget up, enters
    // from the root down.
    for (const Ref<GameObject>& left : previous)
        if (left && !Contains(pointer.hovered, left.get()))
            Send<IPointerExitHandler>(left.get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    for (auto entered = pointer.hovered.rbegin(); entered != pointer.hovered.rend(); ++entered)
        if (*entered && !Contains(previous, entered->get()))
            Send<IPointerEnterHandler>(entered->get(), [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

}  // namespace Cubrix
