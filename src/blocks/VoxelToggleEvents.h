#pragma once
// A block that reacts to the HUD's toggle button by turning into another block kind (a door into
// its other state), keeping its direction.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelToggleEvents : public DefaultVoxelEvents {
public:
    int ToggleBlockIndex = 0;  // 0: no swap
    bool m_toggleOn = false;   // this kind is the switched-on state

    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;
};

}  // namespace Cubrix
