// "PlayerData.pix" is read from the world folder: any text either gives a pose or none, and a pose
// (with the hand that may follow it) written back must read again without a unit the text file
// cannot carry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/Utf8.h"
#include "player/PlayerDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Cubrix::PlayerDataFile;
    const auto pose = PlayerDataFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pose) return 0;
    const std::string written = PlayerDataFile::Encode(*pose);
    for (char16_t unit : Cubrix::Utf8::ToUtf16(written))
        if (unit >= 0xD800 && unit <= 0xDFFF) std::abort();
    if (!PlayerDataFile::Decode(written)) std::abort();
    const auto hand = PlayerDataFile::DecodeHand(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!hand) return 0;
    const std::string withHand = PlayerDataFile::Encode(*pose, *hand);
    for (char16_t unit : Cubrix::Utf8::ToUtf16(withHand))
        if (unit >= 0xD800 && unit <= 0xDFFF) std::abort();
    const auto handAgain = PlayerDataFile::DecodeHand(withHand);
    if (!handAgain || handAgain->flying != hand->flying) std::abort();
    return 0;
}
