/*
 * Runs the base toggle handling, then lays the player down at the voxel's position through
 * changeCondition.
 */
#include "blocks/VoxelBedEvents.h"

#include "blocks/VoxelEventsLinks.h"
#include "world/Chunk.h"

namespace Cubrix {

namespace {
constexpr int Lie = 1;
}

// Only the y angle follows the bed: dir 2 gives 0 and dir 3 gives 180, while dir 0 and values
// above 3 share the default of 90.
glm::vec3 VoxelBedEvents::LieRotation(uint16_t dir) {
    switch (dir) {
    case 1: return {270.0f, 270.0f, 0.0f};
    case 2: return {270.0f, 0.0f, 0.0f};
    case 3: return {270.0f, 180.0f, 0.0f};
    default: return {270.0f, 90.0f, 0.0f};
    }
}

void VoxelBedEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    VoxelToggleEvents::OnButtonClick(buttonType, voxelInfo);
    Chunk* chunk = voxelInfo.chunk.get();
    if (buttonType != ButtonTypes::toggle || !chunk || !VoxelEventsLinks::changeCondition) return;
    VoxelEventsLinks::changeCondition(Lie, chunk->VoxelIndexToPosition(voxelInfo.index), LieRotation(voxelInfo.GetVoxel().dir));
}

}  // namespace Cubrix
