#pragma once
// Keeps the registry of live chunks, spawns the chunks around a requested origin in a routine that
// spreads the work over frames under a time budget, meshes new chunks through the update queue
// once their neighbours have data, and marks chunks outside the area for removal.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "world/Index.h"

namespace Cubrix {

class Chunk;
class GameObject;

class ChunkManager : public Component {
public:
    // Real time since it was last restarted; the frame budget is measured with it.
    class Stopwatch {
    public:
        void Restart() { m_start = std::chrono::steady_clock::now(); }
        double ElapsedSeconds() const {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        }

    private:
        std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    };

    Ref<GameObject> ChunkObject;  // the chunk template

    // Index::ToString() of a chunk's index -> the chunk. Mesh workers look chunks up while the
    // main thread registers and unregisters, so lookups and changes take ChunksLock. A chunk found
    // that way may still be destroyed by the main thread; workers read voxels through a
    // ChunkVoxelView taken on the main thread instead.
    static inline std::unordered_map<std::string, Ref<Chunk>> Chunks;
    static inline std::mutex ChunksLock;
    static inline std::deque<Ref<Chunk>> ChunkUpdateQueue;  // first meshing, first in first out
    static inline std::vector<Ref<Chunk>> ChunksToDestroy;
    static inline int32_t SavesThisFrame = 0;
    static inline bool SpawningChunks = false;
    static inline bool StopSpawning = false;
    static inline bool Initialized = false;
    // Set by the coin placement, so it lays coins on a chunk that joins the registry and takes them
    // off one that leaves, instead of walking the registry every frame. Called without ChunksLock.
    static inline std::function<void(Chunk&)> chunkRegistered;
    static inline std::function<void(Chunk&)> chunkUnregistered;
    // Unloaded chunks free their voxels and meshes all through the heap, where the allocator keeps
    // the pages; after this many unloads they go back to the system.
    static constexpr int32_t UnloadsPerMemoryReturn = 256;
    static inline int32_t UnloadsSinceMemoryReturn = 0;

    bool Done = true;
    Index LastRequest;
    float defaultFrameDuration = 1.0f / 60.0f;
    float targetFrameDuration = 1.0f / 60.0f;
    // Once the spawn area is built the player is moving: chunks streaming in then get a slice of
    // the frame, not all of it, so a new ring of chunks never drops a frame.
    static constexpr float StreamingSliceSeconds = 0.002f;
    // Steps a frame always gets, however little of the slice the rest of the frame left: a process
    // starved of CPU (or a slow build) still streams at a pace counted in frames.
    static constexpr int32_t StepsEachFrame = 4;
    bool SpawnAreaBuilt = false;
    Stopwatch frameStopwatch;
    int32_t SpawnQueue = 0;
    glm::vec2 heightRange{0.0f};  // (min, max) chunk y of the current sequence

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Registry.
    static void RegisterChunk(Chunk& chunk);
    static void UnregisterChunk(Chunk& chunk);
    static Chunk* GetChunkComponent(int32_t x, int32_t y, int32_t z);
    static Chunk* GetChunkComponent(const Index& index);
    static GameObject* GetChunk(int32_t x, int32_t y, int32_t z);
    static GameObject* GetChunk(const Index& index);
    static GameObject* SpawnChunk(int32_t x, int32_t y, int32_t z);
    static GameObject* SpawnChunk(const Index& index);
    GameObject* DoSpawnChunk(const Index& index);
    static void AddChunkToUpdateQueue(Chunk& chunk);
    // No sequence runs, the update queue is empty, and every chunk that went through it has the
    // mesh of its latest rebuild request applied (no build outstanding or waiting to be applied).
    static bool SpawnAreaMeshed();
    // How far the spawn area is, 0..1 for a loading bar: the running sequence's cells visited, then
    // the chunks it queued meshed; 1 exactly when SpawnAreaMeshed().
    static float SpawnAreaProgress();

    // Spawn requests around a chunk index or a world position; all end in TrySpawnChunks.
    static void SpawnChunks(int32_t x, int32_t y, int32_t z);
    static void SpawnChunks(const Index& index);
    static void SpawnChunks(float x, float y, float z);
    static void SpawnChunks(glm::vec3 position);
    void TrySpawnChunks(int32_t x, int32_t y, int32_t z);
    void StartSpawnChunks(int32_t x, int32_t y, int32_t z);
    void ProcessChunkQueue();
    void EndSequence();

    Routine SpawnMissingChunks(int32_t originX, int32_t originY, int32_t originZ, int32_t range);

private:
    bool BudgetSpent() {
        if (++m_stepsThisFrame <= StepsEachFrame) return false;
        return frameStopwatch.ElapsedSeconds() >= (SpawnAreaBuilt ? StreamingSliceSeconds : targetFrameDuration);
    }
    bool InArea(int32_t originX, int32_t originZ, int32_t range, int32_t x, int32_t y, int32_t z) const;
    void MarkChunksOutside(int32_t originX, int32_t originZ, int32_t range);
    GameObject& MakeChunkObject(const Index& index);
    int64_t CountSequenceCells(int32_t originX, int32_t originY, int32_t originZ, int32_t range) const;

    int64_t m_sequenceCells = 0;
    int64_t m_visitedCells = 0;
    int32_t m_stepsThisFrame = 0;
};

}  // namespace Cubrix
