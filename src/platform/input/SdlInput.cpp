/*
 * Drains SDL's event queue once a frame and translates it for the game. Keys, pointers, pads, text
 * and dropped files are queued in Input with the game's own key codes, ids and coordinates, while
 * pause, focus and quit go straight to the Runtime as they are polled. Input::BeginFrame runs
 * last, so what was just polled counts in the same frame. Finger ids, the mouse's touch and the
 * open pads live in file-level variables that outlast the object, which is why the destructor
 * empties them.
 */
#include "platform/input/SdlInput.h"

#include <map>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace Cubrix {

namespace {
// Finger 0 is the mouse; system fingers get the lowest free id, as phones number their pointers.
constexpr int kMouseFinger = 0;
// An entry lives from SDL's finger-down to its finger-up; the value is the id the game sees.
std::map<SDL_FingerID, int> g_fingers;
// True from the mouse's queued TouchDown to its TouchUp, which keeps the two paired.
bool g_mouseTouching = false;
// Open game controllers by their joystick instance; SDL plugs them in and out at any time.
std::map<SDL_JoystickID, SDL_GameController*> g_pads;

// With ids 0 and 1 in use, lifting 0 gives the next finger 0 again. Id 0 is passed over while the
// mouse is touching, so a finger put down then starts at 1. The loop ends because only finitely
// many ids are taken.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = (id == kMouseFinger && g_mouseTouching);
        for (const auto& [sdlId, ourId] : g_fingers) used = used || ourId == id;
        if (!used) return id;
    }
}

// Keys by their place on the keyboard, not by the letter they print, so W A S D and the number
// row sit under the same fingers on every layout (on AZERTY, the key marked Z is W).
KeyCode KeyFromSdl(SDL_Scancode key) {
    // Both enums list the letters in a row, so the offset carries over: D is 3 past A in each.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDL_SCANCODE_A));
    // SDL places 0 after 9 but KeyCode places Alpha0 before Alpha1, so only 1 to 9 share an offset
    // and 0 is handled in the switch.
    if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (key - SDL_SCANCODE_1));
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDL_SCANCODE_F1));
    switch (key) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        // Input ignores events for None, so an unmapped key needs no check by the caller.
        default: return KeyCode::None;
    }
}

KeyCode KeyFromPadButton(Uint8 button) {
    // SDL names the face buttons as on an Xbox pad; here they become places, A being the south
    // one.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadSouth;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadEast;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadWest;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadNorth;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        default: return KeyCode::None;
    }
}

// SDL's sticks point y down; the game's point y up, as the screen does.
std::optional<InputEvent> PadAxisEvent(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided, -32768 to 32767. Dividing each side by its own limit makes full
    // deflection exactly -1 or 1.
    const float value = raw >= 0 ? static_cast<float>(raw) / 32767.0f : static_cast<float>(raw) / 32768.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return InputEvent::Axis(PadAxis::LeftX, value);
        // A stick pushed fully up reads -32768, which becomes -1 and then 1 after the sign change.
        case SDL_CONTROLLER_AXIS_LEFTY: return InputEvent::Axis(PadAxis::LeftY, -value);
        case SDL_CONTROLLER_AXIS_RIGHTX: return InputEvent::Axis(PadAxis::RightX, value);
        case SDL_CONTROLLER_AXIS_RIGHTY: return InputEvent::Axis(PadAxis::RightY, -value);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return InputEvent::Axis(PadAxis::LeftTrigger, value);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return InputEvent::Axis(PadAxis::RightTrigger, value);
        // An axis the game has no name for gives no event at all.
        default: return std::nullopt;
    }
}

void OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    // A pad that fails to open is not announced, so Input counts only pads that are open here.
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening an already open pad gives the same controller with one more reference. Closing it
    // drops that reference, and no second PadConnected is queued for the same pad.
    if (g_pads.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    g_pads[id] = pad;
    Input::Queue(InputEvent{InputEvent::Type::PadConnected});
}

void ClosePad(SDL_JoystickID id) {
    auto pad = g_pads.find(id);
    // A device that was never opened here also sent no PadConnected, so it must not send a
    // PadDisconnected, which would lower Input's count wrongly.
    if (pad == g_pads.end()) return;
    SDL_GameControllerClose(pad->second);
    g_pads.erase(pad);
    Input::Queue(InputEvent{InputEvent::Type::PadDisconnected});
}

// SDL numbers the middle button before the right one; Input has right as 1 and middle as 2. Other
// buttons give -1, and BeginFrame skips them.
int ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// SDL counts window pixels from the top-left; the game counts drawable pixels from the bottom-left.
glm::vec2 WindowToScreen(SDL_Window* window, int x, int y) {
    // The scale stays 1 when the window is unknown or a size is zero, which also avoids dividing
    // by zero.
    float scaleX = 1.0f, scaleY = 1.0f;
    if (window) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (w > 0 && h > 0 && dw > 0 && dh > 0) {
            scaleX = static_cast<float>(dw) / static_cast<float>(w);
            scaleY = static_cast<float>(dh) / static_cast<float>(h);
        }
    }
    // On a high-density display an 800x600 window may have 1600x1200 pixels, a scale of 2. With a
    // screen height of 1200, window point (100, 50) becomes (200, 1099), and the top row y 0
    // becomes 1199.
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - 1.0f - static_cast<float>(y) * scaleY};
}

glm::vec2 FingerToScreen(float x, float y) {
    // SDL gives finger positions as fractions of the window from its top-left: (0.25, 0.25) on a
    // 1000x800 screen becomes (250, 600).
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}
}  // namespace

SdlInput::SdlInput() {
    Input::Reset();
    Input::SetBackend(this);
    // Touches and the mouse are reported separately; no synthesized copies of each other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Input's own flag starts out false after Reset, and SDL may begin with text input on; this
    // makes the two agree.
    SDL_StopTextInput();
    // Pads already plugged in arrive as device-added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning(std::string("No gamepads: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    // The controllers belong to the SDL subsystem, so they are closed before it is shut down.
    for (const auto& [id, pad] : g_pads) SDL_GameControllerClose(pad);
    g_pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Cleared by hand, as Reset would keep the pointer to this object.
    Input::SetBackend(nullptr);
    Input::Reset();
    g_fingers.clear();
    g_mouseTouching = false;
}

void SdlInput::SetMouseCaptured(bool captured) {
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    // A mouse press that began as a touch ends when play takes the mouse.
    if (captured && g_mouseTouching) {
        // With the flag already down, the later button release finds no touch to end and queues no
        // second TouchUp.
        g_mouseTouching = false;
        Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchUp, kMouseFinger, Input::mousePosition()));
    }
}

void SdlInput::SetTextInput(bool active) {
    // SDL sends text events only while this is on, and on phones it also brings up the on-screen
    // keyboard.
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlInput::BeginFrame() {
    Runtime& runtime = Runtime::Current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // SDL may report a quit more than once; the runtime is told only the first time.
                if (!m_quit) runtime.SendApplicationQuit();
                m_quit = true;
                Application::Quit();
                break;
            // Sent in the middle of polling, before Input::BeginFrame, so a handler that asks
            // Input still gets the previous frame's state.
            case SDL_APP_WILLENTERBACKGROUND: runtime.SendApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.SendApplicationPause(false); break;
            // The GL context was lost in the background and SDL has made a new one.
            case SDL_RENDER_DEVICE_RESET:
                if (Renderer* renderer = Renderer::Current()) renderer->ContextRecreated();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SendApplicationFocus(false); break;
                    // A minimised desktop window is the phone's app in the background.
                    case SDL_WINDOWEVENT_MINIMIZED: runtime.SendApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: runtime.SendApplicationPause(false); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The system's auto-repeat is not a new press.
                if (e.key.repeat) break;
                Input::Queue(InputEvent::Key(e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
                                             KeyFromSdl(e.key.keysym.scancode)));
                break;
            // SDL's text is UTF-8 in a buffer inside the event; it is copied into the InputEvent's
            // string.
            case SDL_TEXTINPUT: Input::Queue(InputEvent::Typed(e.text.text)); break;
            case SDL_DROPFILE: {
                InputEvent dropped{InputEvent::Type::FileDropped};
                dropped.text = e.drop.file;
                // SDL hands over ownership of this string, so it is freed here, after the copy
                // above.
                SDL_free(e.drop.file);
                Input::Queue(std::move(dropped));
                break;
            }
            // The same field means two things: a device index when a pad is added, an instance id
            // when it is removed. OpenPad therefore looks up the instance id that ClosePad will
            // search by.
            case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                Input::Queue(InputEvent::Key(
                    e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
                    KeyFromPadButton(e.cbutton.button)));
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto event = PadAxisEvent(e.caxis.axis, e.caxis.value)) Input::Queue(*event);
                break;
            case SDL_MOUSEMOTION: {
                // The window named by the event supplies the scale from window to drawable pixels.
                glm::vec2 position = WindowToScreen(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y);
                Input::Queue(InputEvent::Pointer(InputEvent::Type::MouseMove, 0, position));
                // Both kinds of movement are queued every time; mouseDelta() picks the relative
                // one while the mouse is captured. SDL's y grows downwards, hence the minus.
                Input::Queue(InputEvent::Motion({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)}));
                if (g_mouseTouching)
                    Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchMove, kMouseFinger, position));
                break;
            }
            case SDL_MOUSEWHEEL: {
                // With a reversed ("natural") scroll setting SDL marks the wheel as flipped;
                // undoing it keeps y above 0 as rolled away from the user.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::Queue(InputEvent::Wheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)}));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = ButtonFromSdl(e.button.button);
                if (button < 0) break;
                bool press = e.type == SDL_MOUSEBUTTONDOWN;
                glm::vec2 position = WindowToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y);
                Input::Queue(
                    InputEvent::Pointer(press ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, button, position));
                // The captured mouse plays (its buttons are actions); only the free mouse touches widgets.
                if (button == 0 && press != g_mouseTouching && (!press || !Input::mouseCaptured())) {
                    // Reached only when the touch state really changes, so every TouchDown is
                    // followed by one TouchUp. A release passes whether or not the mouse is
                    // captured, while a press needs it free.
                    g_mouseTouching = press;
                    Input::Queue(InputEvent::Pointer(press ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp,
                                                     kMouseFinger, position));
                }
                break;
            }
            case SDL_FINGERDOWN: {
                // Chosen before the new entry is stored, so it is compared only with the other
                // fingers.
                int id = FreeFingerId();
                g_fingers[e.tfinger.fingerId] = id;
                Input::Queue(
                    InputEvent::Pointer(InputEvent::Type::TouchDown, id, FingerToScreen(e.tfinger.x, e.tfinger.y)));
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto found = g_fingers.find(e.tfinger.fingerId);
                // A finger whose press was not recorded has no id in the game, so its moves and
                // lift are dropped.
                if (found == g_fingers.end()) break;
                bool up = e.type == SDL_FINGERUP;
                Input::Queue(InputEvent::Pointer(up ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove, found->second,
                                                 FingerToScreen(e.tfinger.x, e.tfinger.y)));
                // Erased only after found->second was used above. The id is free at once: if a new
                // finger takes it in the same frame, Input holds that press back until the lift
                // has been seen.
                if (up) g_fingers.erase(found);
                break;
            }
            default: break;
        }
    }
    // Comes after the whole queue is drained; called earlier, it would delay all of this input by
    // a frame.
    Input::BeginFrame();
}

}  // namespace Cubrix
