// Feeds arbitrary bytes to the Ogg Vorbis decoder: it must reject or decode, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto sound = Cubrix::DecodeOgg(std::span<const uint8_t>(data, size), error);
    if (sound) {
        if ((sound->channels != 1 && sound->channels != 2) || sound->samples.size() % sound->channels != 0) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
