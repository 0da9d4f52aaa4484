#pragma once
// A sound asset held in memory: 16-bit samples, mono or stereo, at a sample rate.
// Clips are shared (std::shared_ptr); sources keep the clip they play alive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/PcmSound.h"

namespace Cubrix {

class AudioClip {
public:
    // Null, with the reason in the log, when the file is missing or not a supported sound.
    static std::shared_ptr<AudioClip> LoadWAV(const std::string& path);
    static std::shared_ptr<AudioClip> LoadOGG(const std::string& path);
    // Interleaved samples (left, right, left, ... for stereo). Null when the data does not make a sound.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                  int frequency);

    const std::string& name() const { return m_name; }
    int channels() const { return m_sound.channels; }
    int frequency() const { return m_sound.frequency; }
    // Sample frames per channel.
    size_t samplesPerChannel() const { return m_sound.samples.size() / m_sound.channels; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(samplesPerChannel()) / m_sound.frequency; }
    const std::vector<int16_t>& samples() const { return m_sound.samples; }

private:
    // Only the factories make clips, so every clip has whole frames of one or two channels.
    struct Token {
        explicit Token() = default;
    };

public:
    AudioClip(Token, std::string name, PcmSound sound) : m_name(std::move(name)), m_sound(std::move(sound)) {}

private:
    std::string m_name;
    PcmSound m_sound;
};

}  // namespace Cubrix
