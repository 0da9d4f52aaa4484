#pragma once
// Grass and flowers: placed silently, with no object and no water woken.

#include "blocks/DefaultVoxelEvents.h"

namespace Cubrix {

class VoxelGrass : public DefaultVoxelEvents {
public:
    void OnBlockPlace(VoxelInfo& /*voxelInfo*/) override {}
};

}  // namespace Cubrix
