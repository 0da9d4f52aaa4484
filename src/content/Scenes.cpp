#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/StartMenuScene.h"
#include "content/WebViewBuilder.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    // The web page view comes first: the menu's privacy button works only once it is there.
    runtime.RegisterScene(StartMenuScene::Index, [] {
        WebViewBuilder::EnsureManager();
        StartMenuScene::Build();
    });
    runtime.RegisterScene(GameScene::Index, [] {
        WebViewBuilder::EnsureManager();
        GameScene::Build();
    });
}

}  // namespace Cubrix
