/*
 * Turns a chunk's voxels into run-length text and back. The encoder writes a run when the value
 * changes, and Finish flushes the last one. Decode reads both forms and replaces or cuts what does
 * not fit, so its runs end exactly at voxelCount.
 */
#include "world/ChunkTextCodec.h"

#include <algorithm>

namespace Cubrix {

ChunkTextEncoder::ChunkTextEncoder(int voxelCount) {
    // Worst case: every voxel its own run.
    m_text.reserve(std::min(voxelCount, 1024) * 3 + 1);
    m_text.push_back(ChunkTextCodec::Marker);
}

void ChunkTextEncoder::WriteRun() {
    // Values that a repair left reserved are saved as 0, so a text never holds a region separator.
    auto safe = [](uint16_t unit) { return static_cast<char16_t>(ChunkTextCodec::IsReserved(unit) ? 0 : unit); };
    m_text.push_back(static_cast<char16_t>(m_count));
    m_text.push_back(safe(m_data));
    m_text.push_back(safe(m_dir));
}

std::u16string ChunkTextEncoder::Finish() {
    if (m_count > 0) WriteRun();
    m_count = 0;
    // Moves the buffer out together with its marker, so an encoder serves for one text.
    return std::move(m_text);
}

ChunkTextCodec::Decoded ChunkTextCodec::Decode(std::u16string_view text, int voxelCount, int highestBlockId) {
    Decoded result;
    result.emptyUnmarked = text.size() == 2 && text[1] == 0;

    size_t position = 0;
    auto next = [&]() -> uint16_t { return position < text.size() ? text[position++] : PastEnd; };
    auto stored = [](uint16_t unit) -> uint16_t { return IsReserved(unit) ? 0 : unit; };

    const uint16_t standIn = StandInBlock(highestBlockId);
    const uint16_t first = next();
    const bool marked = first == Marker;
    bool firstRun = true;
    int i = 0;
    while (i < voxelCount) {
        VoxelRun run;
        run.start = i;
        // In the unmarked form the unit read to look for the marker is already the first count.
        run.count = marked || !firstRun ? next() : first;
        // A cut-off text reads past its end here; the corrupt-data report covers that.
        const bool idStored = position < text.size();
        run.data = next();
        if (marked) run.dir = next();
        firstRun = false;
        const bool unknown = run.data > highestBlockId;
        if (unknown) run.data = standIn;
        run.data = stored(run.data);
        run.dir = stored(run.dir);
        if (run.count == 0) continue;
        // Padding ends a short text here: 65000, 5, 2, 0 for 8 voxels gives a run of 5, then a
        // count of 65535 cut to 3 and marked corrupt.
        if (i + run.count > voxelCount) {
            run.count = voxelCount - i;
            result.corrupt = true;
        }
        if (unknown && idStored) result.unknownBlocks += run.count;
        i += run.count;
        result.runs.push_back(run);
    }
    return result;
}

}  // namespace Cubrix
