#pragma once
// Ladders hang against the side of a block that is not see-through; their spawned object carries
// the trigger (Ladder) that lets the player climb.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelLadderEvents : public DefaultVoxelEvents {
public:
    bool CanPlace(VoxelInfo& voxelInfo) override;

    // Shared with banners, which hang the same way.
    static bool HangsOnSide(const VoxelInfo& voxelInfo);
};

}  // namespace Cubrix
