#pragma once
// Chunk persistence: a chunk's voxels as a run-length text, an in-memory cache of the texts of
// chunks saved since the last world save, and the region files they are written into on a world
// save. Main thread only; region files are written by a worker when the cache passes its budget
// (so exploring holds only a few MB of texts) and when the save routine ends.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "world/Index.h"

namespace Cubrix {

class Chunk;
class RegionWriteJob;

class ChunkDataFiles : public Component {
public:
    static inline Ref<ChunkDataFiles> m_instance;
    static inline bool SavingChunks = false;
    // Chunk key -> the chunk's latest text, not yet in a region.
    static inline std::map<std::string, std::u16string> TempChunkData;
    // Region key -> its chunk texts, slot by slot, as read from (or made for) its file.
    static inline std::map<std::string, std::vector<std::u16string>> LoadedRegions;
    // Bytes of cached texts (pending chunks and loaded regions) above which they go to their files.
    static inline size_t PendingBudgetBytes = size_t{4} << 20;

    void Awake() override;
    void Start() override;
    void Update() override;  // takes the results of a finished background write

    // Empties both caches for a newly opened world, after any background write has finished.
    static void ClearCaches();
    // Blocks until a running background write has finished and its results are taken.
    static void WaitForBackgroundWrite();
    static bool BackgroundWriteRunning() { return s_backgroundWrite != nullptr; }
    static size_t PendingBytes() { return s_pendingUnits * sizeof(char16_t); }

    static bool LoadData(Chunk& chunk);
    static void SaveData(Chunk& chunk);
    static std::u16string CompressData(Chunk& chunk);
    static void DecompressData(Chunk& chunk, std::u16string_view text);

    static std::u16string GetChunkData(const Index& index);
    static void WriteChunkData(const Index& index, std::u16string text);

    static Index GetParentRegion(const Index& index);
    static int GetChunkRegionIndex(const Index& index);
    static bool LoadRegionData(const Index& regionIndex);
    // The region's slots, or null when it has no file.
    static std::vector<std::u16string>* GetRegionData(const Index& regionIndex);
    static std::string GetRegionPath(const Index& regionIndex);

    // Each returns false when a file could not be written (an error names it); what was not written
    // stays cached, so the next save tries again and chunks still read their latest state.
    static bool WriteLoadedChunks();
    // Set while the program saves on its way out, when nothing is kept for a later save.
    static inline bool Quitting = false;
    static bool SaveAllChunksInstant();
    // A member routine: clang 14 miscompiles static coroutines when sanitizers are on. Its region
    // files are written by a worker; `LastSaveWritten` tells how the latest routine save ended.
    Routine SaveAllChunks();
    static inline bool LastSaveWritten = true;

private:
    // Hands the pending texts (and, for a save, every loaded region) to a worker.
    static void StartBackgroundWrite(bool wholeCache);
    static std::shared_ptr<RegionWriteJob> TakeCaches(bool wholeCache);
    // Applies a finished job: written texts leave memory, the rest return to the caches.
    static bool FinishWrite(std::shared_ptr<RegionWriteJob> job);
    static void CountPendingUnits();

    static inline std::shared_ptr<RegionWriteJob> s_backgroundWrite;
    static inline size_t s_pendingUnits = 0;
    // Pending units that could not be written last time: the budget counts from here, so a region
    // that cannot be written is not retried every frame.
    static inline size_t s_unwritableUnits = 0;
    // Loaded regions whose slots hold texts that are not in their files yet.
    static inline std::set<std::string> s_unwrittenRegions;
};

}  // namespace Cubrix
