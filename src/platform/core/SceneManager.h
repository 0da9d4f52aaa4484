#pragma once
// Scenes by number: content registers a builder per scene; loading one destroys every object
// not kept across loads and builds the new scene.

#include <functional>

#include "platform/core/Runtime.h"

namespace Cubrix {

class SceneManager {
public:
    static void RegisterScene(int index, std::function<void()> builder) {
        Runtime::Current().RegisterScene(index, std::move(builder));
    }
    // Takes effect at the end of the current frame.
    static void LoadScene(int index) { Runtime::Current().RequestSceneLoad(index); }
    static int GetActiveSceneIndex() { return Runtime::Current().activeScene(); }
};

}  // namespace Cubrix
