#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/WebViewBuilder.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(0, [] { WebViewBuilder::EnsureManager(); });
    runtime.RegisterScene(GameScene::Index, [] {
        WebViewBuilder::EnsureManager();
        GameScene::Build();
    });
}

}  // namespace Cubrix
