/*
 * Turns a queue of input events into a state that stays fixed between two BeginFrame calls, apart
 * from the capture and text switches, which change at once. Queue only stores; BeginFrame clears
 * what belonged to the last frame, ages the touches and runs the queue through Apply in order.
 * Apply returns false for an event that would change the same key, button or finger twice in a
 * frame, and that event stays queued for the next one. The getters just read the single global
 * state, which Reset replaces as a whole except for the backend.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <set>

namespace Cubrix {

namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
constexpr int kButtons = 3;
constexpr size_t kPadAxes = static_cast<size_t>(PadAxis::Count);
// Worn sticks rest a little off centre; triggers count as pressed keys past half way.
constexpr float kStickDeadZone = 0.18f;
constexpr float kTriggerPress = 0.5f;

// The held sets, mouse position, pad axes and touches carry over from frame to frame. The down and
// up sets, motion, scroll, typed text and dropped files describe one frame and are emptied by
// BeginFrame. The backend is borrowed, not owned.
struct InputState {
    std::bitset<kKeys> held, down, up;
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 previousMousePosition{0.0f};
    glm::vec2 mouseMotion{0.0f};
    glm::vec2 mouseScroll{0.0f};
    std::array<float, kPadAxes> padAxes{};
    int padsConnected = 0;
    bool mouseCaptured = false;
    bool textInput = false;
    std::string typed;
    std::vector<std::string> dropped;
    std::vector<Touch> touches;
    std::deque<InputEvent> queue;
    InputBackend* backend = nullptr;
};

InputState g_state;

size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
// Guards the bitset indexing: None and Count are both outside. Backends send None for keys they do
// not map, and Apply drops those events here.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
bool ValidButton(int button) { return button >= 0 && button < kButtons; }

// The pointer goes into the touches vector, so it must not be kept across a push_back or an erase.
Touch* FindTouch(int fingerId) {
    for (Touch& touch : g_state.touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

// Touches that ended last frame go; the others are stationary until an event moves them.
void AgeTouches() {
    // A lifted touch is visible for exactly one frame. It has to go before the loop below, which
    // would otherwise turn it into a stationary touch that never ends.
    std::erase_if(g_state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : g_state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
}

// A second transition of the same key, button or finger in one frame has to wait for the next.
struct FrameChanges {
    std::bitset<kKeys> keys;
    std::array<bool, kButtons> buttons{};
    std::vector<int> fingers;
    bool Finger(int id) const { return std::find(fingers.begin(), fingers.end(), id) != fingers.end(); }
};

// What an event changes: a key, a mouse button or a finger; -1 for motion and text, which never wait.
std::pair<int, int> ChannelOf(const InputEvent& event) {
    // The first number is the kind of channel, the second says which one of that kind. TouchMove
    // shares the finger's channel so that moves keep their place between a waiting lift and the
    // next press.
    switch (event.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: return {0, static_cast<int>(event.key)};
        case InputEvent::Type::MouseDown:
        case InputEvent::Type::MouseUp: return {1, event.id};
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp: return {2, event.id};
        case InputEvent::Type::PadAxisMove: return {3, static_cast<int>(event.axis)};
        default: return {-1, 0};
    }
}

// Declared early because ApplyTrigger and Apply call each other. False means the event has to
// wait, and then it must have changed nothing, since the same event is applied again next frame.
bool Apply(const InputEvent& event, FrameChanges& changed);

// A trigger crossing half way presses or releases its key, through the same frame rules as keys.
bool ApplyTrigger(KeyCode key, float before, float after, FrameChanges& changed) {
    // Exactly 0.5 counts as pressed. Going from 0.4 to 0.6 sends a KeyDown, from 0.6 to 0.9
    // nothing, and from 0.9 to 0.2 a KeyUp.
    const bool wasPressed = before >= kTriggerPress, pressed = after >= kTriggerPress;
    if (wasPressed == pressed) return true;
    return Apply(InputEvent::Key(pressed ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key), changed);
}

bool Apply(const InputEvent& event, FrameChanges& changed) {
    InputState& s = g_state;
    switch (event.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            if (!ValidKey(event.key)) return true;
            size_t k = KeyIndex(event.key);
            bool press = event.type == InputEvent::Type::KeyDown;
            if (s.held[k] == press) return true;  // a repeat, or a release of a key never pressed
            // Down, up, down of one key between two frames takes three frames to play out, one
            // change in each, so the down and up sets never miss a transition.
            if (changed.keys[k]) return false;
            changed.keys[k] = true;
            s.held[k] = press;
            (press ? s.down : s.up)[k] = true;
            return true;
        }
        case InputEvent::Type::MouseDown:
        case InputEvent::Type::MouseUp: {
            if (!ValidButton(event.id)) return true;
            bool press = event.type == InputEvent::Type::MouseDown;
            auto b = static_cast<size_t>(event.id);
            if (s.buttonHeld[b] == press) return true;
            if (changed.buttons[b]) return false;
            changed.buttons[b] = true;
            s.buttonHeld[b] = press;
            (press ? s.buttonDown : s.buttonUp)[b] = true;
            s.mousePosition = event.position;
            return true;
        }
        case InputEvent::Type::MouseMove:
            s.mousePosition = event.position;
            return true;
        case InputEvent::Type::MouseMotion:
            // Several motions can arrive in one frame, so they add up; BeginFrame sets the sum
            // back to zero.
            s.mouseMotion += event.motion;
            return true;
        case InputEvent::Type::MouseWheel:
            s.mouseScroll += event.motion;
            return true;
        case InputEvent::Type::TouchDown: {
            // A finger id freed by a lift this frame is reused by the next press; that press waits.
            if (const Touch* touch = FindTouch(event.id))
                return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
            if (changed.Finger(event.id)) return false;
            // Marking the finger makes a lift in the same frame wait, so a quick tap is seen as
            // Began in one frame and Ended in the next.
            changed.fingers.push_back(event.id);
            s.touches.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
            return true;
        }
        case InputEvent::Type::TouchMove: {
            Touch* touch = FindTouch(event.id);
            if (!touch) return true;
            // A lifted touch keeps its final position. The move waits, and next frame it finds no
            // touch and is dropped by the check above.
            if (touch->phase == TouchPhase::Ended) return false;
            // The delta is taken before the position is overwritten and adds up over the frame:
            // from x 10 to 15 and then to 12 gives 5, then 2.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // A touch that began this frame stays Began even if it also moved, or its start would
            // go unseen.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            return true;
        }
        case InputEvent::Type::TouchUp: {
            Touch* touch = FindTouch(event.id);
            if (!touch) return true;
            if (changed.Finger(event.id)) return false;
            changed.fingers.push_back(event.id);
            // The lift may be further along than the last move, so its distance still counts in
            // the delta.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = TouchPhase::Ended;
            return true;
        }
        case InputEvent::Type::Text:
            s.typed += event.text;
            return true;
        case InputEvent::Type::PadAxisMove: {
            if (event.axis >= PadAxis::Count) return true;
            float& value = s.padAxes[static_cast<size_t>(event.axis)];
            // The axis value travels in motion.x; values outside -1 to 1 are cut to that range.
            const float after = std::clamp(event.motion.x, -1.0f, 1.0f);
            bool applied = true;
            if (event.axis == PadAxis::LeftTrigger) applied = ApplyTrigger(KeyCode::PadLeftTrigger, value, after, changed);
            if (event.axis == PadAxis::RightTrigger) applied = ApplyTrigger(KeyCode::PadRightTrigger, value, after, changed);
            // A trigger's value is stored only together with its key change. If 0.8 and then 0.1
            // arrive in one frame from rest, the first presses the key, the second waits and the
            // value stays 0.8, so next frame the crossing is found again and releases it.
            if (applied) value = after;
            return applied;
        }
        case InputEvent::Type::FileDropped:
            s.dropped.push_back(event.text);
            return true;
        case InputEvent::Type::PadConnected:
            // Counted, not flagged: with two pads, unplugging one takes the count from 2 to 1 and
            // leaves the shared keys and axes alone.
            ++s.padsConnected;
            return true;
        case InputEvent::Type::PadDisconnected:
            // The last pad gone: nothing it held stays held, and its sticks come to rest.
            if (s.padsConnected > 0 && --s.padsConnected == 0) {
                for (size_t k = KeyIndex(KeyCode::PadSouth); k <= KeyIndex(KeyCode::PadRightTrigger); ++k)
                    if (s.held[k]) Apply(InputEvent::Key(InputEvent::Type::KeyUp, static_cast<KeyCode>(k)), changed);
                s.padAxes.fill(0.0f);
            }
            return true;
    }
    return true;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(g_state.touches.size()); }

Touch Input::GetTouch(int index) {
    // The default Touch reads as finger 0 in phase Began, so callers should check the index
    // against touchCount() first.
    if (index < 0 || index >= touchCount()) return Touch{};
    return g_state.touches[static_cast<size_t>(index)];
}

// A reference to the live list: BeginFrame and Reset change what it shows.
const std::vector<Touch>& Input::touches() { return g_state.touches; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && g_state.held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && g_state.down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && g_state.up[KeyIndex(key)]; }
// Pad buttons and pressed triggers count, being keys, and so do mouse buttons; touches do not.
bool Input::anyKeyDown() {
    return g_state.down.any() ||
           std::any_of(g_state.buttonDown.begin(), g_state.buttonDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && g_state.buttonHeld[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && g_state.buttonDown[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && g_state.buttonUp[static_cast<size_t>(button)]; }
glm::vec2 Input::mousePosition() { return g_state.mousePosition; }

glm::vec2 Input::mouseDelta() {
    if (g_state.mouseCaptured) return g_state.mouseMotion;
    // The previous position was taken at the start of the frame, so this spans all the moves
    // applied since.
    return g_state.mousePosition - g_state.previousMousePosition;
}

glm::vec2 Input::mouseScrollDelta() { return g_state.mouseScroll; }

float Input::GetPadAxis(PadAxis axis) {
    if (axis >= PadAxis::Count) return 0.0f;
    const float value = g_state.padAxes[static_cast<size_t>(axis)];
    // Triggers come back as stored, without a dead zone.
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger) return value;
    // Rescaled past the dead zone, so a small push still starts from zero.
    if (std::fabs(value) < kStickDeadZone) return 0.0f;
    // The range 0.18 to 1 is stretched to 0 to 1 with the sign kept: 0.59 gives 0.41 / 0.82 = 0.5,
    // and -0.59 gives -0.5.
    return std::copysign((std::fabs(value) - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

bool Input::padConnected() { return g_state.padsConnected > 0; }

// A gamepad's Start button is its back key: it asks for the menu as Escape does.
bool Input::backKeyDown() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::PadStart); }
bool Input::backKeyUp() { return GetKeyUp(KeyCode::Escape) || GetKeyUp(KeyCode::PadStart); }
std::string Input::inputString() { return g_state.typed; }
const std::vector<std::string>& Input::droppedFiles() { return g_state.dropped; }

void Input::SetMouseCaptured(bool captured) {
    // Stored before the backend is called and kept even without one, so mouseCaptured() is already
    // right during that call.
    g_state.mouseCaptured = captured;
    if (g_state.backend) g_state.backend->SetMouseCaptured(captured);
}

bool Input::mouseCaptured() { return g_state.mouseCaptured; }

void Input::StartTextInput() {
    g_state.textInput = true;
    if (g_state.backend) g_state.backend->SetTextInput(true);
}

void Input::StopTextInput() {
    g_state.textInput = false;
    if (g_state.backend) g_state.backend->SetTextInput(false);
}

bool Input::textInputActive() { return g_state.textInput; }

// The caller keeps ownership and must pass nullptr before the backend is destroyed.
void Input::SetBackend(InputBackend* backend) { g_state.backend = backend; }

void Input::Queue(InputEvent event) { g_state.queue.push_back(std::move(event)); }

void Input::BeginFrame() {
    InputState& s = g_state;
    s.down.reset();
    s.up.reset();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.typed.clear();
    s.dropped.clear();
    s.mouseMotion = glm::vec2(0.0f);
    s.mouseScroll = glm::vec2(0.0f);
    // Must come before the queue is applied, or mouseDelta() would lose this frame's movement.
    s.previousMousePosition = s.mousePosition;
    AgeTouches();

    // An event that has to wait holds back the later events of its key, button or finger only.
    FrameChanges changed;
    std::deque<InputEvent> waiting;
    std::set<std::pair<int, int>> heldBack;
    // Nothing called from this loop may use Queue, as growing the deque would break the iteration.
    for (InputEvent& event : s.queue) {
        const std::pair<int, int> channel = ChannelOf(event);
        // Later events of a held-back channel are not even tried. After down, up, down of a key,
        // the up waits; trying the second down would pass it off as a repeat and lose it, leaving
        // the key released.
        if (channel.first >= 0 && heldBack.count(channel)) {
            waiting.push_back(std::move(event));
        } else if (!Apply(event, changed)) {
            heldBack.insert(channel);
            waiting.push_back(std::move(event));
        }
    }
    // The waiting events keep their order and stand ahead of whatever is queued before the next
    // frame.
    s.queue = std::move(waiting);
}

void Input::Reset() {
    InputBackend* backend = g_state.backend;
    // Pending events go too, along with the capture and text input flags; the backend is not
    // called about it.
    g_state = InputState{};
    g_state.backend = backend;
}

}  // namespace Cubrix
