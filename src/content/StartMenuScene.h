#pragma once
// Scene 0, the start menu: one canvas with the main menu, the create, load and settings panels,
// the loading overlay and the update-required panel, wired to its StartMenu controller.

namespace Cubrix {

class StartMenu;

class StartMenuScene {
public:
    static constexpr int Index = 0;
    static constexpr const char* CanvasName = "StartMenu";

    // The options of the create panel's lists; their indices are what the engine receives.
    static constexpr const char* TerrainTypes[] = {"Hills", "Flat"};
    static constexpr const char* WorldSizes[] = {"Small", "Medium", "Large"};

    static StartMenu& Build();
};

}  // namespace Cubrix
