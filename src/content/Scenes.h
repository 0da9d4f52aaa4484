#pragma once
// Registers the builders of scene 0 (start menu) and scene 1 (the game) with the runtime, and
// gives it the pointer router the HUD needs when it has none.

namespace Cubrix {
class Runtime;

void RegisterScenes(Runtime& runtime);
}  // namespace Cubrix
