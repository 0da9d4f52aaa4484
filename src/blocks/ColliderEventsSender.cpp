/*
 * Samples the voxel at a set height above the object and reports it to the block's behaviour,
 * comparing it with the chunk and index remembered from the last pass.
 */
#include "blocks/ColliderEventsSender.h"

#include "world/VoxelEvents.h"
#include "blocks/VoxelWaterEvents.h"
#include "platform/core/Transform.h"
#include "world/Chunk.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

void ColliderEventsSender::Update() {
    const glm::vec3 position = transform().position();
    GameObject* chunkObject = Engine::PositionToChunk(position);
    Chunk* chunk = chunkObject ? chunkObject->GetComponent<Chunk>() : nullptr;
    // Outside any chunk the remembered voxel is kept, so coming back to it counts as a stay.
    if (!chunk) return;
    pos = position + glm::vec3(0.0f, height, 0.0f);
    const Index index = chunk->PositionToVoxelIndex(pos);
    const Ref<Chunk> current(chunk);
    VoxelInfo voxelInfo(index, current);
    const uint16_t id = voxelInfo.GetVoxel().data;
    voxelObject = Engine::GetVoxelTemplate(id);

    VoxelEvents* behaviour = voxelObject ? voxelObject->GetComponent<VoxelEvents>() : nullptr;
    Voxel* definition = Engine::GetVoxelType(id);
    const bool solid = definition && definition->VColliderType != ColliderType::none;
    if (behaviour && (solid || VoxelWaterEvents::WaterBehaviourOf(id))) {
        // An index is local to its chunk, so the chunk must match too: equal indices in two chunks
        // are different voxels.
        if (LastChunk.get() != chunk || !index.IsEqual(LastIndex)) behaviour->OnBlockEnter(gameObject(), voxelInfo);
        else behaviour->OnBlockStay(gameObject(), voxelInfo);
    }
    // Remembered even when no event was sent, so stepping from a block without events into a solid
    // one is an enter.
    LastChunk = current;
    LastIndex = index;
}

}  // namespace Cubrix
