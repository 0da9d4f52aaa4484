#pragma once
// Registers the builders of scene 0 (start menu) and scene 1 (the game) with the runtime.

namespace Cubrix {
class Runtime;

void RegisterScenes(Runtime& runtime);
}  // namespace Cubrix
