/*
 * Compares chunk indices frame by frame; an absent LastPos differs from any index, so the first
 * initialised frame requests chunks too.
 */
#include "world/ChunkLoader.h"

#include "platform/core/Transform.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

namespace Cubrix {

void ChunkLoader::Update() {
    if (!Engine::Initialized || !ChunkManager::Initialized) return;
    currentPos = Engine::PositionToChunkIndex(transform().position());
    if (LastPos != currentPos) ChunkManager::SpawnChunks(currentPos);
    LastPos = currentPos;
}

}  // namespace Cubrix
