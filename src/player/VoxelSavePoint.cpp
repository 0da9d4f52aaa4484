/*
 * Passes the placing, changing and destroying of a voxel on to the live SavePointController as
 * world positions, once the base class has handled the event; without a controller only the base
 * handling happens.
 */
#include "player/VoxelSavePoint.h"

#include "player/SavePointController.h"
#include "world/Engine.h"

namespace Cubrix {

void VoxelSavePoint::OnBlockPlace(VoxelInfo& voxelInfo) {
    DefaultVoxelEvents::OnBlockPlace(voxelInfo);
    if (SavePointController* checkpoints = SavePointController::m_instance.get())
        checkpoints->OnPlaceSavePoint(Engine::VoxelInfoToPosition(voxelInfo));
}

void VoxelSavePoint::OnBlockChange(VoxelInfo& voxelInfo, bool changed) {
    DefaultVoxelEvents::OnBlockChange(voxelInfo, changed);
    SavePointController* checkpoints = SavePointController::m_instance.get();
    if (!checkpoints) return;
    // Both branches convert the voxel the same way, which lets the controller find a removed
    // block's slot by distance.
    if (changed) checkpoints->OnPlaceSavePoint(Engine::VoxelInfoToPosition(voxelInfo));
    else checkpoints->OnRemoveSavePoint(Engine::VoxelInfoToPosition(voxelInfo));
}

void VoxelSavePoint::OnBlockDestroy(VoxelInfo& voxelInfo) {
    DefaultVoxelEvents::OnBlockDestroy(voxelInfo);
    if (SavePointController* checkpoints = SavePointController::m_instance.get())
        checkpoints->OnRemoveSavePoint(Engine::VoxelInfoToPosition(voxelInfo));
}

}  // namespace Cubrix
