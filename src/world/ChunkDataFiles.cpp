#include "world/ChunkDataFiles.h"

#include <algorithm>
#include <filesystem>

#include "blocks/VoxelEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "shell/Global.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/ChunkTextCodec.h"
#include "world/Engine.h"
#include "world/RegionFile.h"

namespace Cubrix {

namespace {
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}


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

void ChunkDataFiles::Start() { m_Instance = this; }

bool ChunkDataFiles::LoadData(Chunk& chunk) {
    const std::u16string text = GetChunkData(chunk.ChunkIndex);
    if (text.empty()) return false;
    DecompressData(chunk, text);
    chunk.VoxelsDone = true;
    return true;
}

void ChunkDataFiles::SaveData(Chunk& chunk) { WriteChunkData(chunk.ChunkIndex, CompressData(chunk)); }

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
    VoxelArray& voxels = chunk.customVoxelData();
    for (const VoxelRun& run : decoded.runs) {
        // Only blocks with a behaviour have a set-up callback; the other runs are plain writes, and
        // the block is looked up once per run instead of once per voxel.
        const GameObject* blockTemplate = Engine::GetVoxelTemplate(run.data);
        if (blockTemplate && blockTemplate->GetComponent<VoxelEvents>()) {
            for (int i = run.start; i < run.start + run.count; ++i) chunk.SetVoxelSimple(i, run.data, run.dir);
            continue;
        }
        for (int i = run.start; i < run.start + run.count; ++i) {
            voxels[static_cast<size_t>(i)].data = run.data;
            voxels[static_cast<size_t>(i)].dir = run.dir;
        }
    }
    if (decoded.corrupt) {
        Log::Error("Zenthor: Corrupt chunk data for chunk: " + chunk.ChunkIndex.ToString() +
                   ". Has the data been saved using a different chunk size?");
    }
}

std::u16string ChunkDataFiles::GetChunkData(const Index& index) {
    if (auto cached = TempChunkData.find(index.ToString()); cached != TempChunkData.end()) return cached->second;
    const auto* region = GetRegionData(GetParentRegion(index));
    const size_t slot = static_cast<size_t>(GetChunkRegionIndex(index));
    if (!region || slot >= region->size()) return {};
    return (*region)[slot];
}

void ChunkDataFiles::WriteChunkData(const Index& index, std::u16string text) {
    TempChunkData[index.ToString()] = std::move(text);
}

Index ChunkDataFiles::GetParentRegion(const Index& index) {
    return Index(RegionFile::RegionCoordinate(index.x), RegionFile::RegionCoordinate(index.y),
                 RegionFile::RegionCoordinate(index.z));
}

int ChunkDataFiles::GetChunkRegionIndex(const Index& index) { return RegionFile::Slot(index.x, index.y, index.z); }

bool ChunkDataFiles::LoadRegionData(const Index& regionIndex) {
    const std::string key = regionIndex.ToString();
    if (LoadedRegions.contains(key)) return true;
    const std::string path = GetRegionPath(regionIndex);
    if (!FileExists(path)) return false;
    // An unreadable file is left alone (the read logged why) rather than replaced by an empty region.
    const auto bytes = Storage::ReadAllBytes(path);
    if (!bytes) return false;
    bool padded = false;
    auto slots = RegionFile::Decode(*bytes, &padded);
    if (padded) {
        Log::Warning("Zenthor: Region file " + path + " holds fewer than " + std::to_string(RegionFile::SlotCount) +
                     " chunk slots; the missing slots are read as empty.");
    }
    LoadedRegions.emplace(key, std::move(slots));
    return true;
}

std::vector<std::u16string>* ChunkDataFiles::GetRegionData(const Index& regionIndex) {
    if (!LoadRegionData(regionIndex)) return nullptr;
    return &LoadedRegions.at(regionIndex.ToString());
}

std::string ChunkDataFiles::GetRegionPath(const Index& regionIndex) {
    return Global::WorldPath() + regionIndex.ToString() + ",.region";
}

bool ChunkDataFiles::WriteRegionFile(const std::string& regionIndex) {
    const auto index = Index::FromString(regionIndex);
    const auto slots = LoadedRegions.find(regionIndex);
    if (!index || slots == LoadedRegions.end()) return false;
    return Global::WriteFile(GetRegionPath(*index), RegionFile::Encode(slots->second));
}

bool ChunkDataFiles::WriteLoadedChunks() {
    bool allWritten = true;
    for (auto entry = TempChunkData.begin(); entry != TempChunkData.end();) {
        const auto index = Index::FromString(entry->first);
        std::vector<std::u16string>* slots = nullptr;
        if (index) {
            const Index region = GetParentRegion(*index);
            // A region without a file starts empty in memory and is written once, below.
            if (!LoadRegionData(region) && !FileExists(GetRegionPath(region))) {
                LoadedRegions.emplace(region.ToString(), std::vector<std::u16string>(RegionFile::SlotCount));
            }
            slots = GetRegionData(region);
        }
        const size_t slot = index ? static_cast<size_t>(GetChunkRegionIndex(*index)) : 0;
        if (slots && slot < slots->size()) {
            (*slots)[slot] = std::move(entry->second);
            entry = TempChunkData.erase(entry);
        } else {
            // Its region file cannot be read: keep the text for the next save.
            allWritten = false;
            ++entry;
        }
    }
    for (auto region = LoadedRegions.begin(); region != LoadedRegions.end();) {
        if (WriteRegionFile(region->first)) {
            region = LoadedRegions.erase(region);
        } else {
            allWritten = false;
            ++region;
        }
    }
    return allWritten;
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
    SavingChunks = true;
    const std::vector<Ref<Chunk>> snapshot = RegisteredChunks();
    const size_t savesPerFrame = static_cast<size_t>(std::max(1, Engine::MaxChunkSaves + 1));
    for (size_t i = 0; i < snapshot.size(); ++i) {
        if (Chunk* chunk = snapshot[i].get()) SaveData(*chunk);
        if ((i + 1) % savesPerFrame == 0) co_await WaitForEndOfFrame();
    }
    WriteLoadedChunks();
    SavingChunks = false;
}

}  // namespace Cubrix
