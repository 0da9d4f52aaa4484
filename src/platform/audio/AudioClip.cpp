/*
 * Turns a sound file or raw samples into a shared clip. Both loaders run the same path: read the
 * whole file, hand its bytes to the given decoder, then pass the result to FromSamples, which
 * checks the format before a clip is made. Failure at any step is logged and gives null.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <optional>

#include "platform/audio/OggDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

namespace {

using Decoder = std::optional<PcmSound> (*)(std::span<const uint8_t>, std::string&);

std::shared_ptr<AudioClip> LoadWith(const std::string& path, Decoder decode) {
    const std::optional<std::string> bytes = AssetFolder::ReadFile(path);
    if (!bytes) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    std::string error;
    std::optional<PcmSound> sound = decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, error);
    if (!sound) {
        Log::Error("Audio clip " + path + " could not be read: " + error);
        return nullptr;
    }
    // The clip is named after the file without folder or extension: "sounds/hit.ogg" becomes
    // "hit".
    return AudioClip::FromSamples(std::filesystem::path(path).stem().string(), std::move(sound->samples),
                                  sound->channels, sound->frequency);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWAV(const std::string& path) { return LoadWith(path, DecodeWav); }

std::shared_ptr<AudioClip> AudioClip::LoadOGG(const std::string& path) { return LoadWith(path, DecodeOgg); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency) {
    // The channel test comes first, so the remainder never divides by zero. Five samples in stereo
    // leave a remainder of 1, half a frame, and are refused.
    bool valid = (channels == 1 || channels == 2) && frequency > 0 && !samples.empty() &&
                 samples.size() % static_cast<size_t>(channels) == 0;
    if (!valid) {
        Log::Error("Audio clip " + name + " has no whole sample frames or a bad format");
        return nullptr;
    }
    return std::make_shared<AudioClip>(Token(), std::move(name), PcmSound{channels, frequency, std::move(samples)});
}

}  // namespace Cubrix
