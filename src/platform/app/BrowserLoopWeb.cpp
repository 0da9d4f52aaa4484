#include "platform/app/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Log.h"

namespace Cubrix::BrowserLoop {

namespace {

WindowedGame* g_game = nullptr;

void RunFrame(void*) {
    if (g_game->RunFrame()) return;
    emscripten_cancel_main_loop();
    g_game->Finish();
    delete g_game;
    g_game = nullptr;
    Log::Info("Cubrix has quit; reload the page to play again");
}

// A hidden page gets no animation frames, and a phone may end it there: the game pauses (and
// saves) as an app does when it goes to the background.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (g_game) g_game->runtime().SendApplicationPause(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void Run(std::unique_ptr<WindowedGame> game) {
    g_game = game.release();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace Cubrix::BrowserLoop
