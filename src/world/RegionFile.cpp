/*
 * Maps chunk coordinates to a region and a slot, and turns a region's slots into file bytes and
 * back. Slot gives the position in the vector that Encode joins and Decode returns, so a change to
 * the numbering would make existing files yield the wrong chunks.
 */
#include "world/RegionFile.h"

#include "platform/text/Utf8.h"

namespace Cubrix {

int RegionFile::RegionCoordinate(int chunkCoordinate) {
    int quotient = chunkCoordinate / RegionSide;
    // Integer division cuts toward zero, so a negative coordinate with a remainder needs one less:
    // -1 / 10 is 0 and becomes -1, while -10 divides evenly and stays at -1.
    if (chunkCoordinate % RegionSide != 0 && chunkCoordinate < 0) --quotient;
    return quotient;
}

int RegionFile::Slot(int x, int y, int z) {
    // Negative coordinates fold as -c - 1, so -1 .. -10 map to 0 .. 9 like 0 .. 9 do.
    auto fold = [](int c) { return c >= 0 ? static_cast<int64_t>(c) : -static_cast<int64_t>(c) - 1; };
    // Summed in 64 bits because 100 * fold(z) can exceed an int. Chunk (12, 3, -1) folds to 12, 3,
    // 0 and gets slot 42.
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

std::vector<std::u16string> RegionFile::Decode(std::string_view bytes, bool* padded) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) bytes.remove_prefix(ByteOrderMark.size());
    const std::u16string text = Utf8::ToUtf16(bytes);

    std::vector<std::u16string> slots;
    slots.reserve(SlotCount);
    size_t begin = 0;
    for (;;) {
        size_t end = text.find(Separator, begin);
        if (end == std::u16string::npos) {
            slots.emplace_back(text, begin);
            break;
        }
        slots.emplace_back(text, begin, end - begin);
        begin = end + 1;
    }
    // Has to be taken before the resize, which hides the shortfall. Slots beyond 1000 are kept.
    if (padded) *padded = slots.size() < SlotCount;
    if (slots.size() < SlotCount) slots.resize(SlotCount);
    return slots;
}

std::string RegionFile::EmptyFile() { return Encode(std::vector<std::u16string>(SlotCount)); }

}  // namespace Cubrix
