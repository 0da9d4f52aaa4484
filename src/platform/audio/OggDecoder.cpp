/*
 * Decodes an Ogg Vorbis stream held in memory into one PcmSound. Callbacks let libvorbisfile read,
 * seek and tell within the caller's bytes. DecodeOgg opens the stream, checks its layout and then
 * collects blocks until the end, a damaged page or a new section. Once the stream is open, every
 * way out must call ov_clear to free the decoder's state.
 */
#include "platform/audio/OggDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace Cubrix {

namespace {

// libvorbisfile reads through callbacks; these serve it from the bytes in memory.
struct MemoryStream {
    // A view, not a copy, so the caller's bytes must stay alive while decoding runs.
    std::span<const uint8_t> bytes;
    size_t position = 0;
};

// Works like fread and delivers whole items only: with 10 bytes left and items of 4, it copies 8
// bytes and returns 2.
size_t ReadStream(void* target, size_t size, size_t count, void* source) {
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (stream.bytes.size() - stream.position) / size);
    std::memcpy(target, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

int SeekStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(source);
    const auto length = static_cast<ogg_int64_t>(stream.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(stream.position);
    if (whence == SEEK_END) base = length;
    // Compares the offset with the room on either side before adding, so the sum cannot overflow.
    // With length 100 and base 40, offsets from -40 to 60 pass.
    if (offset < -base || offset > length - base) return -1;
    stream.position = static_cast<size_t>(base + offset);
    return 0;
}

long TellStream(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }

}  // namespace

std::optional<PcmSound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no Ogg Vorbis data";
        return std::nullopt;
    }
    MemoryStream stream{bytes};
    OggVorbis_File file;
    // The null entry is the close callback: there is no file to close, and the bytes stay with the
    // caller.
    const ov_callbacks callbacks{ReadStream, SeekStream, nullptr, TellStream};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0) {
        ov_clear(&file);
        error = "only mono or stereo is supported";
        return std::nullopt;
    }
    PcmSound sound;
    sound.channels = info->channels;
    sound.frequency = static_cast<int>(info->rate);
    // A chained stream may change its layout part-way; only the first section's layout is kept.
    int firstSection = -1;
    char buffer[4096];
    for (;;) {
        int section = 0;
        const long read = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (read == 0) break;
        if (read < 0) break;  // a damaged page ends the clip where it is
        if (firstSection < 0) firstSection = section;
        if (section != firstSection) break;
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        // ov_read counts bytes, so a full buffer of 4096 holds 2048 samples.
        sound.samples.insert(sound.samples.end(), samples, samples + read / 2);
        // Checked after each block, so the vector passes the limit by at most one buffer before
        // decoding stops.
        if (sound.samples.size() > MaxOggSamples) {
            ov_clear(&file);
            error = "Ogg Vorbis stream too long";
            return std::nullopt;
        }
    }
    ov_clear(&file);
    sound.samples.resize(sound.samples.size() - sound.samples.size() % sound.channels);
    // Damage before the first decoded block ends the loop with nothing collected, which is
    // reported as an error rather than returned as an empty sound.
    if (sound.samples.empty()) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    return sound;
}

}  // namespace Cubrix
