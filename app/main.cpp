// Cubrix on the desktop: a 1280x720 window (or none with --headless) running scene 0.
#include <cstdio>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/app/DesktopApp.h"
#include "platform/core/Runtime.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Cubrix::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), Cubrix::CommandLine::usage());
        return 2;
    }
    Cubrix::DesktopApp app(*options);
    return app.Run([](Cubrix::Runtime& runtime) {
        Cubrix::RegisterScenes(runtime);
        runtime.LoadSceneNow(0);
    });
}
