// Chunk texts come from region files on the device: any unit sequence must decode without harm.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/ChunkTextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // First two bytes choose the chunk side (1 ... 38) and the registry size.
    const int side = 1 + data[0] % 38;
    const int highestBlockId = data[1] * 4;
    std::u16string text;
    for (size_t i = 2; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    const int voxelCount = side * side * side;
    const auto decoded = Cubrix::ChunkTextCodec::Decode(text, voxelCount, highestBlockId);
    int next = 0;
    for (const auto& run : decoded.runs) {
        if (run.start != next || run.count <= 0 || run.start + run.count > voxelCount) std::abort();
        if (Cubrix::ChunkTextCodec::IsReserved(run.data) || Cubrix::ChunkTextCodec::IsReserved(run.dir)) std::abort();
        if (run.data > highestBlockId) std::abort();  // never an id the registry lacks
        next = run.start + run.count;
    }
    if (next != voxelCount) std::abort();  // every voxel is set, repaired or not
    return 0;
}
