#pragma once
// Doors: toggle between their open and closed kinds; nothing is placed on top of one.

#include "blocks/VoxelToggleEvents.h"

namespace Cubrix {

class VoxelDoorEvents : public VoxelToggleEvents {};

}  // namespace Cubrix
