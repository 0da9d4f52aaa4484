// "CharacterData.pix" and "Check.pt" are read from the world folder: any text gives at most the
// records it announces, each with a finite position, and what is written back reads again as the
// same records, byte for byte.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/PositionRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::PositionRecordCodec;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto records = PositionRecordCodec::Decode(text, "fuzz");
    if (records.size() > size) std::abort();
    for (auto& record : records) {
        for (int axis = 0; axis < 3; ++axis)
            if (!std::isfinite(record.position[axis])) std::abort();
        // Half of a surrogate pair has no text form of its own and comes back as U+FFFD.
        if (record.unit >= 0xD800 && record.unit <= 0xDFFF) record.unit = 0xFFFD;
    }
    const std::string written = PositionRecordCodec::Encode(records);
    if (PositionRecordCodec::Decode(written, "fuzz") != records) std::abort();
    if (PositionRecordCodec::Encode(PositionRecordCodec::Decode(written, "fuzz")) != written) std::abort();
    return 0;
}
