#include "content/Scenes.h"

#include "content/AdsBuilder.h"
#include "content/GameScene.h"
#include "content/StartMenuScene.h"
#include "platform/core/Runtime.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(StartMenuScene::Index, [] {
        AdsBuilder::EnsureManager();
        StartMenuScene::Build();
        AdsBuilder::BuildPromotionPanel();
    });
    runtime.RegisterScene(GameScene::Index, [] {
        AdsBuilder::EnsureManager();
        GameScene::Build();
        AdsBuilder::BuildPromotionPanel();
        AdsBuilder::BuildPauseAds();
    });
}

}  // namespace Cubrix
