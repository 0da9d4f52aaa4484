#include "content/Scenes.h"

#include "content/GameScene.h"
#include "content/ShopBuilder.h"
#include "content/StartMenuScene.h"
#include "platform/core/Runtime.h"
#include "rewards/LocalNotificationController.h"
#include "shell/StartMenuLinks.h"
#include "shop/TimeBaseItemsController.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene(StartMenuScene::Index, [] {
        StartMenuLinks::ensureLocalNotifications = &LocalNotificationController::CreateInstance;
        StartMenuLinks::ensureReminderScheduler = &TimeBaseItemsController::CreateInstance;
        // The shop first, so the menu finds its Shop button's link when it is built.
        ShopBuilder::Build();
        StartMenuScene::Build();
    });
    runtime.RegisterScene(GameScene::Index, [] { GameScene::Build(); });
}

}  // namespace Cubrix
