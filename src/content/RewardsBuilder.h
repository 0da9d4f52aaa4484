#pragma once
// The reward features of the game scene on the HUD canvas: the daily strip with its claim box, the
// free gift box, the fortune wheel, the chest game and the treasure chest menus, with their
// managers; the HUD's Gift, Daily and Spin buttons become theirs, and a Chests button joins them,
// with the first goals' strip below.
// Also the game-services controller when the run has none yet.
// The start menu gets the daily strip, the free gift and the wheel on its own canvas, and its Gift
// and Spin buttons become theirs; its start-up brings up the game services and their leaderboards,
// and its Achievements and Leaderboard buttons open the goals panel.

namespace Cubrix {

class GameObject;
class RectTransform;
class UIController;

class RewardsBuilder {
public:
    static void Build(UIController& hud);
    static void BuildMenu(RectTransform& canvas, GameObject& freeGiftButton, GameObject& spinButton);
};

}  // namespace Cubrix
