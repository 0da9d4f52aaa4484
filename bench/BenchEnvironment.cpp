// Every benchmark's headless runner starts from a reset game, as the tests' runners do.
#include "content/GameState.h"
#include "platform/app/HeadlessRunner.h"

namespace {
const bool g_resetLinked = [] {
    Cubrix::HeadlessRunner::SetGameStateReset(Cubrix::GameState::Reset);
    return true;
}();
}  // namespace
