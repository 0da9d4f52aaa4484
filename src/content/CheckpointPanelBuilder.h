#pragma once
// The checkpoints of the game scene: the HUD's checkpoints button with its hint marker, the panel
// with a row of slot buttons, the buy and teleport boxes and the one-time explanation screen, all
// wired to a SavePointController. Gives the HUD its interface sounds when it has none.

namespace Cubrix {

class SavePointController;
class UIController;

class CheckpointPanelBuilder {
public:
    static constexpr int SlotCount = 5;
    static constexpr const char* PanelName = "PanelCheckPoints";

    static SavePointController& Build(UIController& hud);
};

}  // namespace Cubrix
