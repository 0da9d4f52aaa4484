/*
 * Times one burning stick and applies its blast. Start sets the fuse, Explosion runs once, shows
 * the effect, clears the surrounding voxels through Blast and destroys its own object. Each of the
 * 27 voxels is resolved by Locate, because a stick near a chunk border reaches into neighbouring
 * chunks.
 */
#include "blocks/Dynamite.h"

#include "blocks/VoxelDynamiteEvents.h"
#include "platform/core/Transform.h"
#include "world/Chunk.h"
#include "world/Engine.h"
#include "world/Voxel.h"

namespace Cubrix {

namespace {

bool InRange(const Chunk& chunk, const Index& index) {
    const int32_t s = chunk.SideLength;
    return index.x >= 0 && index.x < s && index.y >= 0 && index.y < s && index.z >= 0 && index.z < s;
}

// Follows the index into neighbours one border at a time; none when a chunk on the way is missing.
std::optional<VoxelInfo> Locate(Chunk& chunk, const Index& index) {
    // A diagonal such as (-1, -1, -1) from a chunk corner crosses three borders, so the loop
    // allows up to three further lookups.
    VoxelInfo located = chunk.GetVoxelInfo(index);
    for (int step = 0; step < 3 && located.chunk && !InRange(*located.chunk, located.index); ++step) {
        Chunk* before = located.chunk.get();
        located = before->GetVoxelInfo(located.index);
        // Getting the same chunk back means that the lookup made no progress, so the voxel counts
        // as unreachable.
        if (located.chunk.get() == before) return std::nullopt;
    }
    if (!located.chunk || !InRange(*located.chunk, located.index)) return std::nullopt;
    return located;
}

VoxelDynamiteEvents* DynamiteBehaviour(uint16_t voxelId) {
    GameObject* blockTemplate = Engine::GetVoxelTemplate(voxelId);
    return blockTemplate ? blockTemplate->GetComponent<VoxelDynamiteEvents>() : nullptr;
}

}  // namespace

void Dynamite::Start() {
    Invoke("Explosion", explosionTime, [this] { Explosion(); });
}

void Dynamite::Explosion() {
    if (m_exploded) return;
    // Set before the blast, so a second call, from the timer or directly, returns at once.
    m_exploded = true;
    CancelInvoke("Explosion");
    if (GameObject* effect = ps_Explosion.get()) Instantiate(*effect, transform().position(), effect->transform().rotation());
    if (voxelInfo)
        if (Chunk* chunk = voxelInfo->chunk.get()) Blast(*chunk, voxelInfo->index);
    Destroy(&gameObject());
}

void Dynamite::Blast(Chunk& chunk, const Index& centre) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                std::optional<VoxelInfo> voxel = Locate(chunk, Index(centre.x + dx, centre.y + dy, centre.z + dz));
                if (!voxel) continue;
                const uint16_t id = voxel->GetVoxel().data;
                // Dynamite is lit instead of destroyed. Its own timer runs the next blast, so a
                // chain does not recurse inside this loop.
                if (VoxelDynamiteEvents* dynamite = DynamiteBehaviour(id)) dynamite->Detonate(*voxel, true);
                else if (id != 0 && id != UnbreakableBlock) Voxel::DestroyBlock(*voxel);
            }
}

}  // namespace Cubrix
