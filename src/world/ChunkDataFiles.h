#pragma once
// Chunk persistence: a chunk's voxels as a run-length text, an in-memory cache of the texts of
// chunks saved since the last world save, and the region files they are written into on a world
// save. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "world/Index.h"

namespace Cubrix {

class Chunk;

class ChunkDataFiles : public Component {
public:
    static inline Ref<ChunkDataFiles> m_Instance;
    static inline bool SavingChunks = false;
    // Chunk key -> the chunk's latest text, not yet in a region.
    static inline std::map<std::string, std::u16string> TempChunkData;
    // Region key -> its chunk texts, slot by slot, as read from (or made for) its file.
    static inline std::map<std::string, std::vector<std::u16string>> LoadedRegions;

    void Awake() override;
    void Start() override;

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
    static bool WriteRegionFile(const std::string& regionIndex);

    // Each returns false when a file could not be written; what was not written stays cached, so
    // the next save tries again and chunks still read their latest state.
    static bool WriteLoadedChunks();
    static bool SaveAllChunksInstant();
    // A member routine: clang 14 miscompiles static coroutines when sanitizers are on.
    Routine SaveAllChunks();
};

}  // namespace Cubrix
