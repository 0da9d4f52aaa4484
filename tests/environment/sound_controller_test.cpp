// The sound component on the headless audio output: the global switch, loops kept across a mute,
// one-shot templates that remove themselves, delays and random picks.
#include "environment/SoundController.h"

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/Global.h"

namespace Cubrix {
namespace {

// Frames of 1/8 s keep every play position exact in binary.
constexpr float kFrame = 0.125f;

// The sample count is the length times 8000, so a 0.5 s clip holds 4000 samples and lasts four
// frames of kFrame.
std::shared_ptr<AudioClip> ClipOf(double seconds) {
    return AudioClip::FromSamples("clip", std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 100), 1, 8000);
}

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() { Global::bAudioOn = true; }
    // This body runs before the members are destroyed, so the switch goes back and the prefs are
    // reread while the folder and the runner still exist.
    ~SoundControllerTest() override {
        Global::bAudioOn = false;
        PlayerPrefs::Reload();
    }

    // A template as content makes one; the copy wakes with its fields set.
    GameObject& Spawn(std::function<void(SoundController&)> configure, double clipSeconds = 1.0) {
        GameObject& templ = GameObject::CreateTemplate("Sound");
        // The source must not start by itself, or a test could not tell its play from one the
        // controller began.
        templ.AddComponent<AudioSource>().playOnAwake = false;
        SoundController& sound = templ.AddComponent<SoundController>();
        sound.clips = {ClipOf(clipSeconds)};
        // A null `configure` leaves the defaults; calling an empty std::function would throw.
        if (configure) configure(sound);
        return Instantiate(templ);
    }
    // Only addresses are compared and `object` is never dereferenced, so a test may ask about an
    // object that is already destroyed.
    static bool Alive(GameObject* object) {
        for (GameObject* live : Runtime::Current().LiveObjects())
            if (live == object) return true;
        return false;
    }
    void Frames(int count) { runner.RunFrames(count, kFrame); }

    // Declared before the runner, so the folder is there first and goes last.
    Testing::TempFolder folder;
    HeadlessRunner runner;
};

TEST_F(SoundControllerTest, AMissingSoundKeyIsStoredAsOn) {
    ASSERT_FALSE(PlayerPrefs::HasKey("AudioOn"));
    Spawn(nullptr);
    // No frame has run, so the key was stored while the copy was being made.
    EXPECT_EQ(PlayerPrefs::GetInt("AudioOn"), 1);
}

TEST_F(SoundControllerTest, TurningSoundOffMutesOnTheNextFrameAndALoopResumesWhereItWasMuted) {
    SoundController& sound = *Spawn([](SoundController& s) { s.loop = true; }).GetComponent<SoundController>();
    AudioSource& source = *sound.m_audio;
    // Four frames are 0.5 s, half of the 1 s clip, so the loop is muted mid-clip and has not
    // wrapped.
    Frames(4);
    ASSERT_TRUE(source.isPlaying());
    const float mutedAt = source.time();
    ASSERT_GT(mutedAt, 0.0f);

    Global::bAudioOn = false;
    Frames(1);
    EXPECT_FALSE(source.enabled());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(sound.m_currentPlayTime, mutedAt + kFrame);  // the frame's audio step ran first
    Frames(3);

    Global::bAudioOn = true;
    Frames(2);  // enabled on the first, restarted by the play routine on the second
    ASSERT_TRUE(source.isPlaying());
    EXPECT_GE(source.time(), sound.m_currentPlayTime);
    // Two frames have run since the switch came back on, so the position may lead the stored time
    // by less than 0.25 s.
    EXPECT_LT(source.time(), sound.m_currentPlayTime + 2 * kFrame);
}

// The fixture turns on bAudioOn alone, so this shows that a Music source needs its own switch as
// well.
TEST_F(SoundControllerTest, MusicStaysSilentWhileTheMusicSwitchIsOff) {
    SoundController& sound =
        *Spawn([](SoundController& s) { s.m_soundType = SoundController::SoundType::Music; }).GetComponent<SoundController>();
    Frames(2);
    EXPECT_FALSE(sound.m_audio->enabled());
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundControllerTest, AOneShotWithDestroyOnEndGoesTheFrameAfterItsSoundEnds) {
    GameObject* object = &Spawn([](SoundController& s) { s.destroyOnEnd = true; }, 0.5);
    Frames(2);
    ASSERT_TRUE(object->GetComponent<SoundController>()->IsPlaying());
    int frames = 0;
    // The cap of 20 ends the loop with a failure instead of a hang if the object never goes.
    while (Alive(object) && frames < 20) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 5);  // 0.5 s of sound is four frames
    EXPECT_FALSE(Alive(object));
}

TEST_F(SoundControllerTest, AOneShotWithSoundOffGoesAtOnce) {
    // Switched off before the spawn, so the copy wakes muted; with sound on, its 1 s clip would
    // last eight frames.
    Global::bAudioOn = false;
    GameObject* object = &Spawn([](SoundController& s) { s.destroyOnEnd = true; });
    Frames(1);
    EXPECT_FALSE(Alive(object));
}

TEST_F(SoundControllerTest, ADestroyDelayCountsFromTheStartOfPlay) {
    GameObject* object = &Spawn(
        [](SoundController& s) {
            s.destroyOnEnd = true;
            s.destroyDelay = 0.5f;
        },
        4.0);
    // Five frames are 0.625 s and the next two make 0.875 s. The 4 s clip would last 32 frames, so
    // the object's end here comes from the delay and not from the end of the sound.
    Frames(5);
    EXPECT_TRUE(Alive(object));
    Frames(2);
    EXPECT_FALSE(Alive(object));
}

TEST_F(SoundControllerTest, ADelayedStartWaitsForTheDelay) {
    SoundController& sound = *Spawn([](SoundController& s) { s.delayOnCreate = 0.5f; }).GetComponent<SoundController>();
    // Exactly 0.5 s has passed here and the clip is still silent. At 0.75 s it must play, and its
    // 1 s length keeps it from having ended by then.
    Frames(4);
    EXPECT_FALSE(sound.IsPlaying());
    Frames(2);
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(SoundControllerTest, RandomVolumeAndPitchStayInTheirRangesAndAClipOutsideTheListPlaysNothing) {
    SoundController& sound = *Spawn([](SoundController& s) {
                                  s.playOnCreate = false;
                                  s.randomVolume = true;
                                  s.volume = {0.2f, 0.4f};
                                  s.randomPitch = true;
                                  s.pitch = {1.5f, 2.0f};
                              }).GetComponent<SoundController>();
    // Volume and pitch are read before any frame runs, so both were picked during the spawn.
    EXPECT_GE(sound.m_audio->volume, 0.2f);
    EXPECT_LE(sound.m_audio->volume, 0.4f);
    EXPECT_GE(sound.m_audio->pitch, 1.5f);
    EXPECT_LE(sound.m_audio->pitch, 2.0f);
    // The list holds one clip, so 0 is the only valid index.
    sound.PlaySound(3);
    Frames(2);
    EXPECT_FALSE(sound.IsPlaying());
    sound.PlaySound(0);
    // Even at the top pitch of 2.0 the 1 s clip lasts four frames, so it is still playing after
    // two.
    Frames(2);
    EXPECT_TRUE(sound.IsPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.bStartPlay);
    EXPECT_FALSE(sound.IsPlaying());
}

}  // namespace
}  // namespace Cubrix
