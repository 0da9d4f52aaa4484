// Cubrix on the desktop: a 1280x720 window (or none with --headless). The program opens on the start
// menu; --world NAME skips it and goes straight into the game scene on that world.
#include <cstdio>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/app/Application.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Runtime.h"
#include "state/Global.h"
#include "state/Settings.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Cubrix::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), Cubrix::CommandLine::usage());
        return 2;
    }
    if (options->showHelp) {
        std::printf("%s\n%s", Cubrix::CommandLine::usage(), Cubrix::CommandLine::help());
        return 0;
    }
    if (options->showVersion) {
        std::printf("cubrix %s\n", Cubrix::Application::version());
        return 0;
    }
    const std::string worldName = options->worldName;
    // Before anything is read or written: a refused name must never open some other world.
    if (!worldName.empty()) {
        if (const std::string problem = Cubrix::Global::WorldNameProblem(worldName); !problem.empty()) {
            std::fprintf(stderr, "--world \"%s\" is refused: %s\n", worldName.c_str(), problem.c_str());
            return 2;
        }
    }
    Cubrix::Global::bShowFrameRate = options->showFrameRate;
    Cubrix::DesktopApp app(*options);
    return app.Run([&worldName](Cubrix::Runtime& runtime) {
        Cubrix::RegisterScenes(runtime);
        Cubrix::Settings::ApplyDisplay();
        if (worldName.empty()) {
            runtime.LoadSceneNow(Cubrix::StartMenuScene::Index);
            return;
        }
        Cubrix::GameScene::ChooseWorld(worldName);
        runtime.LoadSceneNow(Cubrix::GameScene::Index);
    });
}
