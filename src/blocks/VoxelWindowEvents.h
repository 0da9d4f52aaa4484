#pragma once
// Windows stand on top of a block (or replace a plant), never against a block's side.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelWindowEvents : public DefaultVoxelEvents {
public:
    bool CanPlace(VoxelInfo& voxelInfo) override;
};

}  // namespace Cubrix
