#pragma once
// Turns the window system's events into input events and app events: keys, mouse (also as finger
// 0), touches, text, and pause, resume, focus and quit for the components; a recreated graphics
// context goes to the renderer.

#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"

namespace Cubrix {

class SdlInput : public Subsystem, public InputBackend {
public:
    SdlInput();
    ~SdlInput() override;

    void BeginFrame() override;
    void SetMouseCaptured(bool captured) override;
    void SetTextInput(bool active) override;

    // Set once the window was closed or the system asked the app to quit.
    bool quitReceived() const { return m_quit; }

private:
    bool m_quit = false;
};

}  // namespace Cubrix
