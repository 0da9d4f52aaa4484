/*
 * Groups a batch of chunk texts by region and merges each group into its region file. The
 * constructor does the grouping, Run writes region by region and then publishes the results, and
 * Wait blocks until that has happened. FindText and FindSlot let the owner look up texts held by
 * the job.
 */
#include "world/RegionWriteJob.h"

#include <filesystem>

#include "platform/storage/Storage.h"
#include "world/RegionFile.h"

namespace Cubrix {

namespace {
std::string RegionKeyOf(const Index& chunk) {
    return Index(RegionFile::RegionCoordinate(chunk.x), RegionFile::RegionCoordinate(chunk.y),
                 RegionFile::RegionCoordinate(chunk.z))
        .ToString();
}
}  // namespace

RegionWriteJob::RegionWriteJob(std::map<std::string, std::u16string> texts, std::map<std::string, Slots> regions,
                               const std::string& worldPath)
    : m_texts(std::move(texts)) {
    // Creates a region on first use and sets its path once. Chunk 12,3,-1 goes to key "1,0,-1",
    // slot 42 and a file name ending in "1,0,-1,.region"; worldPath is prepended with no
    // separator.
    auto regionFor = [&](const std::string& key) -> Region& {
        auto [entry, added] = m_regions.try_emplace(key);
        if (added) entry->second.path = worldPath + key + ",.region";
        return entry->second;
    };
    for (auto& [key, slots] : regions) regionFor(key).slots = std::move(slots);
    for (const auto& [key, text] : m_texts) {
        const auto index = Index::FromString(key);
        if (!index) continue;  // keys are made from chunk indices
        regionFor(RegionKeyOf(*index)).chunks.emplace_back(RegionFile::Slot(index->x, index->y, index->z), key);
    }
}

void RegionWriteJob::Run() {
    for (auto& [key, region] : m_regions) region.written = WriteRegion(region);
    {
        // Setting the flag under the mutex keeps a waiter from testing it, missing the
        // notification and then sleeping on. The release store makes the written flags visible to
        // a thread that sees Finished() true.
        std::lock_guard lock(m_mutex);
        m_finished.store(true, std::memory_order_release);
    }
    m_done.notify_all();
}

void RegionWriteJob::Wait() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return Finished(); });
}

bool RegionWriteJob::AllWritten() const {
    for (const auto& [key, region] : m_regions)
        if (!region.written) return false;
    return true;
}

bool RegionWriteJob::WriteRegion(Region& region) {
    Slots slots;
    if (region.slots) {
        // Works on a copy: FindSlot hands out pointers into region.slots, which must stay
        // unchanged while the job runs.
        slots = *region.slots;
    } else {
        std::error_code error;
        if (std::filesystem::exists(region.path, error)) {
            const auto bytes = Storage::ReadAllBytes(region.path);
            // Giving up before the write keeps the existing file from being replaced by one
            // holding just this batch's chunks.
            if (!bytes) return false;
            slots = RegionFile::Read(*bytes, region.path);
        } else {
            slots.resize(RegionFile::SlotCount);
        }
    }
    for (const auto& [slot, chunkKey] : region.chunks) {
        if (static_cast<size_t>(slot) < slots.size()) slots[static_cast<size_t>(slot)] = m_texts.at(chunkKey);
    }
    return Storage::WriteAllAtomic(region.path, RegionFile::Encode(slots));
}

const std::u16string* RegionWriteJob::FindText(const std::string& chunkKey) const {
    const auto text = m_texts.find(chunkKey);
    return text == m_texts.end() ? nullptr : &text->second;
}

// Returns the text from before this batch; the new one comes from FindText. A negative slot
// becomes a huge size_t and fails the bounds check, giving null.
const std::u16string* RegionWriteJob::FindSlot(const std::string& regionKey, int slot) const {
    const auto region = m_regions.find(regionKey);
    if (region == m_regions.end() || !region->second.slots) return nullptr;
    const Slots& slots = *region->second.slots;
    return static_cast<size_t>(slot) < slots.size() ? &slots[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace Cubrix
