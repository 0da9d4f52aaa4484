#pragma once
// Sofas: toggling one sits the player down on it, facing out of the sofa.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelSofaEvents : public VoxelToggleEvents {
public:
    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;

    // The player's rotation sitting on a sofa turned by `dir`.
    static glm::vec3 SitRotation(uint16_t dir);
};

}  // namespace Cubrix
