#pragma once
// A scene object that a block behaviour spawned for one voxel of a chunk (a door leaf, a bed, a banner).

#include "platform/core/GameObject.h"
#include "world/Index.h"

namespace Cubrix {

struct AdditionalInformation {
    Ref<GameObject> spawnedObj;  // owned by the chunk, destroyed with it
    Index index;                 // voxel index within the owning chunk
};

}  // namespace Cubrix
