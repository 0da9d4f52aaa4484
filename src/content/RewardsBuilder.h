#pragma once
// The reward features of the game scene on the HUD canvas: the daily strip with its claim box, the
// free gift box, the fortune wheel, the chest game and the treasure chest menus, with their
// managers; the HUD's Gift, Daily and Spin buttons become theirs, and a Chests button joins them.
// Also the game-services controller when the run has none yet.

namespace Cubrix {

class UI_Controller;

class RewardsBuilder {
public:
    static void Build(UI_Controller& hud);
};

}  // namespace Cubrix
