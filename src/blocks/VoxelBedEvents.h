#pragma once
// Beds: toggling one lays the player down on it, head towards the headboard.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelBedEvents : public VoxelToggleEvents {
public:
    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;

    // The player's rotation lying on a bed turned by `dir`.
    static glm::vec3 LieRotation(uint16_t dir);
};

}  // namespace Cubrix
