#include "content/Scenes.h"

#include "content/GameScene.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(0, [] {});
    runtime.RegisterScene(GameScene::Index, [] { GameScene::Build(); });
}

}  // namespace Cubrix
