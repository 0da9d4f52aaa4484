/*
 * Moves chunks as encoded text between memory and region files, each of which groups chunks by
 * region index. A save goes into TempChunkData, and once the held text outgrows a budget, the
 * caches are handed to a single background RegionWriteJob. A load searches from newest to oldest:
 * unsent texts, the running job, then the region read from disk. Finished jobs are taken back
 * through FinishWrite, which returns what could not be written to the caches. s_pendingUnits
 * counts the text in both caches and has to follow changes to them.
 */
#include "world/ChunkDataFiles.h"

#include <algorithm>
#include <filesystem>

#include "world/VoxelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/DataSync.h"
#include "platform/storage/Storage.h"
#include "platform/threads/ThreadPool.h"
#include "state/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/ChunkTextCodec.h"
#include "world/Engine.h"
#include "world/RegionFile.h"
#include "world/RegionWriteJob.h"

namespace Cubrix {

namespace {
bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw for a file system error; such a path counts as
    // absent.
    return std::filesystem::exists(path, error);
}


// Copied because the save-all routine spans frames, during which chunks may be registered or
// removed and would upset an iteration over the live map.
std::vector<Ref<Chunk>> RegisteredChunks() {
    std::vector<Ref<Chunk>> chunks;
    chunks.reserve(ChunkManager::Chunks.size());
    for (const auto& entry : ChunkManager::Chunks) chunks.push_back(entry.second);
    return chunks;
}
}  // namespace

void ChunkDataFiles::Awake() {
    // A new game scene opens a world: its seed comes from its own folder, and a save-all routine of
    // an earlier scene (stopped with its object) no longer holds chunk removal back.
    Engine::WorldSeed = 0;
    SavingChunks = false;
}

void ChunkDataFiles::Start() { m_instance = this; }

// Empty text means nothing is stored, and the caller generates instead. VoxelsDone is raised last,
// since neighbours waiting to be meshed take it as the sign that the voxels are complete.
bool ChunkDataFiles::LoadData(Chunk& chunk) {
    const std::u16string text = GetChunkData(chunk.ChunkIndex);
    if (text.empty()) return false;
    DecompressData(chunk, text);
    chunk.ShareIfUniform();
    chunk.VoxelsDone = true;
    return true;
}

void ChunkDataFiles::SaveData(Chunk& chunk) { WriteChunkData(chunk.ChunkIndex, CompressData(chunk)); }

// Encodes in raw index order, the order in which DecompressData places its runs.
std::u16string ChunkDataFiles::CompressData(Chunk& chunk) {
    const int count = chunk.GetDataLength();
    ChunkTextEncoder encoder(count);
    const VoxelArray& voxels = chunk.customVoxelData();
    for (int i = 0; i < count; ++i) encoder.Add(voxels[i].data, voxels[i].dir);
    return encoder.Finish();
}

void ChunkDataFiles::DecompressData(Chunk& chunk, std::u16string_view text) {
    const int highestBlockId = static_cast<int>(Engine::Blocks.size()) - 1;
    const auto decoded = ChunkTextCodec::Decode(text, chunk.GetDataLength(), highestBlockId);
    if (decoded.emptyUnmarked) chunk.Empty = true;
    // Decoded runs are applied even when the text is reported corrupt; voxels that no run covers
    // keep what the chunk held.
    for (const VoxelRun& run : decoded.runs) chunk.SetVoxelRun(run.start, run.count, run.data, run.dir);
    if (decoded.corrupt) {
        Log::Error("Zenthor: Corrupt chunk data for chunk: " + chunk.ChunkIndex.ToString() +
                   ". Has the data been saved using a different chunk size?");
    }
    if (decoded.unknownBlocks > 0) {
        Log::Warning("Zenthor: Chunk data for chunk: " + chunk.ChunkIndex.ToString() + " holds " +
                     std::to_string(decoded.unknownBlocks) + " voxel(s) of block ids above the highest block id " +
                     std::to_string(highestBlockId) + "; they read as block " +
                     std::to_string(ChunkTextCodec::StandInBlock(highestBlockId)) + ".");
    }
}

// The order matters: a later source may hold an older state of the same chunk. An empty result
// stands for no stored data, whether the region file is missing, unreadable or has no text in that
// slot.
std::u16string ChunkDataFiles::GetChunkData(const Index& index) {
    const std::string key = index.ToString();
    if (auto cached = TempChunkData.find(key); cached != TempChunkData.end()) return cached->second;
    const Index regionIndex = GetParentRegion(index);
    const int slot = GetChunkRegionIndex(index);
    if (s_backgroundWrite) {
        // Texts on their way to disk, and regions the worker holds, are still the latest state.
        if (const auto* text = s_backgroundWrite->FindText(key)) return *text;
        if (const auto* text = s_backgroundWrite->FindSlot(regionIndex.ToString(), slot)) return *text;
    }
    const auto* region = GetRegionData(regionIndex);
    if (!region || static_cast<size_t>(slot) >= region->size()) return {};
    return (*region)[static_cast<size_t>(slot)];
}

// Replaces an earlier unsaved text of the same chunk, so repeated saves cost one entry.
void ChunkDataFiles::WriteChunkData(const Index& index, std::u16string text) {
    text.shrink_to_fit();  // the encoder reserves room for the worst case
    auto [entry, added] = TempChunkData.try_emplace(index.ToString());
    // The new size is added before the old is taken off, and the minimum keeps the unsigned count
    // from wrapping below zero. With 1000 pending, replacing 300 units by 200 gives 1200, then
    // 900.
    s_pendingUnits += text.size();
    s_pendingUnits -= std::min(s_pendingUnits, entry->second.size());
    entry->second = std::move(text);
    // Text that failed to be written raises the threshold, so after a failure a further budget's
    // worth must gather before the next attempt, rather than one starting at each save.
    if (PendingBytes() > s_unwritableUnits * sizeof(char16_t) + PendingBudgetBytes) StartBackgroundWrite(false);
}

Index ChunkDataFiles::GetParentRegion(const Index& index) {
    return Index(RegionFile::RegionCoordinate(index.x), RegionFile::RegionCoordinate(index.y),
                 RegionFile::RegionCoordinate(index.z));
}

int ChunkDataFiles::GetChunkRegionIndex(const Index& index) { return RegionFile::Slot(index.x, index.y, index.z); }

// False covers both a missing and an unreadable file.
bool ChunkDataFiles::LoadRegionData(const Index& regionIndex) {
    const std::string key = regionIndex.ToString();
    if (LoadedRegions.contains(key)) return true;
    const std::string path = GetRegionPath(regionIndex);
    if (!FileExists(path)) return false;
    // An unreadable file is left alone (the read logged why) rather than replaced by an empty region.
    const auto bytes = Storage::ReadAllBytes(path);
    if (!bytes) return false;
    auto slots = RegionFile::Read(*bytes, path);
    // Regions that were merely read count towards the budget too, as they occupy the same memory.
    for (const auto& slot : slots) s_pendingUnits += slot.size();
    LoadedRegions.emplace(key, std::move(slots));
    return true;
}

// The pointer is good until the caches are next cleared or handed to a job.
std::vector<std::u16string>* ChunkDataFiles::GetRegionData(const Index& regionIndex) {
    if (!LoadRegionData(regionIndex)) return nullptr;
    return &LoadedRegions.at(regionIndex.ToString());
}

std::string ChunkDataFiles::GetRegionPath(const Index& regionIndex) {
    return Global::WorldPath() + regionIndex.ToString() + ",.region";
}

void ChunkDataFiles::Update() {
    if (s_backgroundWrite && s_backgroundWrite->Finished()) FinishWrite(s_backgroundWrite);
}

// Waits first, because a job finishing later would put its unwritten regions back into the emptied
// caches. Texts still held here are discarded, not written.
void ChunkDataFiles::ClearCaches() {
    WaitForBackgroundWrite();
    TempChunkData.clear();
    LoadedRegions.clear();
    s_unwrittenRegions.clear();
    s_pendingUnits = 0;
    s_unwritableUnits = 0;
}

void ChunkDataFiles::WaitForBackgroundWrite() {
    if (!s_backgroundWrite) return;
    s_backgroundWrite->Wait();
    FinishWrite(s_backgroundWrite);
}

// Moves both caches into a job and leaves them empty. Without wholeCache, it passes on the regions
// that have new texts or failed to be written before.
std::shared_ptr<RegionWriteJob> ChunkDataFiles::TakeCaches(bool wholeCache) {
    std::map<std::string, RegionWriteJob::Slots> regions;
    std::set<std::string> touched;
    for (const auto& [key, text] : TempChunkData) {
        if (const auto index = Index::FromString(key)) touched.insert(GetParentRegion(*index).ToString());
    }
    for (auto& [key, slots] : LoadedRegions) {
        // A region only read and not needed by this write equals its file: it can simply be dropped.
        if (wholeCache || touched.contains(key) || s_unwrittenRegions.contains(key)) regions.emplace(key, std::move(slots));
    }
    auto job = std::make_shared<RegionWriteJob>(std::move(TempChunkData), std::move(regions), Global::WorldPath());
    // A moved-from map has unspecified contents, so it is cleared explicitly before reuse.
    TempChunkData.clear();
    LoadedRegions.clear();
    s_unwrittenRegions.clear();
    s_pendingUnits = 0;
    return job;
}

// Does nothing while a job is running; the caches simply keep growing until a later call. One
// background job at a time also keeps two from writing the same region file.
void ChunkDataFiles::StartBackgroundWrite(bool wholeCache) {
    if (s_backgroundWrite) return;
    s_backgroundWrite = TakeCaches(wholeCache);
    // The lambda holds its own reference, so the job outlives a reset of s_backgroundWrite.
    ThreadPool::Shared().Enqueue([job = s_backgroundWrite] { job->Run(); });
}

// Takes the job by value, because resetting s_backgroundWrite could otherwise release it while it
// is being read.
bool ChunkDataFiles::FinishWrite(std::shared_ptr<RegionWriteJob> job) {
    if (s_backgroundWrite == job) s_backgroundWrite.reset();
    for (auto& [key, region] : job->regions()) {
        if (region.written) {
            // A copy read from disk while the worker wrote may predate it.
            if (auto loaded = LoadedRegions.find(key); loaded != LoadedRegions.end()) {
                for (const auto& [slot, chunkKey] : region.chunks) {
                    if (static_cast<size_t>(slot) < loaded->second.size())
                        loaded->second[static_cast<size_t>(slot)] = job->texts().at(chunkKey);
                }
            }
            continue;
        }
        // At quit there is no next save: say what is lost rather than promise a later write.
        Log::Error("Zenthor: Region file " + region.path +
                   (Quitting ? " could not be written; the changes to its chunks since the last save are lost."
                             : " could not be written; its chunks are kept in memory and written at the next save."));
        if (region.slots) {
            LoadedRegions[key] = std::move(*region.slots);
            // Marks the region as differing from its file, so TakeCaches does not drop it as
            // merely read.
            s_unwrittenRegions.insert(key);
        }
        for (const auto& [slot, chunkKey] : region.chunks) {
            // try_emplace leaves an existing entry alone: a text saved while the job ran is newer
            // than the one coming back.
            TempChunkData.try_emplace(chunkKey, std::move(job->texts().at(chunkKey)));
        }
    }
    CountPendingUnits();
    const bool allWritten = job->AllWritten();
    s_unwritableUnits = allWritten ? 0 : s_pendingUnits;
    return allWritten;
}

void ChunkDataFiles::CountPendingUnits() {
    s_pendingUnits = 0;
    for (const auto& [key, text] : TempChunkData) s_pendingUnits += text.size();
    for (const auto& [key, slots] : LoadedRegions)
        for (const auto& slot : slots) s_pendingUnits += slot.size();
}

// Writes on the calling thread. An earlier job is finished first, so that whatever it failed to
// write joins this one.
bool ChunkDataFiles::WriteLoadedChunks() {
    WaitForBackgroundWrite();
    const auto job = TakeCaches(true);
    job->Run();
    return FinishWrite(job);
}

bool ChunkDataFiles::SaveAllChunksInstant() {
    if (!Engine::SaveVoxelData || ChunkManager::Chunks.empty()) return true;
    for (const auto& [key, chunk] : ChunkManager::Chunks) {
        if (chunk) SaveData(*chunk);
    }
    return WriteLoadedChunks();
}

Routine ChunkDataFiles::SaveAllChunks() {
    if (!Engine::SaveVoxelData) {
        Log::Warning("Zenthor: Saving is disabled. You can enable it in the Engine Settings.");
        co_return;
    }
    while (SavingChunks) co_await WaitForEndOfFrame();
    // No suspension lies between the wait above and this line, so two save-all routines cannot
    // both get through.
    SavingChunks = true;
    const std::vector<Ref<Chunk>> snapshot = RegisteredChunks();
    // The lower bound of 1 keeps the modulo below from dividing by zero. A MaxChunkSaves of 3
    // pauses after every fourth chunk.
    const size_t savesPerFrame = static_cast<size_t>(std::max(1, Engine::MaxChunkSaves + 1));
    for (size_t i = 0; i < snapshot.size(); ++i) {
        // A chunk destroyed since the snapshot gives null and is skipped.
        if (Chunk* chunk = snapshot[i].get()) SaveData(*chunk);
        if ((i + 1) % savesPerFrame == 0) co_await WaitForEndOfFrame();
    }
    while (s_backgroundWrite) co_await WaitForEndOfFrame();
    // The slot was just seen empty, so this call does start a job rather than return early.
    StartBackgroundWrite(true);
    // Kept locally because Update may finish the job first and reset s_backgroundWrite.
    const std::shared_ptr<RegionWriteJob> job = s_backgroundWrite;
    while (!job->Finished()) co_await WaitForEndOfFrame();
    // Skipped if Update already did it, as a second pass would handle results that have been moved
    // out.
    if (s_backgroundWrite == job) FinishWrite(job);
    LastSaveWritten = job->AllWritten();
    SavingChunks = false;
    DataSync::AfterSave();
}

}  // namespace Cubrix
