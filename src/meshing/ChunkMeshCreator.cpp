#include "meshing/ChunkMeshCreator.h"

#include <chrono>

#include "meshing/MeshBuildJob.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "world/Chunk.h"
#include "world/ChunkExtension.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {
// The chunks' meshes drop their data once it is uploaded: after a lost GPU context every chunk
// that shows a mesh is meshed again from its voxels.
void RemeshChunksWithMeshes() {
    std::vector<Ref<Chunk>> chunks;
    {
        std::lock_guard lock(ChunkManager::ChunksLock);
        chunks.reserve(ChunkManager::Chunks.size());
        for (const auto& entry : ChunkManager::Chunks) chunks.push_back(entry.second);
    }
    for (const Ref<Chunk>& chunk : chunks)
        if (Chunk* live = chunk.get())
            if (const MeshFilter* filter = live->GetComponent<MeshFilter>(); filter && filter->mesh) live->FlagToUpdate();
}
}  // namespace

ChunkMeshCreator::ChunkMeshCreator(const ChunkMeshCreator& other)
    : ChunkMesher(other),
      chunk(other.chunk),
      SideLength(other.SideLength),
      Cube(other.Cube),
      initialized(other.initialized) {}

void ChunkMeshCreator::Awake() {
    // Idle until the first request.
    SetEnabled(false);
    // A chunk stays where it is made and its mesh changes only here, which tells the renderer.
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) renderer->isStatic = true;
    Renderer::rebuildDroppedMeshes = RemeshChunksWithMeshes;
    EnableWhatIsBuilt();
}

// Most chunks are air or buried and never get a face: the physics world walks every enabled
// collider each frame, so a chunk's renderer and collider are on only while they hold something.
void ChunkMeshCreator::EnableWhatIsBuilt() {
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        const MeshFilter* filter = GetComponent<MeshFilter>();
        const bool wasEnabled = renderer->enabled();
        renderer->SetEnabled(filter && filter->mesh && filter->mesh->vertexCount() > 0);
        if (wasEnabled) renderer->BoundsChanged();
    }
    if (MeshCollider* collider = GetComponent<MeshCollider>()) collider->SetEnabled(collider->sharedMesh() != nullptr);
}

void ChunkMeshCreator::OnDestroy() {
    m_handoff->chunkExists->store(false, std::memory_order_release);
    ClearChilds();
}

void ChunkMeshCreator::Initialize() {
    chunk = GetComponent<Chunk>();
    if (chunk) SideLength = chunk->SideLength;
    initialized = true;
}

int ChunkMeshCreator::MaterialCount() const {
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    return renderer ? static_cast<int>(renderer->materials.size()) : 0;
}

void ChunkMeshCreator::RebuildMesh() {
    SetEnabled(true);
    if (!initialized) Initialize();
    Chunk* owner = chunk.get();
    if (!owner) return;

    std::vector<Transform*> children = transform().children();
    for (Transform* child : children) Destroy(&child->gameObject());
    ClearChilds();

    auto worker = std::make_shared<MeshBuildJob>(owner->GetVoxelView(), m_handoff->chunkExists);
    worker->SideLength = SideLength;
    worker->GenerateColliders = Engine::GenerateColliders;
    worker->BlockTable = MeshBlockTable::Current();
    worker->Output.Faces.assign(static_cast<size_t>(MaterialCount()), {});
    if (Cube) {
        worker->m_cubeVertices = Cube->vertices;
        worker->m_cubeTriangles = Cube->triangles();
        worker->m_cubeVertexCount = static_cast<int32_t>(Cube->vertices.size());
    }
    {
        std::lock_guard recordLock(m_handoff->recordLock);
        worker->RequestNumber = ++m_handoff->requested;
    }

    std::lock_guard workerLock(m_workerLock);
    worker->SubscribeWorkComplete(
        [handoff = m_handoff](MeshBuildJob& finished) { OnWorkerCompleted(*handoff, finished); });
    worker->Start(worker);
}

// On the worker: the render lists move into a mesh that is packed here, so the main thread only
// swaps it in. The per-material lists stay, emptied, so the record still counts as delivered.
std::shared_ptr<Mesh> ChunkMeshCreator::BuildRenderMesh(ChunkMeshResult& data) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(data.Vertices);
    mesh->SetSubMeshCount(static_cast<int>(data.Faces.size()));
    for (size_t i = 0; i < data.Faces.size(); ++i) mesh->SetTriangles(std::move(data.Faces[i]), static_cast<int>(i));
    mesh->uv = std::move(data.UVs);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->Pack();
    mesh->dropDataAfterUpload = true;
    return mesh;
}

void ChunkMeshCreator::OnWorkerCompleted(Handoff& handoff, MeshBuildJob& worker) {
    std::shared_ptr<Mesh> renderMesh = BuildRenderMesh(worker.Output);
    std::lock_guard lock(handoff.recordLock);
    if (worker.RequestNumber <= handoff.delivered || worker.RequestNumber <= handoff.applied) return;
    // The lists move over; their contents are never copied.
    handoff.m_updateChunks = std::move(worker.Output);
    handoff.m_renderMesh = std::move(renderMesh);
    handoff.delivered = worker.RequestNumber;
}

bool ChunkMeshCreator::HasDeliveredResult() const {
    std::lock_guard lock(m_handoff->recordLock);
    return m_handoff->m_updateChunks && !m_handoff->m_updateChunks->Faces.empty();
}

bool ChunkMeshCreator::ApplyBudgetSpent() {
    if (s_BudgetFrame != Runtime::FramesBegun()) {
        s_BudgetFrame = Runtime::FramesBegun();
        s_AppliedThisFrame.reset();
    }
    return s_AppliedThisFrame && *s_AppliedThisFrame >= ApplyBudgetSeconds;
}

void ChunkMeshCreator::Update() {
    // Only a chunk's first mesh waits for a later frame (it stays in the hand-back, where a newer
    // result still replaces it): a chunk meshed again has lost its no-collide collider at the
    // request, and the player who changed it is looking at it.
    if (m_handoff->applied == 0 && ApplyBudgetSpent()) return;
    std::optional<ChunkMeshResult> result;
    std::shared_ptr<Mesh> renderMesh;
    bool newerOutstanding = false;
    {
        std::lock_guard lock(m_handoff->recordLock);
        if (!m_handoff->m_updateChunks || m_handoff->m_updateChunks->Faces.empty()) return;
        result = std::move(m_handoff->m_updateChunks);
        renderMesh = std::move(m_handoff->m_renderMesh);
        m_handoff->m_updateChunks.reset();
        m_handoff->applied = m_handoff->delivered;
        newerOutstanding = m_handoff->requested > m_handoff->applied;
    }
    const auto started = std::chrono::steady_clock::now();
    if (MeshFilter* filter = GetComponent<MeshFilter>()) UpdateMesh(*filter, std::move(renderMesh), *result);
    EnableWhatIsBuilt();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    s_ApplySeconds += seconds;
    s_AppliedThisFrame = s_AppliedThisFrame.value_or(0.0) + seconds;
    if (!newerOutstanding) SetEnabled(false);
}

void ChunkMeshCreator::UpdateMesh(MeshFilter& filter, std::shared_ptr<Mesh> renderMesh, ChunkMeshResult& data) {
    // The mesh made on the worker takes the old one's place; the renderer frees the old GPU copy.
    filter.mesh = renderMesh ? std::move(renderMesh) : BuildRenderMesh(data);

    if (!Engine::GenerateColliders) return;

    const std::vector<glm::vec3> noVertices;
    const std::vector<uint32_t> noTriangles;
    const std::vector<glm::vec3>& cubeVertices = Cube ? Cube->vertices : noVertices;
    const std::vector<uint32_t>& cubeTriangles = Cube ? Cube->triangles() : noTriangles;
    if (!data.SolidShape)
        data.SolidShape = BuildCellCollisionMesh(data.SolidColliderVertices, data.SolidColliderFaces, cubeVertices, cubeTriangles);
    if (MeshCollider* collider = GetComponent<MeshCollider>()) {
        collider->SetMesh(nullptr);
        collider->SetMesh(data.SolidShape);
    }

    // An earlier result may have been applied since the last request; its collider goes too.
    if (GameObject* previous = noCollideCollider.get()) Destroy(previous);
    if (!data.NoCollideCubes.empty()) {
        GameObject* colliderTemplate = chunk ? chunk->ChunkCollider.get() : nullptr;
        if (!colliderTemplate) return;
        GameObject& copy = Instantiate(*colliderTemplate, transform().position(), transform().rotation());
        copy.transform().SetLocalScale(transform().lossyScale());
        if (ChunkExtension* extension = copy.GetComponent<ChunkExtension>()) extension->m_parent = &transform();
        noCollideCollider = &copy;
        m_childs.push_back(&copy);
        if (!data.NoCollideShape)
            data.NoCollideShape = BuildCubeCollisionMesh(data.NoCollideCubes, cubeVertices, cubeTriangles);
        if (MeshCollider* collider = copy.GetComponent<MeshCollider>()) collider->SetMesh(data.NoCollideShape);
    }
}

void ChunkMeshCreator::ClearChilds() {
    for (Ref<GameObject>& child : m_childs)
        if (GameObject* object = child.get()) Destroy(object);
    m_childs.clear();
}

}  // namespace Cubrix
