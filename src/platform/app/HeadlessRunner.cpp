/*
 * Wires a runtime to scripted input, the UI and a recording renderer, and steps it frame by frame.
 * Each runner starts by clearing state that outlives it, so runs in one process don't affect each
 * other through it.
 */
#include "platform/app/HeadlessRunner.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Screen.h"

namespace Cubrix {

namespace {
// A function-local static is built on first use, so installing the reset during static
// initialisation works in whatever order the files initialise.
std::function<void()>& GameStateReset() {
    static std::function<void()> reset;
    return reset;
}
}  // namespace

void HeadlessRunner::SetGameStateReset(std::function<void()> reset) { GameStateReset() = std::move(reset); }

HeadlessRunner::HeadlessRunner() {
    if (GameStateReset()) GameStateReset()();
    Application::ClearQuitRequest();
    Draw2D::Clear();
    Screen::SetSize(1280, 720);
    // The UI reads pointers after input, and fills the overlay before the renderer draws it.
    m_runtime.AddSubsystem(m_input);
    m_runtime.AddSubsystem(m_events);
    m_runtime.AddSubsystem(m_ui);
    m_runtime.AddSubsystem(m_renderer);
}

HeadlessRunner::~HeadlessRunner() {
    // m_runtime is declared first and so destroyed last; the subsystems must leave it before they
    // are destroyed.
    m_runtime.RemoveSubsystem(m_renderer);
    m_runtime.RemoveSubsystem(m_ui);
    m_runtime.RemoveSubsystem(m_events);
    m_runtime.RemoveSubsystem(m_input);
}

void HeadlessRunner::RunFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames, float seconds) {
    for (int i = 0; i < maxFrames; ++i) {
        Step(seconds);
        // Asked only after a step, so a condition that already holds still costs one frame.
        if (condition()) return true;
    }
    return false;
}

}  // namespace Cubrix
