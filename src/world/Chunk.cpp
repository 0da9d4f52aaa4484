/*
 * Keeps one cube of voxels from loading or generation through edits and remeshing to saving and
 * removal. The voxels are copy-on-write: a chunk of a single record points at a shared read-only
 * array until a write would change a voxel, and then gets its own copy. Coordinates outside the
 * cube are carried into neighbours link by link, so what a read or write reaches depends on which
 * links are filled. Edits raise flags, and EndOfFrame turns them first into a mesh rebuild, then
 * into a save and removal. Awake has to run before voxel access, since it sets the side length
 * that the index arithmetic uses.
 */
#include "world/Chunk.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "world/VoxelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "state/Global.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/IntMath.h"
#include "world/TerrainGenerator.h"

namespace Cubrix {

namespace {

// Reads of unloaded voxels get this record.
const CustomVoxelData& Placeholder() {
    static const CustomVoxelData placeholder(CustomVoxelData::PlaceholderId, 0);
    return placeholder;
}

// One read-only array per record and side length, shared by every chunk that holds only that
// record (most are air or buried stone); it goes when the last such chunk does.
std::shared_ptr<const VoxelArray> UniformArray(CustomVoxelData record, int32_t sideLength) {
    // Held over both look-up and insert, so two threads asking for the same record cannot each
    // build an array.
    static std::mutex lock;
    // Weak pointers keep this map from prolonging an array's life. An expired entry stays under
    // its key and is refilled by the next request.
    static std::map<std::tuple<uint16_t, uint16_t, int32_t>, std::weak_ptr<const VoxelArray>> arrays;
    std::lock_guard guard(lock);
    std::weak_ptr<const VoxelArray>& entry = arrays[{record.data, record.dir, sideLength}];
    if (std::shared_ptr<const VoxelArray> shared = entry.lock()) return shared;
    // Widened before multiplying, so the product is not computed in 32 bits.
    const auto count = static_cast<size_t>(sideLength) * static_cast<size_t>(sideLength) * static_cast<size_t>(sideLength);
    auto shared = std::make_shared<const VoxelArray>(count, record);
    entry = shared;
    return shared;
}

}  // namespace

// Reads the captured arrays and no Chunk, so a worker can call it while the chunk itself changes
// links or goes away. With a side of 16, x = -1 becomes x = 15 in the left neighbour's array.
const CustomVoxelData& ChunkVoxelView::GetVoxel(int32_t x, int32_t y, int32_t z) const {
    static const CustomVoxelData placeholder(CustomVoxelData::PlaceholderId, 0);
    const int32_t s = SideLength;
    // Shifts the coordinate in place by one side length at most and reports which face was
    // crossed.
    auto slotOf = [s](int32_t& c, Direction below, Direction above) -> std::optional<Direction> {
        if (c < 0) {
            c += s;
            return below;
        }
        if (c >= s) {
            c -= s;
            return above;
        }
        return std::nullopt;
    };
    std::optional<Direction> dx = slotOf(x, Direction::left, Direction::right);
    std::optional<Direction> dy = slotOf(y, Direction::down, Direction::up);
    std::optional<Direction> dz = slotOf(z, Direction::back, Direction::forward);
    const int steps = (dx ? 1 : 0) + (dy ? 1 : 0) + (dz ? 1 : 0);
    // Two crossed faces would need a diagonal chunk, which the view does not hold. A coordinate
    // still out of range after its shift lay more than one chunk away: with a side of 16, -17
    // becomes -1.
    if (steps > 1 || x < 0 || x >= s || y < 0 || y >= s || z < 0 || z >= s) return placeholder;
    const VoxelArray* array = voxels.get();
    // Exactly one of the three is set here, so the chain picks the crossed face. The slot is null
    // if that neighbour had no voxels when the view was taken.
    if (steps == 1) array = neighbors[static_cast<int>(dx ? *dx : dy ? *dy : *dz)].get();
    if (!array) return placeholder;
    return (*array)[static_cast<size_t>(x + y * s + z * s * s)];
}

// Expects the object to be placed at its chunk index, not at its world position. The index is read
// first, because the position is then overwritten: index (2, 0, -1) with side 16 and scale 1 moves
// to (32, 0, -16).
void Chunk::Awake() {
    ChunkIndex = Index(transform().position());
    SideLength = Engine::ChunkSideLength;
    SquaredSideLength = SideLength * SideLength;
    m_neighborChunks = {};
    MeshCreator = GetComponent<ChunkMesher>();
    Fresh = true;
    spawnedObjectsInfo.clear();
    ChunkManager::RegisterChunk(*this);
    m_ownVoxels.reset();
    // Gives reads a full array before loading starts, and leaves air wherever the loader writes
    // nothing.
    m_customVoxelData = UniformArray({}, SideLength);
    const glm::vec3 scale = transform().localScale();
    transform().SetPosition(glm::vec3(ChunkIndex.x, ChunkIndex.y, ChunkIndex.z) * static_cast<float>(SideLength) * scale);
    // Generation is the fallback for saving being off as well as for a chunk with no stored data.
    if (!(Engine::SaveVoxelData && TryLoadVoxelData())) GenerateVoxelData();
}

// Remeshes first, then handles removal. The step goes to sleep when neither flag is left; an
// update that still waits for VoxelsDone keeps it awake and is tried again next frame.
void Chunk::EndOfFrame() {
    if (FlaggedToUpdate && VoxelsDone && Engine::GenerateMeshes) {
        // Cleared before the rebuild, so a flag raised during it is kept for the next frame.
        FlaggedToUpdate = false;
        RebuildMesh();
    }
    if (!FlaggedToRemove) {
        if (!FlaggedToUpdate) PauseFrameCalls();
        return;
    }
    if (Engine::SaveVoxelData) {
        // Leaving with FlaggedToRemove still set retries the removal next frame. The same holds
        // for the save budget below, which the chunks share.
        if (ChunkDataFiles::SavingChunks) return;
        if (ChunkManager::SavesThisFrame >= Engine::MaxChunkSaves) return;
        ++ChunkManager::SavesThisFrame;
        SaveData();
    }
    DestroySelf();
}

void Chunk::OnDestroy() { ChunkManager::UnregisterChunk(*this); }

// Falls back to the shared air array when the pointer is empty, as it is after DestroySelf.
const VoxelArray& Chunk::customVoxelData() {
    if (!m_customVoxelData) m_customVoxelData = UniformArray({}, SideLength);
    return *m_customVoxelData;
}

// Afterwards both pointers name the same array, so reads through m_customVoxelData see the writes.
// A reference taken from customVoxelData before the first write still names the shared array and
// must be fetched again.
VoxelArray& Chunk::WritableVoxels() {
    if (!m_ownVoxels) {
        // Mesh workers that read the shared array keep it; the next build sees the copy.
        m_ownVoxels = std::make_shared<VoxelArray>(customVoxelData());
        m_customVoxelData = m_ownVoxels;
    }
    return *m_ownVoxels;
}

// Compares each voxel with the first and stops at the first difference. Dropping m_ownVoxels is
// what marks the chunk as sharing, so the next write that changes a voxel copies again.
void Chunk::ShareIfUniform() {
    if (!m_ownVoxels || m_ownVoxels->empty()) return;
    const VoxelArray& voxels = *m_ownVoxels;
    const uint16_t data = voxels.front().data, dir = voxels.front().dir;
    const bool uniform = std::all_of(voxels.begin(), voxels.end(), [data, dir](const CustomVoxelData& voxel) {
        return voxel.data == data && voxel.dir == dir;
    });
    if (!uniform) return;
    m_customVoxelData = UniformArray(CustomVoxelData(data, dir), SideLength);
    m_ownVoxels.reset();
}

// A chunk with its own array always answers true, even for an equal record, as no copy is at stake
// there. For a shared array the first element stands for the whole.
bool Chunk::WriteChanges(uint16_t data, uint16_t dir) const {
    if (m_ownVoxels || !m_customVoxelData || m_customVoxelData->empty()) return true;
    const CustomVoxelData& every = m_customVoxelData->front();
    return every.data != data || every.dir != dir;
}

// Inverse of RawIndex for non-negative input. With a side of 16, raw 291 leaves 35 within its
// layer, giving x = 3, y = 2, and 291 / 256 gives z = 1.
Index Chunk::GetVoxelIndex(int32_t rawIndex) const {
    const int32_t inLayer = rawIndex % SquaredSideLength;
    return Index(inLayer % SideLength, inLayer / SideLength, rawIndex / SquaredSideLength);
}

const CustomVoxelData& Chunk::GetVoxelSimple(int32_t rawIndex) {
    return customVoxelData()[static_cast<size_t>(rawIndex)];
}

const CustomVoxelData& Chunk::GetVoxelSimple(int32_t x, int32_t y, int32_t z) { return GetVoxelSimple(RawIndex(x, y, z)); }

const CustomVoxelData& Chunk::GetVoxelSimple(const Index& index) { return GetVoxelSimple(index.x, index.y, index.z); }

// Asks WriteChanges first, so rewriting a shared chunk's own record does not cost a private copy.
void Chunk::SetVoxelSimple(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir) {
    if (!WriteChanges(data, dir)) return;
    CustomVoxelData& voxel = WritableVoxels()[static_cast<size_t>(RawIndex(x, y, z))];
    voxel.data = data;
    voxel.dir = dir;
}

void Chunk::SetVoxelSimple(const Index& index, uint16_t data, uint16_t dir) {
    SetVoxelSimple(index.x, index.y, index.z, data, dir);
}

void Chunk::SetVoxelSimple(int32_t rawIndex, uint16_t data, uint16_t dir) { SetVoxelRun(rawIndex, 1, data, dir); }

// The run must lie within the chunk's data, as neither end is checked.
void Chunk::SetVoxelRun(int32_t rawIndex, int32_t count, uint16_t data, uint16_t dir) {
    // A run of a shared array's own record leaves it shared.
    CustomVoxelData* voxels = WriteChanges(data, dir) ? WritableVoxels().data() : nullptr;
    // A null pointer skips the write, yet the loop below still runs the callback for voxels that
    // already hold the record.
    auto write = [voxels, data, dir](int32_t raw) {
        if (!voxels) return;
        voxels[raw].data = data;
        voxels[raw].dir = dir;
    };
    const GameObject* blockTemplate = Engine::GetVoxelTemplate(data);
    VoxelEvents* behaviour = blockTemplate ? blockTemplate->GetComponent<VoxelEvents>() : nullptr;
    if (!behaviour) {
        for (int32_t raw = rawIndex; raw < rawIndex + count; ++raw) write(raw);
        return;
    }
    // The index steps along with the raw index instead of being divided out per voxel.
    Index at = GetVoxelIndex(rawIndex);
    for (int32_t raw = rawIndex; raw < rawIndex + count; ++raw) {
        // Written before its callback, which therefore sees this voxel set but not necessarily the
        // later ones of the run.
        write(raw);
        behaviour->OnBlockSetSimple(*this, at, dir);
        // Carries like an odometer: with a side of 16, (15, 2, 1) steps to (0, 3, 1) and (15, 15,
        // 1) to (0, 0, 2).
        if (++at.x < SideLength) continue;
        at.x = 0;
        if (++at.y < SideLength) continue;
        at.y = 0;
        ++at.z;
    }
}

// Each pass moves one chunk along one axis and rewrites the coordinates for it. With a side of 16,
// x = 35 becomes 19, then 3, two chunks to the right. On null the coordinates are left partly
// wrapped and mean nothing to the caller.
Chunk* Chunk::Resolve(int32_t& x, int32_t& y, int32_t& z) {
    Chunk* chunk = this;
    while (chunk) {
        std::optional<Direction> step = chunk->FirstOutOfRange(x, y, z);
        if (!step) return chunk;
        chunk->WrapInto(*step, x, y, z);
        chunk = chunk->Neighbor(*step);
    }
    return nullptr;
}

// The test order fixes the route Resolve takes: a missing x neighbour ends the walk even if a way
// round through y exists.
std::optional<Direction> Chunk::FirstOutOfRange(int32_t x, int32_t y, int32_t z) const {
    if (x < 0) return Direction::left;
    if (x >= SideLength) return Direction::right;
    if (y < 0) return Direction::down;
    if (y >= SideLength) return Direction::up;
    if (z < 0) return Direction::back;
    if (z >= SideLength) return Direction::forward;
    return std::nullopt;
}

void Chunk::WrapInto(Direction direction, int32_t& x, int32_t& y, int32_t& z) const {
    switch (direction) {
        case Direction::left: x += SideLength; break;
        case Direction::right: x -= SideLength; break;
        case Direction::down: y += SideLength; break;
        case Direction::up: y -= SideLength; break;
        case Direction::back: z += SideLength; break;
        case Direction::forward: z -= SideLength; break;
    }
}

const CustomVoxelData& Chunk::GetVoxel(int32_t x, int32_t y, int32_t z) {
    Chunk* owner = Resolve(x, y, z);
    return owner ? owner->GetVoxelSimple(x, y, z) : Placeholder();
}

const CustomVoxelData& Chunk::GetVoxel(const Index& index) { return GetVoxel(index.x, index.y, index.z); }

// A voxel whose owner cannot be reached is dropped silently. Without updateMesh the record
// changes, but nothing is remeshed or counted.
void Chunk::SetVoxel(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir, bool updateMesh) {
    Chunk* owner = Resolve(x, y, z);
    if (!owner) return;
    owner->SetVoxelSimple(x, y, z, data, dir);
    if (updateMesh) {
        ++Engine::VoxelChangesSinceSave;
        // Called on the owner because Resolve has turned x, y, z into the owner's coordinates.
        owner->UpdateNeighborsIfNeeded(x, y, z);
        owner->FlagToUpdate();
    }
}

void Chunk::SetVoxel(const Index& index, uint16_t data, uint16_t dir, bool updateMesh) {
    SetVoxel(index.x, index.y, index.z, data, dir, updateMesh);
}

// An index inside this chunk, or a missing neighbour, leaves voxelInfo as it was.
void Chunk::SetVoxel(int32_t x, int32_t y, int32_t z, uint16_t data, uint16_t dir, bool updateMesh,
                     VoxelInfo& voxelInfo) {
    std::optional<Direction> step = FirstOutOfRange(x, y, z);
    if (!step) {
        SetVoxel(x, y, z, data, dir, updateMesh);
        return;
    }
    Chunk* neighbor = Neighbor(*step);
    if (!neighbor) return;
    // Wrapped before the write, so both the write and voxelInfo use the neighbour's coordinates.
    WrapInto(*step, x, y, z);
    neighbor->SetVoxel(x, y, z, data, dir, updateMesh);
    voxelInfo.chunk = neighbor;
    voxelInfo.index = Index(x, y, z);
}

// Takes the index by value because the coroutine outlives the call. The owner is looked up after
// the delay, through the links present then.
Routine Chunk::IESetVoxel(Index index, uint16_t data, uint16_t dir, bool updateMesh, float delay) {
    co_await WaitForSeconds(delay);
    SetVoxel(index, data, dir, updateMesh);
}

// Follows one link at most. If that neighbour is missing, the result names this chunk and keeps
// the out-of-range index.
VoxelInfo Chunk::GetVoxelInfo(int32_t x, int32_t y, int32_t z) {
    std::optional<Direction> step = FirstOutOfRange(x, y, z);
    if (step) {
        if (Chunk* neighbor = Neighbor(*step)) {
            WrapInto(*step, x, y, z);
            return VoxelInfo(x, y, z, Ref<Chunk>(neighbor));
        }
    }
    return VoxelInfo(x, y, z, Ref<Chunk>(this));
}

VoxelInfo Chunk::GetVoxelInfo(const Index& index) { return GetVoxelInfo(index.x, index.y, index.z); }

Index Chunk::GetAdjacentIndex(int32_t x, int32_t y, int32_t z, Direction direction) const {
    const Index here(x, y, z);
    if (std::optional<Index> adjacent = here.GetAdjacentIndex(direction)) return *adjacent;
    Log::Error("Chunk.GetAdjacentIndex failed! Returning default index.");
    return here;
}

Index Chunk::GetAdjacentIndex(const Index& index, Direction direction) const {
    return GetAdjacentIndex(index.x, index.y, index.z, direction);
}

// Expects coordinates local to this chunk. With a side of 16, a change at (0, 5, 15) flags the
// left and forward neighbours; a corner voxel can flag three.
void Chunk::UpdateNeighborsIfNeeded(int32_t x, int32_t y, int32_t z) {
    auto flagAlong = [this](int32_t c, Direction low, Direction high) {
        if (c == 0 && HasNeighbor(low)) {
            Neighbor(low)->FlagToUpdate();
        } else if (c == SideLength - 1 && HasNeighbor(high)) {
            Neighbor(high)->FlagToUpdate();
        }
    };
    flagAlong(x, Direction::left, Direction::right);
    flagAlong(y, Direction::down, Direction::up);
    flagAlong(z, Direction::back, Direction::forward);
}

void Chunk::RebuildMesh() {
    if (ChunkMesher* creator = MeshCreator.get()) creator->RebuildMesh();
    ConnectNeighbors();
}

// Looks up empty slots alone, so repeated calls fill in chunks that appeared since the last one.
void Chunk::GetNeighbors() {
    for (int slot = 0; slot < DirectionCount; ++slot) {
        if (m_neighborChunks[slot]) continue;
        m_neighborChunks[slot] = ChunkManager::GetChunkComponent(GetAdjacentIndex(ChunkIndex, static_cast<Direction>(slot)));
    }
}

// A neighbour that has a mesh but no link back was built without this chunk, so it is queued
// again. Setting the link keeps later rebuilds here from queueing it once more.
void Chunk::ConnectNeighbors() {
    for (int slot = 0; slot < DirectionCount; ++slot) {
        Chunk* neighbor = m_neighborChunks[slot].get();
        if (!neighbor) continue;
        MeshFilter* filter = neighbor->gameObject().GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        // Flipping the lowest bit gives the opposite face, which relies on Direction numbering
        // opposites as pairs 0/1, 2/3 and 4/5.
        Ref<Chunk>& backLink = neighbor->m_neighborChunks[slot ^ 1];
        if (backLink) continue;
        neighbor->StartCoroutine(neighbor->DoAddToQueueWhenReady());
        backLink = this;
    }
}

// An empty slot counts as ready; otherwise a chunk at the edge of the loaded area would wait for a
// neighbour that may not come.
bool Chunk::AllNeighborsHaveData() const {
    for (const Ref<Chunk>& neighbor : m_neighborChunks)
        if (neighbor && !neighbor->VoxelsDone) return false;
    return true;
}

void Chunk::AddToQueueWhenReady() { StartCoroutine(DoAddToQueueWhenReady()); }

// Checks once per frame. Readiness is tested before StopSpawning, so a chunk that is already
// complete is still queued.
Routine Chunk::DoAddToQueueWhenReady() {
    while (true) {
        if (VoxelsDone && AllNeighborsHaveData()) {
            ChunkManager::AddChunkToUpdateQueue(*this);
            co_return;
        }
        if (ChunkManager::StopSpawning) co_return;
        co_await WaitForEndOfFrame();
    }
}

ChunkVoxelView Chunk::GetVoxelView() {
    GetNeighbors();
    ChunkVoxelView view;
    view.SideLength = SideLength;
    // Called for its side effect: it makes sure there is an array to capture.
    customVoxelData();
    view.voxels = m_customVoxelData;
    for (int slot = 0; slot < DirectionCount; ++slot)
        if (Chunk* neighbor = m_neighborChunks[slot].get()) view.neighbors[slot] = neighbor->m_customVoxelData;
    return view;
}

// Replaces the object of an existing entry, so this path keeps one entry per voxel index.
void Chunk::SetSpawnedObject(const AdditionalInformation& info) {
    const int32_t existing = GetSpawnedObjectID(info.index);
    if (existing >= 0) {
        spawnedObjectsInfo[static_cast<size_t>(existing)].spawnedObj = info.spawnedObj;
    } else {
        spawnedObjectsInfo.push_back(info);
    }
}

int32_t Chunk::GetSpawnedObjectID(const std::optional<Index>& index) const {
    if (!index) return -1;
    for (size_t i = 0; i < spawnedObjectsInfo.size(); ++i)
        if (spawnedObjectsInfo[i].index == *index) return static_cast<int32_t>(i);
    return -1;
}

GameObject* Chunk::GetSpawnedObject(const std::optional<Index>& index) const {
    const int32_t id = GetSpawnedObjectID(index);
    return id >= 0 ? spawnedObjectsInfo[static_cast<size_t>(id)].spawnedObj.get() : nullptr;
}

bool Chunk::TryLoadVoxelData() {
    if (Global::loadType == Global::LoadType::New) return false;
    ChunkDataFiles* files = ChunkDataFiles::m_instance.get();
    return files && files->LoadData(*this);
}

// With a generator, VoxelsDone is not raised here; the call just starts the generator.
void Chunk::GenerateVoxelData() {
    if (TerrainGenerator* generator = GetComponent<TerrainGenerator>()) {
        generator->InitializeGenerator();
        return;
    }
    // Without a generator the chunk stays air; it is complete as made, so neighbours need not wait.
    Empty = true;
    VoxelsDone = true;
}

void Chunk::SaveData() {
    if (!Engine::SaveVoxelData) {
        Log::Warning("Zenthor: Saving is disabled. You can enable it in the Engine Settings.");
        return;
    }
    if (ChunkDataFiles* files = ChunkDataFiles::m_instance.get()) files->SaveData(*this);
}

// Does not save, so a caller that wants the voxels kept must save first, as EndOfFrame does.
// Spawned objects and mesh children are cleared before the chunk's own object goes.
void Chunk::DestroySelf() {
    // Mesh workers that still read the voxels hold their own reference to the array.
    m_customVoxelData.reset();
    m_ownVoxels.reset();
    m_neighborChunks = {};
    for (AdditionalInformation& info : spawnedObjectsInfo) {
        if (GameObject* spawned = info.spawnedObj.get()) Destroy(spawned);
        info.spawnedObj.reset();
    }
    spawnedObjectsInfo.clear();
    spawnedObjectsInfo.shrink_to_fit();
    if (ChunkMesher* creator = GetComponent<ChunkMesher>()) creator->ClearChilds();
    Destroy(&gameObject());
    ++ChunkManager::UnloadsSinceMemoryReturn;
}

glm::vec3 Chunk::VoxelIndexToPosition(const Index& index) const {
    return VoxelIndexToPosition(index.x, index.y, index.z);
}

glm::vec3 Chunk::VoxelIndexToPosition(int32_t x, int32_t y, int32_t z) const {
    return transform().TransformPoint(glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
}

Index Chunk::PositionToVoxelIndex(glm::vec3 position) const {
    const glm::vec3 local = transform().InverseTransformPoint(position);
    return Index(RoundToInt(local.x), RoundToInt(local.y), RoundToInt(local.z));
}

// A hit point on a face lies on the rounding boundary, so it is moved a quarter along the normal.
// At scale 1, the top face of voxel y = 4 is at 4.5: 4.25 rounds to the voxel hit, 4.75 to its
// neighbour 5.
Index Chunk::PositionToVoxelIndex(glm::vec3 position, glm::vec3 normal, bool returnAdjacent) const {
    return PositionToVoxelIndex(returnAdjacent ? position + 0.25f * normal : position - 0.25f * normal);
}

}  // namespace Cubrix
