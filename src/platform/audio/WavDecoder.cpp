/*
 * Reads a RIFF/WAVE file held in memory into 16-bit samples. DecodeWav checks the 12-byte header
 * and walks the chunks: the format chunk goes through ReadFormat, the data chunk ends the walk,
 * and others are skipped. The format must come before the data because it sets the frame size.
 * Failures return nullopt with the reason in error.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace Cubrix {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxFrequency = 384000;

// Put together byte by byte, so host byte order and alignment do not matter: 0x44 0xAC gives
// 0xAC44, or 44100.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a high byte shifted by 24 could run
    // into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so the caller must have that many, and the format tag needs its
// trailing space.
bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t bitsPerSample = 0;
};

std::optional<Format> ReadFormat(std::span<const uint8_t> body, std::string& error) {
    // The fixed fields read below end at byte 16, so this check keeps them within the body.
    if (body.size() < 16) {
        error = "format chunk is too short";
        return std::nullopt;
    }
    uint16_t tag = ReadU16(&body[0]);
    // Bytes 8 to 13 are skipped; DecodeWav works out the frame size from the channel count
    // instead.
    Format format{ReadU16(&body[2]), ReadU32(&body[4]), ReadU16(&body[14])};
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (body.size() < 26) {
            error = "extensible format chunk is too short";
            return std::nullopt;
        }
        tag = ReadU16(&body[24]);
    }
    if (tag != kFormatPcm) {
        error = "only PCM data is supported";
        return std::nullopt;
    }
    if (format.bitsPerSample != 16) {
        error = "only 16-bit samples are supported";
        return std::nullopt;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = "only mono or stereo is supported";
        return std::nullopt;
    }
    // The upper bound also ensures that the later cast to int keeps the value.
    if (format.frequency == 0 || format.frequency > kMaxFrequency) {
        error = "sample rate is out of range";
        return std::nullopt;
    }
    return format;
}

}  // namespace

std::optional<PcmSound> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !IsTag(&bytes[0], "RIFF") || !IsTag(&bytes[8], "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t offset = 12;
    while (bytes.size() - offset >= 8) {
        const uint8_t* header = &bytes[offset];
        size_t size = ReadU32(header + 4);
        size_t available = bytes.size() - offset - 8;
        bool isData = IsTag(header, "data");
        // Recorders that stream leave the data size unset or too large; take what is there.
        if (size > available) {
            if (!isData) {
                error = "chunk runs past the end of the file";
                return std::nullopt;
            }
            // Cut to what remains, so that subspan stays within the file.
            size = available;
        }
        std::span<const uint8_t> body = bytes.subspan(offset + 8, size);
        if (IsTag(header, "fmt ")) {
            format = ReadFormat(body, error);
            if (!format) return std::nullopt;
        } else if (isData) {
            if (!format) {
                error = "data chunk comes before the format chunk";
                return std::nullopt;
            }
            size_t frameBytes = static_cast<size_t>(format->channels) * 2;
            // The division drops a partial frame: 10 bytes of stereo, at 4 bytes a frame, give 2
            // frames and so 4 samples.
            size_t frames = body.size() / frameBytes;
            if (frames == 0) {
                error = "no samples";
                return std::nullopt;
            }
            PcmSound sound;
            sound.channels = format->channels;
            sound.frequency = static_cast<int>(format->frequency);
            sound.samples.resize(frames * format->channels);
            for (size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = static_cast<int16_t>(ReadU16(&body[i * 2]));
            return sound;
        }
        // Chunks are padded to an even size.
        offset += 8 + size + (size & 1);
        // An odd last chunk without its pad byte puts offset one past the end. The unsigned
        // subtraction in the loop condition would then wrap to a huge number and let the loop read
        // outside the data.
        if (offset > bytes.size()) break;
    }
    error = format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace Cubrix
