/*
 * Plays the game in a window, one RunFrame at a time, with the caller owning the loop. The
 * constructor opens the window at its stored placement, Start builds the input, UI, renderer,
 * sound and services around the runtime, and Finish saves and dismantles them. Each frame applies
 * the display sync, runs the runtime, settles fullscreen and swaps; the FramePacer then sleeps off
 * what is left. Application holds the wished fullscreen and sync state, and the window is made to
 * follow it.
 */
#include "platform/app/WindowedGame.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/FramePacing.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPlacement.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* AppIconFile = "app-icons/cubrix-64.png";

// Display sync as Application asks; every second refresh falls back to frame pacing where the
// driver can't do it.
class FramePacer {
public:
    explicit FramePacer(Window& window) : m_window(window) {}

    void ApplySync() {
        const int wanted = std::clamp(Application::vSyncCount(), 0, 2);
        // Changes reach the driver only when the wish changes. The initial -1 lies outside the
        // clamped range 0 to 2, so the first call gets through.
        if (wanted == m_applied) return;
        m_applied = wanted;
        m_halveByPacing = false;
        if (wanted == 2 && !m_window.SetSwapInterval(2)) {
            m_window.SetSwapInterval(1);
            // m_applied stays 2 although the driver now syncs to every refresh; this flag makes
            // Wait supply the second one.
            m_halveByPacing = true;
        } else {
            m_window.SetSwapInterval(wanted);
        }
    }

    // Sleeps until the frame that started at `frameStart` has lasted as long as the target rate and
    // the display sync allow, in every scene.
    void Wait(Clock::time_point frameStart) const {
        const int refresh = m_window.displayRefreshRate();
        const double synced = std::chrono::duration<double>(Clock::now() - frameStart).count();
        double shortest = FramePacing::ShortestFrame(Application::targetFrameRate(), m_applied, refresh, synced);
        // At 60 Hz a swap synced to every refresh takes about 16.7 ms, right at the half period
        // that ShortestFrame tests against for two refreshes, so its answer could go either way.
        // Here the frame is held to 2/60 second, 33.3 ms, regardless.
        if (m_halveByPacing && refresh > 0) shortest = std::max(shortest, 2.0 / refresh);
        if (shortest <= 0.0) return;
        // Counted from the frame's start, so its work and swap are included; a frame that already
        // ran longer does not sleep.
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(shortest)));
    }

private:
    Window& m_window;
    int m_applied = -1;
    bool m_halveByPacing = false;
};

}  // namespace

// The UI reads pointers after input, and fills the overlay before the renderer draws it; the game
// plays through the sound device (the headless output if none opens).
struct WindowedGame::Play {
    Play(Runtime& runtime, Window& window) : m_runtime(runtime), pacer(window) {
        m_runtime.AddSubsystem(input);
        m_runtime.AddSubsystem(events);
        m_runtime.AddSubsystem(ui);
        m_runtime.AddSubsystem(renderer);
        audio.emplace(AudioOutput::Device);
        services.emplace(&runtime, ServiceBackends::Desktop);
    }

    // The runtime outlives Play, so the subsystems must leave it before they are destroyed.
    void Unregister() {
        m_runtime.RemoveSubsystem(renderer);
        m_runtime.RemoveSubsystem(ui);
        m_runtime.RemoveSubsystem(events);
        m_runtime.RemoveSubsystem(input);
    }

    Runtime& m_runtime;
    SdlInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
    // Made once the subsystems are in the runtime.
    std::optional<AudioSystem> audio;
    std::optional<Services> services;
    FramePacer pacer;
};

WindowedGame::WindowedGame(const CommandLine& options, std::unique_ptr<LogFile> log)
    : m_options(options), m_log(std::move(log)) {
    WindowOptions windowOptions;
    windowOptions.iconPath = AssetFolder::File(AppIconFile);
    WindowPlacement::Restore(windowOptions);
    m_window = Window::Open(windowOptions);
    // Takes over what the window really got. Otherwise RunFrame would see a difference and switch
    // the window on its first frame.
    if (m_window) Application::SetFullscreen(m_window->fullscreen());
}

// Defined here, where Play, Window and LogFile are complete types. Members go in reverse order of
// declaration: the renderer in Play before the window with its context, and the log file after the
// runtime.
WindowedGame::~WindowedGame() = default;

void WindowedGame::Start(const std::function<void(Runtime&)>& setup) {
    m_play = std::make_unique<Play>(m_runtime, *m_window);
    setup(m_runtime);
    // Read after setup, so the time spent loading does not count as the first frame's length.
    m_lastFrame = Clock::now();
}

bool WindowedGame::RunFrame() {
    // A negative limit means none. With a limit of 3, three calls run a frame and the fourth
    // returns false.
    if (m_options.frames >= 0 && m_frame >= m_options.frames) return false;
    ++m_frame;
    m_frameStart = Clock::now();
    const float seconds = std::chrono::duration<float>(m_frameStart - m_lastFrame).count();
    m_lastFrame = m_frameStart;
    m_play->pacer.ApplySync();
    m_window->UpdateScreenSize();
    m_runtime.RunFrame(seconds, seconds);
    if (Input::GetKeyDown(KeyCode::F11)) {
        Application::SetFullscreen(!Application::fullscreen());
        m_window->SetFullscreen(Application::fullscreen());
        WindowPlacement::Remember(*m_window);  // the settings panel shows it at once
    }
    // Follows a change made elsewhere through Application, such as by the game during its frame.
    if (Application::fullscreen() != m_window->fullscreen()) m_window->SetFullscreen(Application::fullscreen());
    m_window->SwapBuffers();
    // Asked after the swap, so the frame in which the game quits is still shown.
    return !Application::quitRequested();
}

void WindowedGame::WaitForNextFrame() const { m_play->pacer.Wait(m_frameStart); }

void WindowedGame::Finish() {
    // The picture needs the GL context and the placement needs the window, so both come before the
    // teardown.
    WriteScreenshot(m_options.screenshotPath);
    WindowPlacement::Remember(*m_window);
    // Skipped when the input has already received a quit.
    if (!m_play->input.quitReceived()) m_runtime.SendApplicationQuit();
    m_play->Unregister();
    m_play.reset();
}

void WindowedGame::WriteScreenshot(const std::string& path) {
    if (path.empty()) return;
    if (ScreenCapture::CaptureScreenshot(path)) Log::Info("Screenshot written to " + path);
    else Log::Error("No screenshot written to " + path);
}

}  // namespace Cubrix
