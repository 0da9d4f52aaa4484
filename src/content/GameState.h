#pragma once
// The game's process-wide state that outlives a scene: the links between the layers, Global's
// handles on the live controllers, the held block and the physics layers. The headless runner
// resets it before every run, so each test and bench starts from the same clean game.

namespace Cubrix {

class GameState {
public:
    static void Reset();
};

}  // namespace Cubrix
