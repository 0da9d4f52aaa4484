// Cubrix on the desktop: a 1280x720 window (or none with --headless). Until the start menu opens
// worlds, the program goes straight into the game scene on the world named by --world.
#include <cstdio>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Runtime.h"
#include "shell/Global.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Cubrix::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), Cubrix::CommandLine::usage());
        return 2;
    }
    const std::string worldName = options->worldName.empty() ? "DefaultWorld" : options->worldName;
    Cubrix::Global::bShowFrameRate = options->showFrameRate;
    Cubrix::DesktopApp app(*options);
    return app.Run([&worldName](Cubrix::Runtime& runtime) {
        Cubrix::RegisterScenes(runtime);
        Cubrix::GameScene::ChooseWorld(worldName);
        runtime.LoadSceneNow(Cubrix::GameScene::Index);
    });
}
