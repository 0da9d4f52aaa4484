#include "content/Scenes.h"

#include "content/AdsBuilder.h"
#include "content/GameScene.h"
#include "content/ShopBuilder.h"
#include "content/StartMenuScene.h"
#include "content/WebViewBuilder.h"
#include "platform/core/Runtime.h"
#include "rewards/LocalNotificationController.h"
#include "shell/StartMenuLinks.h"
#include "shop/TimeBaseItemsController.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(StartMenuScene::Index, [] {
        StartMenuLinks::ensureAdsManager = &AdsBuilder::EnsureManager;
        StartMenuLinks::ensureLocalNotifications = &LocalNotificationController::CreateInstance;
        StartMenuLinks::ensureReminderScheduler = &TimeBaseItemsController::CreateInstance;
        // The shop and the web page view first, so the menu finds their buttons' links when it is built.
        ShopBuilder::Build();
        WebViewBuilder::EnsureManager();
        StartMenuScene::Build();
        AdsBuilder::BuildPromotionPanel();
    });
    runtime.RegisterScene(GameScene::Index, [] {
        // A run may open the game scene first (--world); the managers live from their first scene on.
        AdsBuilder::EnsureManager();
        WebViewBuilder::EnsureManager();
        GameScene::Build();
        AdsBuilder::BuildPromotionPanel();
        AdsBuilder::BuildPauseAds();
    });
}

}  // namespace Cubrix
