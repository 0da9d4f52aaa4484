// Engine: the world's own files (seed, terrain type and size, banner texts) and saving the world.

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/DataSync.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"
#include "state/Global.h"
#include "world/BannerInfo.h"
#include "world/ChunkDataFiles.h"
#include "world/Engine.h"
#include "world/WorldFiles.h"
#include "world/WorldSaveLinks.h"

namespace Cubrix {

namespace {

// A failed check counts as a missing file: this overload fills error instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::string WorldNameForLog() { return "\"" + Global::WorldName() + "\""; }

// The savers call this before writing, not after. Changes made while an autosave is spread over
// several frames then count towards the next save instead of being wiped when this one ends.
void ForgetChangesSinceSave() {
    Engine::VoxelChangesSinceSave = 0;
    if (Engine::EngineInstance) Engine::EngineInstance->secondsSinceSave = 0.0f;
}

}  // namespace

// The small files go before the regions: a new world's first save cut short leaves no region
// without the size and terrain type that say how to read it.
void Engine::SaveWorld() {
    // The region routine may still be running when this returns, so the outcome is not reported
    // here; SaveWorldInstant collects the results and reports them.
    ForgetChangesSinceSave();
    if (EngineInstance) {
        EngineInstance->SaveTerrainType();
        EngineInstance->SaveBannerInfo();
        if (ChunkDataFiles* files = ChunkDataFiles::m_instance.get()) {
            EngineInstance->StartCoroutine(files->SaveAllChunks());
        }
    }
    WorldSaveLinks::SaveAll();
    Global::loadType = Global::LoadType::Existed;
}

void Engine::SaveWorldInstant() {
    ForgetChangesSinceSave();
    bool written = true;
    if (EngineInstance) {
        written = EngineInstance->SaveTerrainType();
        // The save call stands left of &&, because the other way round an earlier failure would
        // skip this file.
        written = EngineInstance->SaveBannerInfo() && written;
    }
    written = ChunkDataFiles::SaveAllChunksInstant() && written;
    WorldSaveLinks::SaveAll();
    // The world now counts as stored, so a later Awake reads its size from the file instead of
    // deriving it from the size index.
    Global::loadType = Global::LoadType::Existed;
    ReportSave(written);
}

void Engine::ReportSave(bool written) {
    if (written) Log::Info("Zenthor: World " + WorldNameForLog() + " saved.");
    else Log::Error("Zenthor: World " + WorldNameForLog() + " was not saved completely; what could not be written is kept for the next save.");
    DataSync::AfterSave();
}

void Engine::UpdateAutosave() {
    if (!Initialized || autosaving || applicationIsPaused) return;
    // Unscaled time keeps this clock independent of the game's time scale. With the default
    // limits, 2000 changes after 10 seconds wait until second 30, and 500 changes wait until
    // second 180.
    secondsSinceSave += Time::unscaledDeltaTime();
    const bool manyChanges = VoxelChangesSinceSave >= AutosaveChanges && secondsSinceSave >= AutosaveMinimumGap;
    if (secondsSinceSave >= AutosaveInterval || manyChanges) StartCoroutine(IE_Autosave());
}

// autosaving stays true across the frames this takes, which keeps UpdateAutosave from starting a
// second save and holds its clock still.
Routine Engine::IE_Autosave() {
    autosaving = true;
    ForgetChangesSinceSave();
    // One small file per frame: each write waits for the disk.
    bool written = SaveTerrainType();
    co_await NextFrame();
    written = SaveBannerInfo() && written;
    co_await NextFrame();
    WorldSaveLinks::SaveAll();
    if (SaveVoxelData && ChunkDataFiles::m_instance) {
        // LastSaveWritten tells about the region save just awaited, so it must be read after the
        // routine ends. With SaveVoxelData off, the two small files alone decide the result.
        co_await StartCoroutine(ChunkDataFiles::m_instance->SaveAllChunks());
        written = ChunkDataFiles::LastSaveWritten && written;
    }
    Global::loadType = Global::LoadType::Existed;
    ReportSave(written);
    autosaving = false;
}

// The flag is recorded on resuming too; OnApplicationQuit reads it to avoid saving again what the
// pause already wrote.
void Engine::OnApplicationPause(bool paused) {
    applicationIsPaused = paused;
    if (paused && storesWorld()) SaveWorldInstant();
}

void Engine::OnApplicationQuit() {
    if (!storesWorld()) return;
    ChunkDataFiles::Quitting = true;
    if (!applicationIsPaused) SaveWorldInstant();
    ChunkDataFiles::Quitting = false;
}

bool Engine::storesWorld() const { return GetComponent<ChunkDataFiles>() != nullptr; }

void Engine::GetSeed() {
    const std::string path = Global::WorldPath() + WorldFiles::SeedFile;
    // Without a file, a seed already set is kept and written; 0 means none, so drawing repeats
    // until another number comes.
    if (!FileExists(path)) {
        while (WorldSeed == 0) WorldSeed = Random::Range(0, 65535);
        Global::WriteFile(path, std::to_string(WorldSeed));
        return;
    }
    const std::string text = Global::ReadFile(path);
    if (const auto seed = WorldFiles::ParseSeed(text)) {
        WorldSeed = *seed;
        return;
    }
    // A zero or non-number would leave the generator waiting for a seed for ever.
    WorldSeed = WorldFiles::DerivedSeed(text);
    // The file keeps its text, so a later load comes through this branch again and works from the
    // same text.
    Log::Error("Zenthor: The seed file of world " + WorldNameForLog() +
               " does not hold a non-zero number; using the seed " + std::to_string(WorldSeed) +
               " derived from its text.");
}

void Engine::RemoveLeftoverTemporaryFiles() {
    const int removed = Storage::RemoveTemporaryFiles(Global::WorldPath());
    if (removed > 0) {
        Log::Warning("Zenthor: Removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save of world " +
                     WorldNameForLog() + ".");
    }
}

bool Engine::SaveTerrainType() {
    return Global::WriteFile(Global::WorldPath() + WorldFiles::WorldDataFile,
                      WorldFiles::EncodeWorldData(TerrainType, m_currentWorldSize));
}

// A readable file is taken as it stands. When it is missing or damaged, terrain type 0 is assumed
// and the size is worked out from the saved regions where possible.
void Engine::LoadTerrainType() {
    const std::string path = Global::WorldPath() + WorldFiles::WorldDataFile;
    if (!FileExists(path)) {
        TerrainType = 0;
        // Regions without the file: a save cut short or a full disk lost it.
        constexpr int32_t noRegions = -1;
        // The fallback of -1 tells a folder without regions from one that yields a size. The
        // former gets DefaultWorldSize without an error; the latter is logged as a loss.
        const int32_t told =
            WorldFiles::SizeFromRegions(Global::WorldPath(), settings.chunkSideLength, DefaultWorldSize / 4, DefaultWorldSize, noRegions);
        m_currentWorldSize = told == noRegions ? DefaultWorldSize : told;
        if (told != noRegions)
            Log::Error("Zenthor: " + std::string(WorldFiles::WorldDataFile) + " of world " + WorldNameForLog() +
                       " is missing though its regions are saved. Using terrain type 0 and the world size " +
                       std::to_string(m_currentWorldSize) + " that its region files tell.");
        return;
    }
    if (const auto data = WorldFiles::DecodeWorldData(Global::ReadFile(path))) {
        TerrainType = data->terrainType;
        m_currentWorldSize = data->worldSize;
        return;
    }
    // The next save writes a sound file; the damaged one stays where it can be looked at.
    const auto aside = Storage::SetAside(path);
    TerrainType = 0;
    // Here the fallback is NewWorldSize(), so without usable regions the size is what the current
    // index would give a new world.
    m_currentWorldSize =
        WorldFiles::SizeFromRegions(Global::WorldPath(), settings.chunkSideLength, DefaultWorldSize / 4, DefaultWorldSize, NewWorldSize());
    Log::Error("Zenthor: " + std::string(WorldFiles::WorldDataFile) + " of world " + WorldNameForLog() + " is damaged; " +
               (aside ? "it was set aside as " + std::filesystem::path(*aside).filename().string() : "it could not be set aside") +
               ". Using terrain type 0 and the world size " + std::to_string(m_currentWorldSize) + ".");
}

bool Engine::SaveBannerInfo() {
    // Having no banner component counts as success, or the callers would report an incomplete
    // save.
    if (!m_bannerInfo) return true;
    return Global::WriteFile(Global::WorldPath() + WorldFiles::BannerInfoFile, BannerInfo::ToJson(m_bannerInfo->ChunkOfBanners));
}

void Engine::LoadBannerInfo() {
    if (!m_bannerInfo) return;
    const std::string path = Global::WorldPath() + WorldFiles::BannerInfoFile;
    const std::string text = Global::ReadFile(path);
    if (text.empty()) return;
    bool damaged = false;
    // The entries that could be read are installed before damaged is tested, so a partly broken
    // file still yields them.
    m_bannerInfo->ChunkOfBanners = BannerInfo::FromJsonKeepingGood(text, damaged);
    if (!damaged) return;
    // Keep the damaged file where it can be looked at, instead of overwriting it with the next save.
    const auto aside = Storage::SetAside(path);
    Log::Error("Zenthor: " + std::string(WorldFiles::BannerInfoFile) + " of world " + WorldNameForLog() +
               " could not be read whole; " +
               (aside ? "it was set aside as " + std::filesystem::path(*aside).filename().string() : "it could not be set aside") +
               " and the " + std::to_string(m_bannerInfo->ChunkOfBanners.size()) + " chunk entries that read are kept.");
}

}  // namespace Cubrix
