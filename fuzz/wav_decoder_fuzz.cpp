// Feeds arbitrary bytes to the WAV decoder: it must reject or decode, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto sound = Cubrix::DecodeWav(std::span<const uint8_t>(data, size), error);
    if (sound) {
        bool sane = (sound->channels == 1 || sound->channels == 2) && sound->frequency > 0 &&
                    !sound->samples.empty() && sound->samples.size() % sound->channels == 0 &&
                    sound->samples.size() * 2 <= size;
        if (!sane) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
