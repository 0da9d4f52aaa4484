#include "platform/app/DesktopApp.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/FramePacing.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/Window.h"
#include "platform/app/WindowPlacement.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/net/ContentServer.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {

namespace {
using Clock = std::chrono::steady_clock;

const CommandLine g_noOptions;
const CommandLine* g_options = &g_noOptions;

constexpr int kHeadlessDefaultFrames = 600;
constexpr const char* AppIconFile = "app-icons/cubrix-64.png";
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

void WriteScreenshot(const std::string& path) {
    if (path.empty()) return;
    if (ScreenCapture::CaptureScreenshot(path)) Log::Info("Screenshot written to " + path);
    else Log::Error("No screenshot written to " + path);
}

// Display sync as Application asks; every second refresh falls back to frame pacing where the
// driver can't do it.
class FramePacer {
public:
    explicit FramePacer(Window& window) : m_window(window) {}

    void ApplySync() {
        const int wanted = std::clamp(Application::vSyncCount(), 0, 2);
        if (wanted == m_applied) return;
        m_applied = wanted;
        m_halveByPacing = false;
        if (wanted == 2 && !m_window.SetSwapInterval(2)) {
            m_window.SetSwapInterval(1);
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
        if (m_halveByPacing && refresh > 0) shortest = std::max(shortest, 2.0 / refresh);
        if (shortest <= 0.0) return;
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(shortest)));
    }

private:
    Window& m_window;
    int m_applied = -1;
    bool m_halveByPacing = false;
};
// The window's SDL turns SIGTERM and SIGINT into a quit event; headless runs need their own
// handler, so a stopped run still ends its frame and saves like a quit.
volatile std::sig_atomic_t g_stopRequested = 0;
extern "C" void RequestStop(int) { g_stopRequested = 1; }

class StopSignals {
public:
    StopSignals() {
        g_stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &m_oldTerm);
        sigaction(SIGINT, &action, &m_oldInt);
    }
    ~StopSignals() {
        sigaction(SIGTERM, &m_oldTerm, nullptr);
        sigaction(SIGINT, &m_oldInt, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    bool requested() const { return g_stopRequested != 0; }

private:
    struct sigaction m_oldTerm {};
    struct sigaction m_oldInt {};
};

}  // namespace

struct DesktopApp::State {
    CommandLine options;
};

DesktopApp::DesktopApp(CommandLine options) : m_state(std::make_unique<State>()) {
    m_state->options = std::move(options);
    g_options = &m_state->options;
}

DesktopApp::~DesktopApp() { g_options = &g_noOptions; }

const CommandLine& DesktopApp::options() { return *g_options; }

int DesktopApp::Run(const std::function<void(Runtime&)>& setup) {
    const CommandLine& options = m_state->options;
    Application::ClearQuitRequest();
    if (!options.dataPath.empty()) Storage::SetPersistentDataPath(options.dataPath);
    Log::SetPrintLevel(options.logLevel);
    const LogFile logFile(Storage::PersistentDataPath());
    Log::Info(std::string("Cubrix ") + Application::version());
    if (!options.contentServer.empty()) ContentServer::SetForThisRun(options.contentServer);
    if (!options.assetPath.empty()) AssetFolder::SetPath(options.assetPath);
    if (AssetFolder::Path().empty()) {
        std::string looked;
        for (const std::string& candidate : AssetFolder::Candidates()) looked += "\n  " + candidate;
        Log::Error("The game's assets are missing; looked for their folder in:" + looked +
                   "\nInstall the game (make install) or name the folder with --assets DIR.");
        return 1;
    }
    Log::Info("Assets from " + AssetFolder::Path());

    if (options.headless) {
        HeadlessRunner runner;
        // The program talks to the real network and files even without a window; the runner's
        // headless twins stay underneath, unused.
        Services services(&runner.runtime(), ServiceBackends::Desktop);
        setup(runner.runtime());
        const int frames = options.frames >= 0 ? options.frames : kHeadlessDefaultFrames;
        Log::Info("Cubrix runs headless for " + std::to_string(frames) + " frames");
        StopSignals stop;
        for (int i = 0; i < frames && !Application::quitRequested() && !stop.requested(); ++i)
            runner.Step(kHeadlessFrameSeconds);
        if (stop.requested()) Log::Info("Cubrix was asked to stop; quitting");
        WriteScreenshot(options.screenshotPath);
        runner.runtime().SendApplicationQuit();
        return 0;
    }

    // The window and its GL context outlive the renderer; the runtime outlives both.
    Runtime runtime;
    WindowOptions windowOptions;
    windowOptions.iconPath = AssetFolder::File(AppIconFile);
    WindowPlacement::Restore(windowOptions);
    std::unique_ptr<Window> window = Window::Open(windowOptions);
    if (!window) return 1;
    Application::SetFullscreen(window->fullscreen());
    {
        SdlInput input;
        EventSystem events;
        UIRenderer ui;
        RendererGL renderer;
        // The UI reads pointers after input, and fills the overlay before the renderer draws it.
        runtime.AddSubsystem(input);
        runtime.AddSubsystem(events);
        runtime.AddSubsystem(ui);
        runtime.AddSubsystem(renderer);
        // The windowed game plays through the sound device (the headless output if none opens).
        AudioSystem audio(AudioOutput::Device);
        Services services(&runtime, ServiceBackends::Desktop);
        setup(runtime);

        FramePacer pacer(*window);
        Clock::time_point last = Clock::now();
        for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            const Clock::time_point start = Clock::now();
            const float seconds = std::chrono::duration<float>(start - last).count();
            last = start;
            pacer.ApplySync();
            window->UpdateScreenSize();
            runtime.RunFrame(seconds, seconds);
            if (Input::GetKeyDown(KeyCode::F11)) {
                Application::SetFullscreen(!Application::fullscreen());
                window->SetFullscreen(Application::fullscreen());
                WindowPlacement::Remember(*window);  // the settings panel shows it at once
            }
            if (Application::fullscreen() != window->fullscreen()) window->SetFullscreen(Application::fullscreen());
            window->SwapBuffers();
            if (Application::quitRequested()) break;
            pacer.Wait(start);
        }
        WriteScreenshot(options.screenshotPath);
        WindowPlacement::Remember(*window);
        if (!input.quitReceived()) runtime.SendApplicationQuit();
        runtime.RemoveSubsystem(renderer);
        runtime.RemoveSubsystem(ui);
        runtime.RemoveSubsystem(events);
        runtime.RemoveSubsystem(input);
    }
    return 0;
}

}  // namespace Cubrix
