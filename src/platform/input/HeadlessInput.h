#pragma once
// The scripted twin of the window's input: tests queue touches, keys, text, mouse and app events;
// each is delivered at the start of the next frame.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"

namespace Cubrix {

class HeadlessInput : public Subsystem, public InputBackend {
public:
    HeadlessInput();
    ~HeadlessInput() override;

    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void KeyPress(KeyCode key);  // down now, up a frame later
    void TypeText(std::string text);
    // The free mouse's left button also touches with finger kMouseFinger, as in the window.
    static constexpr int kMouseFinger = 0;
    void MouseDown(int button, glm::vec2 position);
    void MouseUp(int button, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void MouseMotion(glm::vec2 delta);  // relative motion, as while captured
    void MouseWheel(float steps);       // above 0: rolled away from the user
    // A gamepad: its buttons are the Pad keys (KeyDown(KeyCode::PadSouth) ...); sticks and triggers here.
    void PadConnect();
    void PadDisconnect();
    void PadAxisTo(PadAxis axis, float value);
    void DropFile(std::string path);

    // App events from the system, delivered to components at the next frame.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();

    void BeginFrame() override;

    void SetMouseCaptured(bool captured) override { m_mouseCaptured = captured; }
    void SetTextInput(bool active) override { m_textInput = active; }
    bool textInputRequested() const { return m_textInput; }

private:
    enum class AppEvent { Pause, Resume, FocusGained, FocusLost, Quit };
    std::vector<AppEvent> m_appEvents;
    bool m_mouseCaptured = false;
    bool m_mouseTouching = false;
    bool m_textInput = false;
};

}  // namespace Cubrix
