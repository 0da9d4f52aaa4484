#pragma once
// One batch of chunk texts written into their region files. Made on the main thread, which keeps
// reading the batch's texts and slots while a worker writes it (or runs at once for an instant save).
// Nothing in a job changes after it is made except the results, which the main thread reads only
// once Finished() is true.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "world/Index.h"

namespace Cubrix {

class RegionWriteJob {
public:
    using Slots = std::vector<std::u16string>;

    struct Region {
        std::string path;
        // The region as last read or written when it was in memory; none: read it from its file.
        std::optional<Slots> slots;
        std::vector<std::pair<int, std::string>> chunks;  // slot, chunk key of each text for it
        bool written = false;
    };

    // `texts`: chunk key -> text; `regions`: region key -> slots already in memory.
    RegionWriteJob(std::map<std::string, std::u16string> texts, std::map<std::string, Slots> regions,
                   const std::string& worldPath);

    // On the worker (or the main thread for an instant save). Missing files start empty; a file that
    // cannot be read is left alone and its region reported not written.
    void Run();
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    // Once finished: every region was written.
    bool AllWritten() const;
    void Wait();

    const std::u16string* FindText(const std::string& chunkKey) const;
    // The slot of a region the job holds in memory, or null.
    const std::u16string* FindSlot(const std::string& regionKey, int slot) const;

    std::map<std::string, std::u16string>& texts() { return m_texts; }
    std::map<std::string, Region>& regions() { return m_regions; }

private:
    bool WriteRegion(Region& region);

    std::map<std::string, std::u16string> m_texts;
    std::map<std::string, Region> m_regions;
    std::atomic<bool> m_finished{false};
    std::mutex m_mutex;
    std::condition_variable m_done;
};

}  // namespace Cubrix
