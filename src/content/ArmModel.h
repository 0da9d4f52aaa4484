#pragma once
// The first-person arm: a sleeve and a hand built from boxes, hanging in the lower right of the
// view, with a slot at the hand where the held block or creature model is shown. Its animator
// runs the swings the player controller plays on layer 1 ("FPS_Idle", "AddBlock", "RemoveBlock",
// "Attack"); the add and remove swings fire the "AddBlock" and "RemoveBlock" events, which the
// hand's event receiver passes on to the camera event sender.

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace Cubrix {

class GameObject;
class Material;

class ArmModel {
public:
    static constexpr int SwingLayer = 1;
    // Seconds per swing while a button is held; each pass acts once, at its start, so a short
    // tap still places or removes a block.
    static constexpr float AddSwingLength = 0.4f;
    static constexpr float RemoveSwingLength = 0.3f;
    static constexpr float AttackSwingLength = 0.35f;

    static std::shared_ptr<const AnimatorController> Controller();
    // "FPS_Arms" (the animator) > "Arm" (the swinging part, drawn with `material`) >
    // "InventoryPoint" (where the held item hangs, at item scale).
    static GameObject& CreateTemplate(std::shared_ptr<Material> material);
};

}  // namespace Cubrix
