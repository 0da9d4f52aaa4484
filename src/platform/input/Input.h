#pragma once
// What the player does this frame: touches, keys, mouse, gamepad, the back key and typed text.
// A backend (the window's event pump, or the scripted headless twin) feeds InputEvents; the state
// seen by game code changes only at the start of a frame. Screen positions are in pixels with the
// origin at the bottom-left, y up.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace Cubrix {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A gamepad's sticks (x right, y up) and triggers (0 released to 1 fully pressed).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// One thing that happened between two frames, as the backend saw it.
struct InputEvent {
    enum class Type {
        KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, MouseMotion, MouseWheel, TouchDown, TouchMove, TouchUp, Text,
        PadAxisMove, PadConnected, PadDisconnected, FileDropped
    };
    explicit InputEvent(Type eventType) : type(eventType) {}

    Type type;
    KeyCode key = KeyCode::None;
    int id = 0;                       // mouse button or finger id
    glm::vec2 position{0.0f};         // pixels, bottom-left origin
    glm::vec2 motion{0.0f};           // relative mouse motion (pixels, y up); wheel steps (y away from the user);
                                      // a pad axis's new value in x
    PadAxis axis = PadAxis::LeftX;
    std::string text;                 // typed text; a dropped file's path

    static InputEvent Key(Type type, KeyCode key) {
        InputEvent e{type};
        e.key = key;
        return e;
    }
    static InputEvent Pointer(Type type, int id, glm::vec2 position) {
        InputEvent e{type};
        e.id = id;
        e.position = position;
        return e;
    }
    static InputEvent Motion(glm::vec2 motion) {
        InputEvent e{Type::MouseMotion};
        e.motion = motion;
        return e;
    }
    static InputEvent Wheel(glm::vec2 steps) {
        InputEvent e{Type::MouseWheel};
        e.motion = steps;
        return e;
    }
    static InputEvent Axis(PadAxis axis, float value) {
        InputEvent e{Type::PadAxisMove};
        e.axis = axis;
        e.motion = {value, 0.0f};
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e{Type::Text};
        e.text = std::move(text);
        return e;
    }
};

// Switches that only a backend can carry out (relative mouse mode, the on-screen keyboard).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void SetMouseCaptured(bool captured) = 0;
    virtual void SetTextInput(bool active) = 0;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // Pixels moved this frame (y up); while the mouse is captured, the raw relative motion.
    static glm::vec2 mouseDelta();
    // Wheel steps this frame: y above 0 rolled away from the user, below 0 towards.
    static glm::vec2 mouseScrollDelta();

    // The stick or trigger's value with its dead zone taken out; 0 without a gamepad.
    static float GetPadAxis(PadAxis axis);
    static glm::vec2 leftStick() { return {GetPadAxis(PadAxis::LeftX), GetPadAxis(PadAxis::LeftY)}; }
    static glm::vec2 rightStick() { return {GetPadAxis(PadAxis::RightX), GetPadAxis(PadAxis::RightY)}; }
    static bool padConnected();

    // The system back action: the phone's back key, Escape on the desktop.
    static bool backKeyDown();
    static bool backKeyUp();
    // Text typed this frame, in UTF-8.
    static std::string inputString();
    // Files dropped on the window this frame, by their paths.
    static const std::vector<std::string>& droppedFiles();

    static void SetMouseCaptured(bool captured);
    static bool mouseCaptured();
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // Backend side.
    static void SetBackend(InputBackend* backend);
    static void Queue(InputEvent event);
    // Applies queued events to the frame's state. A second change of the same key, button or finger
    // waits for the next frame, so a press and release between two frames are both seen.
    static void BeginFrame();
    static void Reset();
};

}  // namespace Cubrix
