#pragma once
// Turns a chunk's voxels into its render mesh and colliders. A rebuild is requested on the main
// thread, built by a MeshBuildJob on the thread pool, handed back under the record lock and applied
// here in the next per-frame step.
//
// Ordering: every request gets a number. A result is kept only if it is newer than every result
// delivered or applied before it, and the step stays on while a newer request is outstanding, so
// the geometry applied last is always that of the most recent request. The hand-back state lives
// in a shared block that a running worker keeps alive, so a chunk destroyed mid-build takes nothing
// from under the worker and the late result is dropped with that block.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "meshing/ChunkMeshResult.h"
#include "platform/render/Mesh.h"
#include "world/ChunkMesher.h"

namespace Cubrix {

class Chunk;
class MeshBuildJob;
class MeshFilter;

class ChunkMeshCreator : public ChunkMesher {
public:
    ChunkMeshCreator() = default;
    // A copy (a new chunk from the template) gets its own, empty hand-back state.
    ChunkMeshCreator(const ChunkMeshCreator& other);

    Ref<Chunk> chunk;
    int32_t SideLength = 0;
    Ref<GameObject> noCollideCollider;
    std::shared_ptr<Mesh> Cube;  // unit cube template for block colliders
    std::vector<Ref<GameObject>> m_childs;
    bool initialized = false;

    void Awake() override;
    void Update() override;  // applies a delivered result
    void OnDestroy() override;

    void Initialize();
    void RebuildMesh() override;
    void ClearChilds() override;
    // Shows `renderMesh` (or one built from `data` when there is none) and takes the colliders.
    void UpdateMesh(MeshFilter& filter, std::shared_ptr<Mesh> renderMesh, ChunkMeshResult& data);

    // True while a delivered result waits for the step.
    bool HasDeliveredResult() const;
    // Main-thread seconds spent applying results since start, for the frame-time figures.
    static double ApplySecondsTotal() { return s_ApplySeconds; }
    // Main-thread seconds a frame may spend applying results; once spent, first meshes wait for the
    // next frame (newer results still replace waiting ones), while a chunk meshed again is applied
    // at once. One result is applied each frame whatever it costs, so meshing always moves on.
    static inline double ApplyBudgetSeconds = 0.002;

private:
    struct Handoff {
        std::mutex recordLock;
        std::optional<ChunkMeshResult> m_updateChunks;  // the delivered result
        std::shared_ptr<Mesh> m_renderMesh;              // its render lists, packed by the worker
        uint64_t requested = 0;
        uint64_t delivered = 0;
        uint64_t applied = 0;
        std::shared_ptr<std::atomic<bool>> chunkExists = std::make_shared<std::atomic<bool>>(true);
    };

    // Worker thread: keep the worker's result unless a newer one was delivered or applied.
    static void OnWorkerCompleted(Handoff& handoff, MeshBuildJob& worker);
    static std::shared_ptr<Mesh> BuildRenderMesh(ChunkMeshResult& data);
    int MaterialCount() const;
    void EnableWhatIsBuilt();

    // True once this frame has applied a result and spent ApplyBudgetSeconds.
    static bool ApplyBudgetSpent();

    static inline double s_ApplySeconds = 0.0;
    static inline uint64_t s_BudgetFrame = 0;  // the frame (Runtime::FramesBegun) s_AppliedThisFrame counts
    static inline std::optional<double> s_AppliedThisFrame;  // empty until the frame applies a result
    std::shared_ptr<Handoff> m_handoff = std::make_shared<Handoff>();
    std::mutex m_workerLock;
};

}  // namespace Cubrix
