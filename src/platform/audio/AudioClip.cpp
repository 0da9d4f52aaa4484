/*
 * Turns sound files or raw samples into shared clips. Both file loaders go through LoadWith, which
 * reads the whole file, runs the given decoder and passes the result to FromSamples, where the
 * clip is built. A failure at any of these steps is logged and gives null, so callers must check
 * the result.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"

namespace Cubrix {

namespace {

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

using Decoder = std::optional<PcmSound> (*)(std::span<const uint8_t>, std::string&);

std::shared_ptr<AudioClip> LoadWith(const std::string& path, Decoder decode) {
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    std::string error;
    std::optional<PcmSound> sound = decode(*bytes, error);
    if (!sound) {
        Log::Error("Audio clip " + path + " could not be read: " + error);
        return nullptr;
    }
    // The clip is named after the file without its folder or last extension: sounds/door.wav
    // becomes door.
    return AudioClip::FromSamples(std::filesystem::path(path).stem().string(), std::move(sound->samples),
                                  sound->channels, sound->frequency);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWAV(const std::string& path) { return LoadWith(path, DecodeWav); }

std::shared_ptr<AudioClip> AudioClip::LoadOGG(const std::string& path) { return LoadWith(path, DecodeOgg); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency) {
    // The channel test comes first, so the modulo cannot divide by zero. Five stereo samples fail
    // because half a frame is left over; six make three frames.
    bool valid = (channels == 1 || channels == 2) && frequency > 0 && !samples.empty() &&
                 samples.size() % static_cast<size_t>(channels) == 0;
    if (!valid) {
        Log::Error("Audio clip " + name + " has no whole sample frames or a bad format");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Token(), std::move(name), PcmSound{channels, frequency, std::move(samples)});
}

}  // namespace Cubrix
