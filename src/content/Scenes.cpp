#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/StartMenuScene.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(StartMenuScene::Index, [] { StartMenuScene::Build(); });
    runtime.RegisterScene(GameScene::Index, [] { GameScene::Build(); });
}

}  // namespace Cubrix
