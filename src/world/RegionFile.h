#pragma once
// A region file: the chunk texts of a block of 10 x 10 x 10 chunks, slot by slot, joined with the
// unit FFFF and stored as UTF-8. Region and slot numbers are pure integer math.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

class RegionFile {
public:
    static constexpr int RegionSide = 10;
    static constexpr int SlotCount = 1000;
    static constexpr char16_t Separator = 0xFFFF;

    // Region coordinate of a chunk coordinate: floor division (chunk -1 is in region -1).
    static int RegionCoordinate(int chunkCoordinate);
    // Slot of a chunk inside its region; each of the 1000 chunks of a region gets its own.
    static int Slot(int x, int y, int z);

    // The file text of a region: its slots joined with one separator between neighbours.
    static std::string Encode(const std::vector<std::u16string>& slots);
    // Any bytes, always 1000 slots: a leading byte-order mark is dropped, invalid UTF-8 reads as
    // U+FFFD, a file with fewer slots is padded with empty ones and one with more is cut after the
    // last slot a chunk can have. `slotsInFile` tells how many the file held.
    static std::vector<std::u16string> Decode(std::string_view bytes, size_t* slotsInFile = nullptr);
    // Decode, reporting a file at `path` that does not hold 1000 slots; the slots a cut drops are
    // kept in a damaged copy before the next write replaces the file.
    static std::vector<std::u16string> Read(std::string_view bytes, const std::string& path);
    // The content of a new region file: 1000 empty slots.
    static std::string EmptyFile();
};

}  // namespace Cubrix
