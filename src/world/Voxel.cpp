/*
 * Copies a voxel's mesh data and carries out placing, destroying and changing blocks in a chunk.
 * The edits look up the VoxelEvents on the block's template, which is found by block id, so
 * handlers learn from voxelInfo which voxel is meant. Event order around SetVoxel matters.
 */
#include "world/Voxel.h"

#include "world/VoxelEvents.h"
#include "platform/core/GameObject.h"
#include "world/Chunk.h"
#include "world/Engine.h"
#include "world/VoxelInfo.h"

namespace Cubrix {

namespace {

VoxelEvents* BehaviourOf(uint16_t voxelId) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(voxelId);
    return blockTemplate ? blockTemplate->GetComponent<VoxelEvents>() : nullptr;
}

}  // namespace

void Voxel::Init() {
    if (!VMesh) {
        M_VertexPos.clear();
        m_uv.clear();
        m_triangles.clear();
        return;
    }
    M_VertexPos = VMesh->vertices;
    m_uv = VMesh->uv;
    // Held in a local so that begin and end come from the same vector.
    std::vector<uint32_t> triangles = VMesh->triangles();
    m_triangles.assign(triangles.begin(), triangles.end());
}

void Voxel::PlaceBlock(VoxelInfo& voxelInfo, uint16_t data, uint16_t dir) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    // When spawnCharacter returns true it has taken over the placement: no voxel is written and
    // OnBlockPlace is not called.
    if (GameObject* blockTemplate = Engine::GetVoxelTemplate(data); blockTemplate && spawnCharacter)
        if (spawnCharacter(*blockTemplate, chunk->VoxelIndexToPosition(voxelInfo.index), data, voxelInfo)) return;
    VoxelEvents* behaviour = BehaviourOf(data);
    const Index& index = voxelInfo.index;
    chunk->SetVoxel(index.x, index.y, index.z, data, dir, true, voxelInfo);
    if (behaviour) behaviour->OnBlockPlace(voxelInfo);
}

void Voxel::DestroyBlock(VoxelInfo& voxelInfo) {
    Chunk* chunk = voxelInfo.chunk.get();
    if (!chunk) return;
    // Blocks without a behaviour cannot be removed by the player.
    if (VoxelEvents* behaviour = BehaviourOf(voxelInfo.GetVoxel().data)) {
        behaviour->OnBlockDestroy(voxelInfo);
        // The chunk is fetched again because the handler received voxelInfo by reference and may
        // have left it without one.
        if (Chunk* still = voxelInfo.chunk.get()) still->SetVoxel(voxelInfo.index, 0, 0, true);
    }
    if (countDestroyedBlock) countDestroyedBlock();
}

void Voxel::ChangeBlock(VoxelInfo& voxelInfo, uint16_t data, uint16_t dir) {
    if (!voxelInfo.chunk) return;
    // The old behaviour must be looked up before SetVoxel replaces the id; it gets false, the new
    // one true.
    if (VoxelEvents* oldBehaviour = BehaviourOf(voxelInfo.GetVoxel().data)) oldBehaviour->OnBlockChange(voxelInfo, false);
    if (Chunk* chunk = voxelInfo.chunk.get()) chunk->SetVoxel(voxelInfo.index, data, dir, true);
    if (VoxelEvents* newBehaviour = BehaviourOf(data)) newBehaviour->OnBlockChange(voxelInfo, true);
}

}  // namespace Cubrix
