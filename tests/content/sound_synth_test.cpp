/*
 * Checks the generated sounds as raw 16-bit samples, then the bytes of an encoded WAV file. The
 * first test measures length, loudness and ending of each sound; the second encodes four samples
 * and reads the header fields back at their fixed offsets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "assetgen/SoundSynth.h"

namespace Cubrix {
namespace {

TEST(SoundSynth, EverySoundIsAudibleAndUnclipped) {
    const auto sounds = SoundSynth::All();
    std::set<std::string> names;
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        // insert reports false for a name already in the set, so duplicates fail.
        EXPECT_TRUE(names.insert(sound.name).second);
        // More than a fiftieth of a second: at 22050 samples per second, over 441 samples.
        ASSERT_GT(sound.samples.size(), static_cast<size_t>(SoundSynth::SampleRate / 50));
        int peak = 0;
        double energy = 0;
        for (int16_t s : sound.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 8000);
        // A peak at full scale would suggest clipping.
        EXPECT_LT(peak, 32767);
        // Mean of the squared samples; 1e5 matches an effective level of about 316, so one loud
        // peak in near silence is not enough.
        EXPECT_GT(energy / static_cast<double>(sound.samples.size()), 1e5);
        EXPECT_LT(std::abs(sound.samples.back()), 500) << "ends without a click";
    }
    for (const char* needed : {"click", "coin", "block_place", "block_break", "footstep_1", "jump", "water_splash", "swim",
                               "dynamite_fuse", "explosion", "cow", "pig", "sheep", "parrot", "seagull", "clownfish", "bluetang"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

TEST(SoundSynth, WavHeaderDescribes16BitMonoPcm) {
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767};
    const std::vector<uint8_t> wav = SoundSynth::EncodeWav(samples, 22050);
    // A 44-byte header plus four samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 8u);
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &wav[at], 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &wav[at], 2); return v; };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 1);      // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: 22050 samples of two bytes on one channel.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    // Samples begin at byte 44, so the second one, 1000, is at 46.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 1000);
}

}  // namespace
}  // namespace Cubrix
