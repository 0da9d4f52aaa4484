#include "content/Scenes.h"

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
        StartMenuLinks::ensureLocalNotifications = &LocalNotificationController::CreateInstance;
        StartMenuLinks::ensureReminderScheduler = &TimeBaseItemsController::CreateInstance;
        // The shop and the web page view first, so the menu finds their buttons' links when it is built.
        ShopBuilder::Build();
        WebViewBuilder::EnsureManager();
        StartMenuScene::Build();
    });
    runtime.RegisterScene(GameScene::Index, [] {
        WebViewBuilder::EnsureManager();
        GameScene::Build();
    });
}

}  // namespace Cubrix
