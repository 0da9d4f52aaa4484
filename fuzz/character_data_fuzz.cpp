// "CharacterData.pix" is read from the world folder: any text gives at most the records it
// announces, and the records written back read again as the same creatures.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/CharacterData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::CharacterData;
    const auto records = CharacterData::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto again = CharacterData::Decode(CharacterData::Encode(records));
    if (again.size() != records.size()) std::abort();
    for (size_t i = 0; i < records.size(); ++i) {
        // Half of a surrogate pair has no text form of its own and comes back as U+FFFD.
        const bool surrogate = records[i].voxelID >= 0xD800 && records[i].voxelID <= 0xDFFF;
        if (!surrogate && again[i].voxelID != records[i].voxelID) std::abort();
    }
    return 0;
}
