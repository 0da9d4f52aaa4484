#pragma once
// Sits with the player's camera. Once per frame it casts the look ray into the voxel grid, shows the
// selection frame on the looked-at block, offers the HUD's toggle button for toggle blocks and hands
// the HUD button pressed since the last frame to the looked-at block's behaviour. A second mode
// sends pointer events for the block under the mouse.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "world/VoxelEnums.h"

namespace Cubrix {

class CameraEventsSender : public Component {
public:
    float Range = 0.0f;  // reach of the look ray in world units; set by the scene
    Ref<GameObject> SelectedBlockGraphics;
    ButtonTypes lastClickedButton = ButtonTypes::none;

    void Awake() override;
    void Update() override;

    void OnClickButton(ButtonTypes btnType) { lastClickedButton = btnType; }

private:
    void CameraLookEvents();
    void CursorEvents();
    void HideSelection();
};

}  // namespace Cubrix
