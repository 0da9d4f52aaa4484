/*
 * Checks how clips are made from WAV files, Ogg Vorbis files and raw samples, and how each way
 * fails. The loaders give an empty pointer and log an error, while DecodeOgg, called directly,
 * reports through its error argument. LogCapture collects the messages, so it is created before
 * the calls it watches.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "audio/wav_bytes.h"
#include "platform/audio/OggDecoder.h"
#include "platform/core/Log.h"

namespace Cubrix {
namespace {

TEST(AudioClip, LoadsWavWithItsLength) {
    std::string path = TestWav::WriteFile("cubrix_clip_step.wav",
                                          TestWav::Make(TestWav::Tone(0.5), {.channels = 1, .frequency = 8000}));
    auto clip = AudioClip::LoadWAV(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "cubrix_clip_step");
    EXPECT_EQ(clip->channels(), 1);
    // 0.5 s at 8000 samples a second is 4000 samples, and 4000 / 8000 gives exactly 0.5 again.
    EXPECT_EQ(clip->samplesPerChannel(), 4000u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST(AudioClip, LoadsOggVorbis) {
    struct Case {
        const char* file;
        int channels;
        double seconds;
    };
    for (Case c : {Case{"tone_mono.ogg", 1, 0.5}, Case{"tone_stereo.ogg", 2, 0.25}}) {
        // CUBRIX_TEST_DATA has to be a string literal, as it is joined to "/audio/" by the
        // compiler.
        auto clip = AudioClip::LoadOGG(std::string(CUBRIX_TEST_DATA "/audio/") + c.file);
        ASSERT_TRUE(clip) << c.file;
        EXPECT_EQ(clip->channels(), c.channels) << c.file;
        EXPECT_EQ(clip->frequency(), 22050) << c.file;
        // The tolerance of 1 ms is about 22 samples at 22050 Hz.
        EXPECT_NEAR(clip->length(), c.seconds, 0.001) << c.file;
    }
}

TEST(AudioClip, CutOggStreamsGiveWhatTheyHoldOrAnError) {
    std::ifstream in(std::string(CUBRIX_TEST_DATA "/audio/tone_stereo.ogg"), std::ios::binary);
    const std::vector<uint8_t> whole{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto full = DecodeOgg(whole, error);
    ASSERT_TRUE(full) << error;
    // The cuts run from an empty stream to one that lacks only its last byte.
    for (size_t length : {size_t{0}, size_t{27}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        error.clear();
        const auto part = DecodeOgg(std::span(whole).first(length), error);
        // Either outcome is accepted for a cut stream, but a refusal must come with a text.
        if (!part) {
            EXPECT_FALSE(error.empty()) << length;
            continue;
        }
        EXPECT_EQ(part->channels, 2) << length;
        // An even number of samples means that no stereo frame was split by the cut.
        EXPECT_EQ(part->samples.size() % 2, 0u) << length;
        EXPECT_LE(part->samples.size(), full->samples.size()) << length;
    }
}

TEST(AudioClip, FailedLoadsAreLoggedAndGiveNoClip) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadWAV("/nonexistent/step.wav"));
    EXPECT_TRUE(log.Contains("Audio clip not found: /nonexistent/step.wav"));

    std::string notOgg = TestWav::WriteFile("cubrix_not_ogg.ogg", TestWav::Make({1, 2, 3}));
    EXPECT_FALSE(AudioClip::LoadOGG(notOgg));
    // The reverse mix-up: Ogg data given to the WAV loader.
    EXPECT_FALSE(AudioClip::LoadWAV(std::string(CUBRIX_TEST_DATA "/audio/tone_mono.ogg")));
    // One error for each of the three failed loads, so a loader that logged twice would also fail
    // here.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(AudioClip, FromSamplesNeedsWholeFrames) {
    // Four samples in two channels are two frames, which last 0.5 s at 4 frames a second.
    auto stereo = AudioClip::FromSamples("beep", {1, 2, 3, 4}, 2, 4);
    ASSERT_TRUE(stereo);
    EXPECT_DOUBLE_EQ(stereo->length(), 0.5);
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromSamples("odd", {1, 2, 3}, 2, 4));
    EXPECT_FALSE(AudioClip::FromSamples("empty", {}, 1, 4));
    EXPECT_FALSE(AudioClip::FromSamples("rate", {1}, 1, 0));
    // Three samples fill one whole frame of three channels, so it is the channel count that is
    // refused here.
    EXPECT_FALSE(AudioClip::FromSamples("surround", {1, 2, 3}, 3, 4));
}

}  // namespace
}  // namespace Cubrix
