/*
 * Runs one session of the program, from the command line to the exit code. Run applies the options
 * to the process-wide services first, stops with 1 when no asset folder is found, then either
 * steps a HeadlessRunner a fixed number of frames or hands the log to a WindowedGame and loops
 * over its frames. The options live in the app's state, and a file-wide pointer lets the static
 * options() reach them. The order inside Run matters, as later steps read what earlier ones set.
 */
#include "platform/app/DesktopApp.h"

#include <signal.h>

#include <csignal>

#include "platform/app/Allocator.h"
#include "platform/app/Application.h"
#include "platform/app/BrowserLoop.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/WindowedGame.h"
#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "platform/core/Runtime.h"
#include "platform/net/ContentServer.h"
#include "platform/services/Services.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Storage.h"

namespace Cubrix {

namespace {

// Stands in whenever no DesktopApp exists, so options() can be called before one is made and after
// it is gone.
const CommandLine g_noOptions;
const CommandLine* g_options = &g_noOptions;

// Used when the options give a negative frame count: 600 frames of 1/60 second make 10 seconds of
// game time.
constexpr int kHeadlessDefaultFrames = 600;
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

// The window's SDL turns SIGTERM and SIGINT into a quit event; headless runs need their own
// handler, so a stopped run still ends its frame and saves like a quit.
volatile std::sig_atomic_t g_stopRequested = 0;
// Only sets a flag, since a signal handler may interrupt any code and must not log, allocate or
// lock; the frame loop reads the flag between steps.
extern "C" void RequestStop(int) { g_stopRequested = 1; }

class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so a stop from an earlier run in this process cannot
        // end this one.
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
    // Points into the heap-held state, which stays put for the app's lifetime; the destructor
    // points it back before that state is freed.
    g_options = &m_state->options;
}

DesktopApp::~DesktopApp() { g_options = &g_noOptions; }

const CommandLine& DesktopApp::options() { return *g_options; }

int DesktopApp::Run(const std::function<void(Runtime&)>& setup) {
    const CommandLine& options = m_state->options;
    Allocator::KeepArenasFew();
    Application::ClearQuitRequest();
    // Must come before the LogFile below, which is created in the persistent data folder.
    if (!options.dataPath.empty()) Storage::SetPersistentDataPath(options.dataPath);
    Log::SetPrintLevel(options.logLevel);
    auto logFile = std::make_unique<LogFile>(Storage::PersistentDataPath());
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
        // Stays installed until the branch returns, so a further signal while SendApplicationQuit
        // runs only sets the flag again.
        StopSignals stop;
        for (int i = 0; i < frames && !Application::quitRequested() && !stop.requested(); ++i)
            runner.Step(kHeadlessFrameSeconds);
        if (stop.requested()) Log::Info("Cubrix was asked to stop; quitting");
        WindowedGame::WriteScreenshot(options.screenshotPath);
        // Reached however the loop ended: frame limit, quit request or signal.
        runner.runtime().SendApplicationQuit();
        return 0;
    }

    auto game = std::make_unique<WindowedGame>(options, std::move(logFile));
    if (!game->opened()) return 1;
    game->Start(setup);
#ifdef __EMSCRIPTEN__
    BrowserLoop::Run(std::move(game));
#else
    while (game->RunFrame()) game->WaitForNextFrame();
    game->Finish();
#endif
    return 0;
}

}  // namespace Cubrix
