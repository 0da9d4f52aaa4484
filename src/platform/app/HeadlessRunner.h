#pragma once
// Runs the game without window, GPU or sound card: load a scene, step frames of a chosen length.
// Every game test drives the game this way.

#include <functional>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/render/RendererHeadless.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {

class HeadlessRunner {
public:
    // What clears the game's process-wide state: the game installs it, and every runner calls it
    // first. May be installed during static initialisation.
    static void SetGameStateReset(std::function<void()> reset);

    HeadlessRunner();
    ~HeadlessRunner();

    Runtime& runtime() { return m_runtime; }
    // Headless unless the program chose the device with AudioSystem::SetDefaultOutput.
    AudioSystem& audio() { return m_audio; }
    // Scripted touches, keys and app events, delivered at the start of the next step.
    HeadlessInput& input() { return m_input; }
    EventSystem& events() { return m_events; }
    // Keeps every frame's draw list and statistics; draws nothing.
    RendererHeadless& renderer() { return m_renderer; }
    // The headless twins of the phone services (scripted HTTP replies, recorded links and events).
    Services& services() { return m_services; }

    void RegisterScene(int index, std::function<void()> builder) { m_runtime.RegisterScene(index, std::move(builder)); }
    void LoadScene(int index) { m_runtime.LoadSceneNow(index); }

    // One frame of `seconds` (game and real time advance alike).
    void Step(float seconds = 1.0f / 60.0f) { m_runtime.RunFrame(seconds, seconds); }
    void RunFrames(int frames, float seconds = 1.0f / 60.0f);
    // Steps until the condition holds (checked after each frame); false if it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds = 1.0f / 60.0f);

private:
    Runtime m_runtime;
    AudioSystem m_audio;
    HeadlessInput m_input;
    EventSystem m_events;
    UIRenderer m_ui;
    RendererHeadless m_renderer;
    Services m_services{&m_runtime, ServiceBackends::Headless};
};

}  // namespace Cubrix
