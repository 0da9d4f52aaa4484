/*
 * Lights dynamite from the toggle button or from a neighbouring blast. Both go through Detonate,
 * which spawns the burning object first and empties the voxel last.
 */
#include "blocks/VoxelDynamiteEvents.h"

#include "blocks/Dynamite.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

void VoxelDynamiteEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    VoxelToggleEvents::OnButtonClick(buttonType, voxelInfo);
    if (buttonType == ButtonTypes::toggle) Detonate(voxelInfo, false);
}

void VoxelDynamiteEvents::Detonate(const VoxelInfo& voxelInfo, bool instantly) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    if (GameObject* burning = SpawnableItem.get()) {
        // The direction has to be read before the voxel is cleared below, which resets it to 0.
        const glm::vec3 turn = Engine::GetRotatioAngle(voxelInfo.GetVoxel().dir);
        GameObject& lit = Instantiate(*burning, chunk->VoxelIndexToPosition(voxelInfo.index), glm::quat(glm::radians(turn)));
        if (Dynamite* dynamite = lit.GetComponent<Dynamite>()) {
            // The blast is centred on this voxel; without it the burning object would explode
            // without removing blocks.
            dynamite->voxelInfo = voxelInfo;
            // Takes effect only before the object's Start runs, since Start reads explosionTime
            // once to schedule the explosion.
            if (instantly) dynamite->explosionTime = Time::fixedDeltaTime();
        }
    }
    // Runs even without a burning template, so lit dynamite disappears either way.
    voxelInfo.SetVoxel(0, 0, true);
}

void VoxelDynamiteEvents::OnBlockPlace(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    PlayAddBlockSound(voxelInfo);
}

void VoxelDynamiteEvents::OnBlockChange(VoxelInfo& voxelInfo, bool changed) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    Engine::AddAdjacentWatersToUpdate(*chunk, voxelInfo.index);
    if (changed) {
        PlayAddBlockSound(voxelInfo);
    } else {
        RemovePlantOnTop(voxelInfo);
        DestroySpawnedItem(voxelInfo);
    }
}

}  // namespace Cubrix
