#include "content/Scenes.h"

#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(0, [] {});
    runtime.RegisterScene(1, [] {});
}

}  // namespace Cubrix
