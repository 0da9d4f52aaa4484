/*
 * Plays a short WAV through the device output and steps the game until the source has moved on and
 * then ended. The sound follows the clock and not the frame count, so the test sleeps between
 * steps.
 */
#include "platform/audio/AudioBackendOpenAL.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "audio/wav_bytes.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioSource.h"

namespace Cubrix {
namespace {

// The real output on OpenAL's null driver, which mixes in real time without a sound card.
TEST(AudioBackendOpenAL, PlaysALoadedWavToTheEnd) {
    // Has to come before the AudioSystem is made, since OpenAL Soft reads this variable when it
    // starts up.
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string path = TestWav::WriteFile("cubrix_openal_beep.wav", TestWav::Make(TestWav::Tone(0.1)));
    HeadlessRunner runner;
    AudioSystem device(AudioOutput::Device);
    ASSERT_EQ(device.output(), AudioOutput::Device);

    GameObject& object = GameObject::Create("Beep");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClip::LoadWAV(path);
    ASSERT_TRUE(source.clip);
    runner.Step();
    EXPECT_TRUE(source.isPlaying());

    bool moved = false;
    bool ended = false;
    // Allows 300 waits of 10 ms, about 3 s for a tone of 0.1 s, so a slow machine still passes.
    for (int i = 0; i < 300 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runner.Step();
        moved = moved || source.time() > 0.0f;
        ended = !source.isPlaying();
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(ended);
    // The position is back at 0 after the end, which is why movement is noted inside the loop.
    EXPECT_EQ(source.time(), 0.0f);
}

}  // namespace
}  // namespace Cubrix
