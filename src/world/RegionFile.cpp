/*
 * Packs the chunk texts of one region into the bytes of a file and back, and works out where a
 * chunk belongs. RegionCoordinate picks the region along one axis and Slot the place inside it;
 * files already saved rely on both giving the same numbers. Read wraps Decode and reports a wrong
 * slot count.
 */
#include "world/RegionFile.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/text/Utf8.h"

namespace Cubrix {

// Integer division rounds toward zero, which would put chunk -1 into region 0. A negative
// coordinate with a remainder therefore goes one lower: -1 and -10 give -1, -11 gives -2.
int RegionFile::RegionCoordinate(int chunkCoordinate) {
    int quotient = chunkCoordinate / RegionSide;
    if (chunkCoordinate % RegionSide != 0 && chunkCoordinate < 0) --quotient;
    return quotient;
}

int RegionFile::Slot(int x, int y, int z) {
    // Negative coordinates fold as -c - 1, so -1 .. -10 map to 0 .. 9 like 0 .. 9 do.
    auto fold = [](int c) { return c >= 0 ? static_cast<int64_t>(c) : -static_cast<int64_t>(c) - 1; };
    // Summed in 64 bits because 100 times a folded coordinate can exceed an int. Chunk 12,3,-1
    // gives 12 + 30 + 0 = 42; the carry from x = 12 shifts its whole region alike, so slots stay
    // distinct.
    int64_t v = fold(x) + 10 * fold(y) + 100 * fold(z);
    return static_cast<int>(v % SlotCount);
}

std::string RegionFile::Encode(const std::vector<std::u16string>& slots) {
    std::u16string joined;
    size_t length = slots.empty() ? 0 : slots.size() - 1;
    for (const auto& slot : slots) length += slot.size();
    joined.reserve(length);
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) joined.push_back(Separator);
        joined += slots[i];
    }
    return Utf8::FromUtf16(joined);
}

std::vector<std::u16string> RegionFile::Decode(std::string_view bytes, size_t* slotsInFile) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) bytes.remove_prefix(ByteOrderMark.size());
    const std::u16string text = Utf8::ToUtf16(bytes);

    std::vector<std::u16string> slots;
    slots.reserve(SlotCount);
    size_t found = 0;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find(Separator, begin);
        ++found;
        // Slots past the limit are counted but not stored, so Read can report them. A trailing
        // separator yields a last empty slot, and empty input counts as one slot.
        if (slots.size() < SlotCount) slots.emplace_back(text, begin, end == std::u16string::npos ? end : end - begin);
        if (end == std::u16string::npos) break;
        begin = end + 1;
    }
    if (slotsInFile) *slotsInFile = found;
    slots.resize(SlotCount);
    return slots;
}

std::vector<std::u16string> RegionFile::Read(std::string_view bytes, const std::string& path) {
    size_t found = 0;
    std::vector<std::u16string> slots = Decode(bytes, &found);
    if (found < SlotCount) {
        Log::Warning("Zenthor: Region file " + path + " holds fewer than " + std::to_string(SlotCount) +
                     " chunk slots; the missing slots are read as empty.");
    } else if (found > SlotCount) {
        const std::optional<std::string> copy = Storage::KeepDamagedCopy(path);
        Log::Warning("Zenthor: Region file " + path + " holds " + std::to_string(found) + " chunk slots, more than the " +
                     std::to_string(SlotCount) + " of a region; the slots past them are dropped at the next save" +
                     (copy ? " and kept in " + *copy : std::string()) + ".");
    }
    return slots;
}

std::string RegionFile::EmptyFile() { return Encode(std::vector<std::u16string>(SlotCount)); }

}  // namespace Cubrix
