// Cubrix on the desktop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Scenes.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (arg == "--data" && i + 1 < argc) Cubrix::Storage::SetPersistentDataPath(argv[++i]);
    }
    Cubrix::HeadlessRunner runner;
    Cubrix::RegisterScenes(runner.runtime());
    runner.LoadScene(0);
    Cubrix::Log::Info("Cubrix runs headless for " + std::to_string(frames) + " frames");
    for (int i = 0; i < frames && !Cubrix::Application::quitRequested(); ++i) runner.Step();
    return 0;
}
