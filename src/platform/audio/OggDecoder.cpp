#include "platform/audio/OggDecoder.h"

#include <climits>
#include <vector>

// The implementation lives in Debian's libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Cubrix {

namespace {
// stb_vorbis allocates its whole state from this arena: a crafted stream cannot ask for an absurd
// amount, and its error paths (which forget some frees) cannot leak.
constexpr int ArenaBytes = 4 << 20;
// Ten minutes of 48 kHz stereo: far beyond any clip of the game.
constexpr size_t LargestSampleCount = size_t{48000} * 2 * 600;
}  // namespace

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "no Ogg Vorbis data";
        return std::nullopt;
    }
    std::vector<char> arena(ArenaBytes);
    const stb_vorbis_alloc alloc{arena.data(), ArenaBytes};
    int openError = 0;
    stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, &alloc);
    if (!stream) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    if (info.channels != 1 && info.channels != 2) {
        stb_vorbis_close(stream);
        error = "only mono or stereo is supported";
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = info.channels;
    sound.frequency = static_cast<int>(info.sample_rate);
    short block[4096];
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(stream, info.channels, block, 4096);
        if (frames <= 0) break;
        sound.samples.insert(sound.samples.end(), block, block + static_cast<size_t>(frames) * info.channels);
        if (sound.samples.size() > LargestSampleCount) {
            stb_vorbis_close(stream);
            error = "the stream is too long";
            return std::nullopt;
        }
    }
    stb_vorbis_close(stream);
    if (sound.samples.empty() || sound.frequency <= 0) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    return sound;
}

}  // namespace Cubrix
