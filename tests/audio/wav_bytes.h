/*
 * Make joins a 44-byte header and the samples, appending every number through the Put helpers.
 * Tone supplies samples to pass in, and WriteFile stores the bytes for loaders that take a path.
 * The options change only the header: the samples are written as 16 bits whatever it says, which
 * lets tests build files whose header is refused.
 */
#pragma once
// Builds WAV files in memory for the audio tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Cubrix::TestWav {

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 becomes 34 12.
inline void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

// Copies exactly four characters without a terminator, so a shorter tag must be padded, as "fmt "
// is.
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

struct Options {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t frequency = 8000;
    uint16_t bits = 16;
};

// A RIFF/WAVE file of `samples` (interleaved) with the given header fields.
inline std::vector<uint8_t> Make(const std::vector<int16_t>& samples, Options o = {}) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    PutTag(out, "RIFF");
    // The RIFF size counts what follows it: "WAVE" (4), the format chunk's header and body (8 +
    // 16), the data chunk's header (8) and the samples. Four samples give 36 + 8 = 44.
    PutU32(out, 4 + 8 + 16 + 8 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, o.format);
    PutU16(out, o.channels);
    PutU32(out, o.frequency);
    // Bytes per second; the defaults give 8000 * 1 * 16 / 8 = 16000.
    PutU32(out, o.frequency * o.channels * o.bits / 8);
    PutU16(out, static_cast<uint16_t>(o.channels * o.bits / 8));
    PutU16(out, o.bits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

// `seconds` of a square wave at `frequency`, mono.
inline std::vector<int16_t> Tone(double seconds, uint32_t frequency = 8000) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * frequency));
    // The sign flips every 20 samples, so one wave takes 40 and sounds at 200 Hz at the default
    // rate.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 6000 : -6000;
    return samples;
}

inline std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace Cubrix::TestWav
