#pragma once
// Scene 0, the start menu: one canvas with the main menu, the create, load and settings panels,
// the loading overlay and the update-required panel, wired to its Start_Menu controller.

namespace Cubrix {

class Start_Menu;

class StartMenuScene {
public:
    static constexpr int Index = 0;
    static constexpr const char* CanvasName = "StartMenu";

    // The options of the create panel's lists; their indices are what the engine receives.
    static constexpr const char* TerrainTypes[] = {"Hills", "Flat"};
    static constexpr const char* WorldSizes[] = {"Small", "Medium", "Large"};

    static Start_Menu& Build();
};

}  // namespace Cubrix
