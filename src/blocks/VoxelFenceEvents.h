#pragma once
// Fences stand on top of a block (or replace a plant), never against a block's side.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelFenceEvents : public DefaultVoxelEvents {
public:
    bool CanPlace(VoxelInfo& voxelInfo) override;
};

}  // namespace Cubrix
