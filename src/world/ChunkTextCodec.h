#pragma once
// The run-length text of a chunk's voxels. A text is a sequence of 16-bit units in which 0 is
// common, so it always travels as a length-aware std::u16string.
//
// Marked form:   65000, then (count, data, dir) per run.
// Unmarked form: (count, data) per run, rotation 0; the first unit is the first count.
// Runs cover the voxels in raw order and are maximal; counts stay below D800 for chunk sides <= 38.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

struct VoxelRun {
    int start = 0;  // raw index of the run's first voxel
    int count = 0;
    uint16_t data = 0;
    uint16_t dir = 0;
};

// Builds the marked text while the voxels are fed in raw order.
class ChunkTextEncoder {
public:
    explicit ChunkTextEncoder(int voxelCount);

    void Add(uint16_t data, uint16_t dir) {
        if (data == m_data && dir == m_dir) {
            ++m_count;
            return;
        }
        if (m_count > 0) WriteRun();
        m_count = 1;
        m_data = data;
        m_dir = dir;
    }
    std::u16string Finish();

private:
    void WriteRun();

    std::u16string m_text;
    int m_count = 0;
    uint16_t m_data = 0;
    uint16_t m_dir = 0;
};

class ChunkTextCodec {
public:
    static constexpr char16_t Marker = 65000;
    // What a read past the end of a text yields.
    static constexpr uint16_t PastEnd = 65535;
    // Block written in place of an id the registry does not have.
    static constexpr uint16_t UnknownBlock = 25;
    // What an unknown id reads as: block 25, or air in a registry too small to have it.
    static uint16_t StandInBlock(int highestBlockId) { return UnknownBlock <= highestBlockId ? UnknownBlock : 0; }

    struct Decoded {
        std::vector<VoxelRun> runs;  // in raw order; the last may have been cut at the chunk's end
        bool emptyUnmarked = false;  // the two-unit all-air text of the unmarked form
        bool corrupt = false;        // a run reached past the chunk's last voxel
        int unknownBlocks = 0;       // voxels whose stored id the registry does not have
    };

    // Decodes any text: a short one is read as if padded with 65535. Ids above `highestBlockId` become
    // block 25, or air in a registry without it; a value that may not appear in a text (FFFF,
    // D800-DFFF) becomes 0.
    static Decoded Decode(std::u16string_view text, int voxelCount, int highestBlockId);

    // A unit that can never be part of a chunk text: the region separator or a surrogate.
    static bool IsReserved(uint16_t unit) { return unit == 0xFFFF || (unit >= 0xD800 && unit <= 0xDFFF); }
};

}  // namespace Cubrix
