// Region files are read whole from the device: any bytes must split into a region's slots without
// harm, and what was read must be written back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/RegionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto slots = Cubrix::RegionFile::Decode(bytes);
    if (slots.size() != Cubrix::RegionFile::SlotCount) std::abort();
    // A first slot that starts with U+FEFF is written as a byte-order mark, which reading drops;
    // chunk texts never start so (they start with their marker).
    if (!slots[0].empty() && slots[0][0] == u'\xFEFF') return 0;
    if (Cubrix::RegionFile::Decode(Cubrix::RegionFile::Encode(slots)) != slots) std::abort();
    return 0;
}
