/*
 * Lets the base handle the click first, then seats the player at the voxel's position through
 * changeCondition. The player gets the same angle the engine uses for a block of that direction.
 */
#include "blocks/VoxelSofaEvents.h"

#include "blocks/VoxelEventsLinks.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {
constexpr int Sit = 2;
}

glm::vec3 VoxelSofaEvents::SitRotation(uint16_t dir) { return Engine::GetRotatioAngle(dir); }

void VoxelSofaEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    VoxelToggleEvents::OnButtonClick(buttonType, voxelInfo);
    Chunk* chunk = voxelInfo.chunk.get();
    if (buttonType != ButtonTypes::toggle || !chunk || !VoxelEventsLinks::changeCondition) return;
    VoxelEventsLinks::changeCondition(Sit, chunk->VoxelIndexToPosition(voxelInfo.index), SitRotation(voxelInfo.GetVoxel().dir));
}

}  // namespace Cubrix
