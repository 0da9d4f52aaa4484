/*
 * Lets a script play the part of the player: calls become InputEvents in Input's shared queue,
 * while pause, focus and quit go into a list of its own. BeginFrame first lets Input apply its
 * queue, then hands the app events to the current Runtime, so their handlers already see the new
 * frame's input. The object is Input's backend for its lifetime, and since Input's state is
 * global, creating or destroying one wipes that state.
 */
#include "platform/input/HeadlessInput.h"

#include "platform/app/Application.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

HeadlessInput::HeadlessInput() {
    Input::Reset();
    Input::SetBackend(this);
}

HeadlessInput::~HeadlessInput() {
    // Reset keeps the backend pointer, so it has to be cleared here or Input would go on calling a
    // destroyed object.
    Input::SetBackend(nullptr);
    Input::Reset();
}

void HeadlessInput::TouchDown(int fingerId, glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchDown, fingerId, position));
}

void HeadlessInput::TouchMove(int fingerId, glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchMove, fingerId, position));
}

void HeadlessInput::TouchUp(int fingerId, glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchUp, fingerId, position));
}

void HeadlessInput::KeyDown(KeyCode key) { Input::Queue(InputEvent::Key(InputEvent::Type::KeyDown, key)); }
void HeadlessInput::KeyUp(KeyCode key) { Input::Queue(InputEvent::Key(InputEvent::Type::KeyUp, key)); }

void HeadlessInput::KeyPress(KeyCode key) {
    // Both events enter the queue at once. For a key not yet held, Input applies the press and
    // keeps the release for the next BeginFrame, as a key changes once a frame.
    KeyDown(key);
    KeyUp(key);
}

void HeadlessInput::PadConnect() { Input::Queue(InputEvent{InputEvent::Type::PadConnected}); }
void HeadlessInput::PadDisconnect() { Input::Queue(InputEvent{InputEvent::Type::PadDisconnected}); }
void HeadlessInput::PadAxisTo(PadAxis axis, float value) { Input::Queue(InputEvent::Axis(axis, value)); }

void HeadlessInput::DropFile(std::string path) {
    InputEvent dropped{InputEvent::Type::FileDropped};
    dropped.text = std::move(path);
    Input::Queue(std::move(dropped));
}

void HeadlessInput::TypeText(std::string text) {
    Input::Queue(InputEvent::Typed(std::move(text)));
}

// As in the window, the free mouse's left button is also a finger on the widgets.
void HeadlessInput::MouseDown(int button, glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::MouseDown, button, position));
    if (button == 0 && !m_mouseTouching && !Input::mouseCaptured()) {
        // Capture counts at the moment of queueing, not when the event is applied. The flag keeps
        // a repeated press from starting a second touch.
        m_mouseTouching = true;
        Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchDown, kMouseFinger, position));
    }
}

void HeadlessInput::MouseUp(int button, glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::MouseUp, button, position));
    // No capture check here: a touch begun with the free mouse still gets its TouchUp if the mouse
    // was captured in between.
    if (button == 0 && m_mouseTouching) {
        m_mouseTouching = false;
        Input::Queue(InputEvent::Pointer(InputEvent::Type::TouchUp, kMouseFinger, position));
    }
}

void HeadlessInput::MouseMove(glm::vec2 position) {
    Input::Queue(InputEvent::Pointer(InputEvent::Type::MouseMove, 0, position));
}

void HeadlessInput::MouseWheel(float steps) { Input::Queue(InputEvent::Wheel({0.0f, steps})); }

void HeadlessInput::MouseMotion(glm::vec2 delta) {
    Input::Queue(InputEvent::Motion(delta));
}

void HeadlessInput::Pause(bool paused) { m_appEvents.push_back(paused ? AppEvent::Pause : AppEvent::Resume); }
void HeadlessInput::Focus(bool focused) { m_appEvents.push_back(focused ? AppEvent::FocusGained : AppEvent::FocusLost); }
void HeadlessInput::Quit() { m_appEvents.push_back(AppEvent::Quit); }

void HeadlessInput::BeginFrame() {
    Input::BeginFrame();
    // Handlers may add further app events; taking the list first keeps the loop's vector unchanged
    // and leaves those for the next frame.
    std::vector<AppEvent> events = std::move(m_appEvents);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_appEvents.clear();
    Runtime& runtime = Runtime::Current();
    for (AppEvent event : events) {
        switch (event) {
            case AppEvent::Pause: runtime.SendApplicationPause(true); break;
            case AppEvent::Resume: runtime.SendApplicationPause(false); break;
            case AppEvent::FocusGained: runtime.SendApplicationFocus(true); break;
            case AppEvent::FocusLost: runtime.SendApplicationFocus(false); break;
            case AppEvent::Quit:
                runtime.SendApplicationQuit();
                Application::Quit();
                break;
        }
    }
}

}  // namespace Cubrix
