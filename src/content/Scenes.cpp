#include "content/Scenes.h"

#include "content/GameScene.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"

namespace Cubrix {

void RegisterScenes(Runtime& runtime) {
    if (!EventSystem::current()) runtime.AdoptSubsystem(std::make_unique<EventSystem>());
    runtime.RegisterScene(0, [] {});
    runtime.RegisterScene(GameScene::Index, [] { GameScene::Build(); });
}

}  // namespace Cubrix
