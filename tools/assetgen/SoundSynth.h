#pragma once
// The game's sounds, synthesised: tones, noise and envelopes shaped into clicks, coins, block
// sounds, steps, water, the dynamite fuse and blast, and one call per creature. Deterministic,
// mono 16-bit at 22,050 Hz, written as WAV files by the asset generator.

#include <cstdint>
#include <string>
#include <vector>

namespace Cubrix {

class SoundSynth {
public:
    static constexpr int SampleRate = 22050;

    struct Sound {
        std::string name;  // file name without ".wav"
        std::vector<int16_t> samples;
    };

    static std::vector<Sound> All();
    // A RIFF/WAVE file of 16-bit PCM mono samples.
    static std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace Cubrix
