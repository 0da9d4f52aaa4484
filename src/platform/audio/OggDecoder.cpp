#include "platform/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>

// The implementation lives in Debian's libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Cubrix {

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "no Ogg Vorbis data";
        return std::nullopt;
    }
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &decoded);
    if (frames <= 0 || !decoded) {
        std::free(decoded);
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        std::free(decoded);
        error = "only mono or stereo is supported";
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = channels;
    sound.frequency = frequency;
    sound.samples.assign(decoded, decoded + static_cast<size_t>(frames) * channels);
    std::free(decoded);
    return sound;
}

}  // namespace Cubrix
