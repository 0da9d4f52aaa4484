#pragma once
// Banners hang against a block's side like ladders; toggling one opens the HUD's text editor, and
// a banner restored with its chunk shows the text the world keeps for it.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelBannerEvents : public VoxelToggleEvents {
public:
    bool CanPlace(VoxelInfo& voxelInfo) override;
    void OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) override;
    void OnBlockSetSimple(Chunk& chunk, const Index& voxelIndex, uint16_t dir) override;
};

}  // namespace Cubrix
