/*
 * Keeps the chunks around a requested origin spawned and meshed, spreading the work over frames. A
 * request reaches TrySpawnChunks, which starts the SpawnMissingChunks routine; that walks cells in
 * growing rings, creates absent chunks with their neighbours and lets them join ChunkUpdateQueue,
 * from which ProcessChunkQueue requests one mesh at a time. One sequence runs at a time: a request
 * made meanwhile sets StopSpawning and waits in LastRequest until Update sees Done. Registry,
 * queue and several flags are static and outlive a manager, so Start resets them before it sets
 * Initialized.
 */
#include "world/ChunkManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/app/Allocator.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

void ChunkManager::Start() {
    defaultFrameDuration = targetFrameDuration = 1.0f / static_cast<float>(Engine::TargetFPS);
    {
        std::lock_guard lock(ChunksLock);
        Chunks.clear();
    }
    ChunkUpdateQueue.clear();
    ChunksToDestroy.clear();
    frameStopwatch.Restart();
    // The scale goes onto the template's mesh container and collider here, before this manager
    // makes any chunk from it.
    if (GameObject* chunkTemplate = ChunkObject.get()) {
        const glm::vec3 scale = chunkTemplate->transform().localScale();
        Engine::ChunkScale = scale;
        if (Chunk* templateChunk = chunkTemplate->GetComponent<Chunk>()) {
            if (GameObject* container = templateChunk->MeshContainer.get()) container->transform().SetLocalScale(scale);
            if (GameObject* collider = templateChunk->ChunkCollider.get()) collider->transform().SetLocalScale(scale);
        }
    }
    Done = true;
    SpawnAreaBuilt = false;
    SpawningChunks = false;
    StopSpawning = false;
    SpawnQueue = 0;
    UnloadsSinceMemoryReturn = 0;
    // Set last: until then SpawnAreaMeshed answers false and SpawnAreaProgress 0.
    Initialized = true;
}

// With a target of 60 FPS the budget climbs from 16.7 ms towards 30 ms, gaining 1/55 s per second,
// so it gets there in about 0.7 s.
void ChunkManager::Update() {
    SavesThisFrame = 0;
    // A request that interrupted a sequence starts here, once the old routine has reached
    // EndSequence and set Done.
    if (SpawnQueue == 1 && Done) {
        SpawnQueue = 0;
        StartSpawnChunks(LastRequest.x, LastRequest.y, LastRequest.z);
    }
    frameStopwatch.Restart();
    m_stepsThisFrame = 0;
    // The chunks unloaded up to last frame are destroyed by now. The return counts against this
    // frame's chunk budget, so streaming does that much less in the frame.
    if (UnloadsSinceMemoryReturn >= UnloadsPerMemoryReturn) {
        UnloadsSinceMemoryReturn = 0;
        Allocator::ReturnFreeMemory();
    }
    // The budget grows slowly while chunks stream in; sequences start and end at the default.
    if (targetFrameDuration < defaultFrameDuration * 1.8f) targetFrameDuration += Time::deltaTime() / 55.0f;
    // Chunks queued between sequences (a neighbour that learnt of a new chunk) are meshed now,
    // not only when the player next crosses into another chunk.
    if (Done && !SpawningChunks) {
        while (!ChunkUpdateQueue.empty() && !BudgetSpent()) ProcessChunkQueue();
    }
}

void ChunkManager::OnDestroy() {
    Initialized = false;
    SpawningChunks = false;
}

void ChunkManager::RegisterChunk(Chunk& chunk) {
    {
        std::lock_guard lock(ChunksLock);
        Chunks.insert_or_assign(chunk.ChunkIndex.ToString(), Ref<Chunk>(chunk));
    }
    // Called after the lock is released: ChunksLock is not recursive, so a callback that looked up
    // a chunk would deadlock under it.
    if (chunkRegistered) chunkRegistered(chunk);
}

void ChunkManager::UnregisterChunk(Chunk& chunk) {
    {
        std::lock_guard lock(ChunksLock);
        auto found = Chunks.find(chunk.ChunkIndex.ToString());
        // A stale entry only: never drop a newer chunk registered under the same index.
        if (found != Chunks.end() && (found->second.get() == &chunk || !found->second)) Chunks.erase(found);
    }
    // Runs whether or not an entry was erased, so also for a chunk whose place a newer one has
    // taken.
    if (chunkUnregistered) chunkUnregistered(chunk);
}

Chunk* ChunkManager::GetChunkComponent(int32_t x, int32_t y, int32_t z) { return GetChunkComponent(Index(x, y, z)); }

// Null means either no entry or an entry whose chunk has been destroyed.
Chunk* ChunkManager::GetChunkComponent(const Index& index) {
    std::lock_guard lock(ChunksLock);
    auto found = Chunks.find(index.ToString());
    return found != Chunks.end() ? found->second.get() : nullptr;
}

GameObject* ChunkManager::GetChunk(int32_t x, int32_t y, int32_t z) { return GetChunk(Index(x, y, z)); }

GameObject* ChunkManager::GetChunk(const Index& index) {
    Chunk* chunk = GetChunkComponent(index);
    return chunk ? &chunk->gameObject() : nullptr;
}

GameObject* ChunkManager::SpawnChunk(int32_t x, int32_t y, int32_t z) { return SpawnChunk(Index(x, y, z)); }

GameObject* ChunkManager::SpawnChunk(const Index& index) {
    if (GameObject* existing = GetChunk(index)) return existing;
    ChunkManager* manager = Engine::ChunkManagerInstance.get();
    return manager ? manager->DoSpawnChunk(index) : nullptr;
}

// Does not look for an existing chunk; SpawnChunk does that first, and a direct caller has to do
// the same to avoid two chunks under one index.
GameObject* ChunkManager::DoSpawnChunk(const Index& index) {
    if (!ChunkObject) return nullptr;
    GameObject& chunkObject = MakeChunkObject(index);
    if (Chunk* chunk = chunkObject.GetComponent<Chunk>()) AddChunkToUpdateQueue(*chunk);
    return &chunkObject;
}

// Dereferences ChunkObject, so callers test it first: DoSpawnChunk returns null without a template
// and SpawnMissingChunks ends its sequence.
GameObject& ChunkManager::MakeChunkObject(const Index& index) {
    return Instantiate(*ChunkObject, index.ToVector3(), transform().rotation());
}

void ChunkManager::AddChunkToUpdateQueue(Chunk& chunk) {
    // A chunk already waiting keeps its place, so it is not meshed twice for one wait. The search
    // is linear in the queue's length.
    if (std::find(ChunkUpdateQueue.begin(), ChunkUpdateQueue.end(), &chunk) != ChunkUpdateQueue.end()) return;
    ChunkUpdateQueue.emplace_back(&chunk);
}

bool ChunkManager::SpawnAreaMeshed() {
    if (!Initialized || SpawningChunks || !ChunkUpdateQueue.empty()) return false;
    std::lock_guard lock(ChunksLock);
    int meshed = 0;
    for (const auto& [key, chunk] : Chunks) {
        if (!chunk || chunk->Fresh) continue;
        // A creator stays enabled from a request until the newest result is applied.
        if (chunk->MeshCreator && chunk->MeshCreator->enabled()) return false;
        ++meshed;
    }
    // With no chunk past the queue yet the area does not count as meshed, so an empty registry
    // gives false.
    return meshed > 0;
}

float ChunkManager::SpawnAreaProgress() {
    // Must come before the lock below, since SpawnAreaMeshed takes ChunksLock itself.
    if (SpawnAreaMeshed()) return 1.0f;
    const ChunkManager* manager = Engine::ChunkManagerInstance.get();
    if (!manager || !Initialized) return 0.0f;
    constexpr float generationShare = 0.6f;
    float generated = 0.0f;  // no sequence has started yet
    if (manager->m_sequenceCells > 0)
        generated = manager->Done ? 1.0f
                                  : static_cast<float>(manager->m_visitedCells) / static_cast<float>(manager->m_sequenceCells);
    // Fresh chunks are skipped in the walk below; those already queued are counted through the
    // queue's size. With 100 of 200 cells visited, 30 chunks meshed and 10 waiting, the result is
    // 0.6 * 0.5 + 0.4 * 0.75 = 0.6.
    size_t meshed = 0, waiting = ChunkUpdateQueue.size();
    {
        std::lock_guard lock(ChunksLock);
        for (const auto& [key, chunk] : Chunks) {
            if (!chunk || chunk->Fresh) continue;
            if (chunk->MeshCreator && chunk->MeshCreator->enabled()) ++waiting;
            else ++meshed;
        }
    }
    const float meshing = meshed + waiting > 0 ? static_cast<float>(meshed) / static_cast<float>(meshed + waiting) : 0.0f;
    // Short of SpawnAreaMeshed() the bar is never full.
    return std::min(generationShare * std::min(generated, 1.0f) + (1.0f - generationShare) * meshing, 0.99f);
}

void ChunkManager::SpawnChunks(int32_t x, int32_t y, int32_t z) {
    if (ChunkManager* manager = Engine::ChunkManagerInstance.get()) manager->TrySpawnChunks(x, y, z);
}

void ChunkManager::SpawnChunks(const Index& index) { SpawnChunks(index.x, index.y, index.z); }

void ChunkManager::SpawnChunks(float x, float y, float z) { SpawnChunks(glm::vec3(x, y, z)); }

void ChunkManager::SpawnChunks(glm::vec3 position) { SpawnChunks(Engine::PositionToChunkIndex(position)); }

void ChunkManager::TrySpawnChunks(int32_t x, int32_t y, int32_t z) {
    if (Done) {
        StartSpawnChunks(x, y, z);
        return;
    }
    // Only the newest request is kept; a second one made before the sequence ends overwrites the
    // first.
    LastRequest = Index(x, y, z);
    SpawnQueue = 1;
    StopSpawning = true;
    // Chunks taken out stay Fresh; the next sequence picks them up again.
    ChunkUpdateQueue.clear();
}

void ChunkManager::StartSpawnChunks(int32_t x, int32_t y, int32_t z) {
    // The flags are set before the routine starts because without a template it ends without
    // waiting, and EndSequence's values must be the ones that remain.
    SpawningChunks = true;
    Done = false;
    StartCoroutine(SpawnMissingChunks(x, y, z, Engine::ChunkSpawnDistance));
}

void ChunkManager::ProcessChunkQueue() {
    if (ChunkUpdateQueue.empty()) return;
    Ref<Chunk> first = ChunkUpdateQueue.front();
    ChunkUpdateQueue.pop_front();
    // A chunk destroyed while it waited is simply dropped. An empty one gets no mesh but still
    // loses Fresh, so later sequences do not take it up again.
    if (Chunk* chunk = first.get()) {
        if (!chunk->Empty) chunk->RebuildMesh();
        chunk->Fresh = false;
    }
}

void ChunkManager::EndSequence() {
    SpawningChunks = false;
    Done = true;
    StopSpawning = false;
    targetFrameDuration = defaultFrameDuration;
    // Removal is held back to the end of the sequence, also of an interrupted one. The list stays
    // filled until the next sequence clears it.
    for (Ref<Chunk>& chunk : ChunksToDestroy)
        if (chunk) chunk->FlagToRemove();
}

bool ChunkManager::InArea(int32_t originX, int32_t originZ, int32_t range, int32_t x, int32_t y, int32_t z) const {
    const float height = static_cast<float>(y);
    if (height < heightRange.x || height > heightRange.y) return false;
    // Widened to 64 bits so the differences cannot overflow. The sum makes the area a diamond:
    // with range 10 the limit is 13, so an offset of (7, 5) is inside and (7, 7) is not, although
    // both fit the square.
    const int64_t distance = std::llabs(int64_t{originX} - x) + std::llabs(int64_t{originZ} - z);
    return static_cast<float>(range) * 1.3f > static_cast<float>(distance);
}

void ChunkManager::MarkChunksOutside(int32_t originX, int32_t originZ, int32_t range) {
    for (auto& [key, chunkRef] : Chunks) {
        Chunk* chunk = chunkRef.get();
        if (!chunk) continue;
        const Index& at = chunk->ChunkIndex;
        // This square reaches further at its corners than InArea's diamond: with range 10 a chunk
        // at offset (8, 8) would not be spawned, but an existing one is kept.
        const bool outsideSquare = std::llabs(int64_t{originX} - at.x) > range || std::llabs(int64_t{originZ} - at.z) > range;
        const float height = static_cast<float>(at.y);
        // Chunks at or above height 0 are never removed for being too low.
        const bool outsideBand = (at.y < 0 && height < heightRange.x) || height > heightRange.y;
        if (outsideSquare || outsideBand) ChunksToDestroy.emplace_back(chunk);
    }
}

Routine ChunkManager::SpawnMissingChunks(int32_t originX, int32_t originY, int32_t originZ, int32_t range) {
    targetFrameDuration = defaultFrameDuration;
    // Must be set before MarkChunksOutside, CountSequenceCells and InArea, which all read it.
    heightRange = glm::vec2(static_cast<float>(originY) - Engine::HeightRange, static_cast<float>(originY) + Engine::HeightRange);
    ChunkUpdateQueue.clear();
    ChunksToDestroy.clear();
    MarkChunksOutside(originX, originZ, range);
    if (!ChunkObject) {
        EndSequence();
        co_return;
    }

    m_sequenceCells = CountSequenceCells(originX, originY, originZ, range);
    m_visitedCells = 0;
    const int32_t highest = static_cast<int32_t>(heightRange.y);
    const int32_t lowest = static_cast<int32_t>(heightRange.x);
    // Each ring walks its whole block again, nearest cells first. Chunks that are no longer Fresh
    // cost only a lookup on the repeat visits.
    for (int32_t ring = 0; ring <= range; ++ring) {
        for (int32_t x = originX - ring; x <= originX + ring; ++x) {
            const int32_t top = std::min(originY + ring, highest);
            int32_t bottom = originY - ring;
            // Clamps only below zero. With origin 2, ring 5 and lowest -1 the bottom moves from -3
            // to -1; a bottom of 0 or more stays, and InArea rejects the cells that are too low.
            if (lowest > bottom && bottom < 0) bottom = lowest;
            for (int32_t y = bottom; y <= top; ++y) {
                for (int32_t z = originZ - ring; z <= originZ + ring; ++z) {
                    if (InArea(originX, originZ, range, x, y, z)) {
                        ++m_visitedCells;
                        while (!ChunkUpdateQueue.empty()) {
                            ProcessChunkQueue();
                            if (BudgetSpent()) co_await WaitForEndOfFrame();
                        }
                        // Held as a Ref because the chunk may be destroyed while the routine
                        // waits; the loop below tests it again before each slot.
                        Ref<Chunk> chunk = GetChunkComponent(x, y, z);
                        // A chunk an earlier sequence flagged but that is not gone yet is inside again.
                        if (chunk) chunk->FlaggedToRemove = false;
                        // Fresh also covers chunks made only as a neighbour, or left over from an
                        // interrupted sequence.
                        if (!chunk || chunk->Fresh) {
                            if (!chunk) chunk = MakeChunkObject(Index(x, y, z)).GetComponent<Chunk>();
                            for (int slot = 0; slot < DirectionCount && chunk; ++slot) {
                                const Index next = chunk->GetAdjacentIndex(chunk->ChunkIndex, static_cast<Direction>(slot));
                                Chunk* neighbor = GetChunkComponent(next);
                                // Neighbours are created even outside the area, so each slot can
                                // be linked. They are not queued here, only when a sequence visits
                                // their own cell.
                                if (!neighbor) neighbor = MakeChunkObject(next).GetComponent<Chunk>();
                                chunk->m_neighborChunks[slot] = neighbor;
                                if (BudgetSpent()) co_await WaitForEndOfFrame();
                                // Tested after the wait, since a new request can arrive while the
                                // routine is suspended.
                                if (StopSpawning) {
                                    EndSequence();
                                    co_return;
                                }
                            }
                            if (chunk) chunk->AddToQueueWhenReady();
                        }
                    }
                    if (BudgetSpent()) co_await WaitForEndOfFrame();
                    if (StopSpawning) {
                        EndSequence();
                        co_return;
                    }
                }
            }
        }
    }
    // The last cells' chunks are meshed with this sequence rather than left for the next one.
    while (!ChunkUpdateQueue.empty()) {
        ProcessChunkQueue();
        if (BudgetSpent()) co_await WaitForEndOfFrame();
    }
    co_await WaitForEndOfFrame();
    EndSequence();
    // Reached only after all rings were walked; from here BudgetSpent allows the short streaming
    // slice instead of targetFrameDuration.
    SpawnAreaBuilt = true;
}

// The cells the sequence's rings visit, the inner ones again with every ring, as it walks them.
int64_t ChunkManager::CountSequenceCells(int32_t originX, int32_t originY, int32_t originZ, int32_t range) const {
    const int32_t highest = static_cast<int32_t>(heightRange.y);
    const int32_t lowest = static_cast<int32_t>(heightRange.x);
    int64_t cells = 0;
    // The bounds must match those in SpawnMissingChunks, or the progress share drifts. With range
    // 1 and enough height, ring 0 gives 1 cell and ring 1 gives 5 columns of 3, so 16 in all.
    for (int32_t ring = 0; ring <= range; ++ring) {
        const int32_t top = std::min(originY + ring, highest);
        int32_t bottom = originY - ring;
        if (lowest > bottom && bottom < 0) bottom = lowest;
        for (int32_t x = originX - ring; x <= originX + ring; ++x)
            for (int32_t y = bottom; y <= top; ++y)
                for (int32_t z = originZ - ring; z <= originZ + ring; ++z)
                    if (InArea(originX, originZ, range, x, y, z)) ++cells;
    }
    return cells;
}

}  // namespace Cubrix
