/*
 * Steps a headless game in frames of fixed length and compares the state of each source with
 * positions worked out by hand. The sources are driven through their own methods, while the
 * headless backend shows what would be heard: the playing voices with their gain and position, and
 * the listener. Most calls on a source come before Frames(), which moves the sound on, so a
 * position is the number of frames since the start times 0.125 s, adjusted for pitch, loops and
 * pauses.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioBackendHeadless.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"

namespace Cubrix {
namespace {

// Frames of 1/8 s keep every position exact in binary.
constexpr float kFrame = 0.125f;

// Every sample is 100, as these tests look at lengths and gains and not at the waveform. At 8000
// Hz a clip of 0.25 s has 2000 samples and lasts two frames.
std::shared_ptr<AudioClip> ClipOf(double seconds) {
    return AudioClip::FromSamples("clip", std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 100), 1, 8000);
}

// Gives each test its own runner. It is declared last but exists before any test body runs, so the
// helpers can use it.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& NewSource(double clipSeconds = 1.0) {
        GameObject& object = GameObject::Create("Sound");
        AudioSource& source = object.AddComponent<AudioSource>();
        // Turned off so that a source is silent until a test calls Play() or sets the flag itself.
        source.playOnAwake = false;
        source.clip = ClipOf(clipSeconds);
        return source;
    }
    void Frames(int count) { runner.RunFrames(count, kFrame); }
    // Dereferences the headless backend without a check, so it relies on the runner's audio having
    // one.
    AudioBackendHeadless& output() { return *runner.audio().headless(); }

    HeadlessRunner runner;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthAndThenEnds) {
    AudioSource& source = NewSource(1.0);
    source.Play();
    // Seven frames of 0.125 s give 0.875 s. The eighth reaches the clip's 1.0 s, which ends the
    // sound and puts the time back to 0.
    Frames(7);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.875f);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsInTheFrameTheSourceAppears) {
    GameObject& templ = GameObject::CreateTemplate("PlaceSound");
    AudioSource& original = templ.AddComponent<AudioSource>();
    // playOnAwake is left at its default here, so the copy starting below also shows that the
    // default is on.
    original.clip = ClipOf(1.0);

    GameObject& copy = Instantiate(templ);
    AudioSource& added = NewSource();
    added.playOnAwake = true;  // set after adding, as content does
    AudioSource& turnedOff = NewSource();
    Frames(1);
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(copy.GetComponent<AudioSource>()->time(), 0.0f);  // started at this frame's audio step
    EXPECT_TRUE(added.isPlaying());
    EXPECT_FALSE(turnedOff.isPlaying());
    // The template holds the same component and clip as its copy, but must stay silent itself.
    EXPECT_FALSE(original.isPlaying());
}

TEST_F(AudioSourceTest, LoopingWrapsAround) {
    AudioSource& source = NewSource(1.0);
    source.loop = true;
    source.Play();
    // Ten frames are 1.25 s, one whole pass of the 1 s clip and 0.25 s of the next.
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.loop = false;  // the current pass is the last
    // From 0.25 s, five frames lead to 0.875 s and the sixth to the end at 1.0 s, where the sound
    // now stops instead of wrapping.
    Frames(5);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongTheClipLasts) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // A clip of eight frames lasts 8 / pitch frames: 16, 8 and 4. At a true pitch of 10 the first
    // frame would cover 1.25 s and end it; lasting three frames shows that the pitch is capped,
    // somewhere from 8/3 to just under 4.
    for (Case c : {Case{0.5f, 16}, Case{1.0f, 8}, Case{2.0f, 4}, Case{10.0f, 3}}) {
        AudioSource& source = NewSource(1.0);
        source.pitch = c.pitch;
        source.Play();
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, MutedSoundKeepsPlayingAndMovingOn) {
    AudioSource& source = NewSource(1.0);
    source.volume = 0.8f;
    source.loop = true;
    source.Play();
    Frames(2);
    source.mute = true;
    Frames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.625f);
    // A muted sound keeps its voice and only its gain drops to 0, so the position goes on: 2 + 3
    // frames are 0.625 s.
    ASSERT_EQ(output().playingVoices().size(), 1u);
    EXPECT_EQ(output().playingVoices()[0].gain, 0.0f);
    source.mute = false;
    Frames(1);
    EXPECT_FLOAT_EQ(output().playingVoices()[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
}

TEST_F(AudioSourceTest, DisabledLoopResumesFromASavedPosition) {
    AudioSource& source = NewSource(1.0);
    source.loop = true;
    source.Play();
    Frames(3);
    float saved = source.time();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Disabling stops the source, so the position is put back by hand, and the next Play() starts
    // from there.
    source.SetTime(saved);
    Frames(4);
    source.SetEnabled(true);
    source.Play();
    // Still 3 * 0.125 s: the four frames spent disabled did not count.
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    Frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST_F(AudioSourceTest, TimeCanBeSetWhilePlaying) {
    AudioSource& source = NewSource(1.0);
    source.Play();
    Frames(1);
    source.SetTime(0.75f);
    Frames(1);
    // 0.75 s as set, plus one frame of 0.125 s.
    EXPECT_FLOAT_EQ(source.time(), 0.875f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
    AudioSource& source = NewSource(1.0);
    source.Play();
    Frames(2);
    source.Pause();
    Frames(4);
    // A paused source reports that it is not playing, so isPaused() is needed to tell it from a
    // stopped one.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.UnPause();
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
}

TEST_F(AudioSourceTest, OneShotPlaysOnTopAndEndsByItself) {
    AudioSource& source = NewSource(1.0);
    source.volume = 0.5f;
    source.loop = true;
    source.Play();
    source.PlayOneShot(ClipOf(0.25), 0.5f);
    Frames(1);
    ASSERT_EQ(output().playingVoices().size(), 2u);
    // The one-shot's gain is the source volume times its own scale, 0.5 * 0.5 = 0.25, and the loop
    // adds 0.5. Summing the two avoids relying on the order of the voices.
    float gains = output().playingVoices()[0].gain + output().playingVoices()[1].gain;
    EXPECT_FLOAT_EQ(gains, 0.75f);
    Frames(1);
    EXPECT_EQ(output().playingVoices().size(), 1u);
    EXPECT_EQ(output().voiceCount(), 1u);  // the finished one-shot's voice is given back
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    // A source whose own clip was not started still counts as playing while its one-shot sounds.
    AudioSource& shotOnly = NewSource();
    shotOnly.PlayOneShot(ClipOf(0.25));
    EXPECT_TRUE(shotOnly.isPlaying());
    Frames(2);
    EXPECT_FALSE(shotOnly.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatedOrDestroyedObjectsFallSilent) {
    AudioSource& hidden = NewSource(1.0);
    AudioSource& destroyed = NewSource(1.0);
    hidden.loop = destroyed.loop = true;
    hidden.Play();
    destroyed.Play();
    // Gives this source a second voice, so destroying it has to release both.
    destroyed.PlayOneShot(ClipOf(1.0));
    Frames(1);
    hidden.gameObject().SetActive(false);
    // Checked before the next frame: deactivating takes effect at once.
    EXPECT_FALSE(hidden.isPlaying());
    Destroy(&destroyed.gameObject());
    Frames(1);
    EXPECT_TRUE(output().playingVoices().empty());
    EXPECT_EQ(output().voiceCount(), 1u);  // only the hidden source's own voice is left
}

TEST_F(AudioSourceTest, PausedAppHoldsEverySound) {
    AudioSource& source = NewSource(1.0);
    source.Play();
    Frames(2);
    runner.runtime().SendApplicationPause(true);
    // Twenty frames are 2.5 s, longer than the clip, so a sound that went on would have ended.
    // Unlike after Pause(), isPlaying() stays true.
    Frames(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    runner.runtime().SendApplicationPause(false);
    Frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
}

TEST_F(AudioSourceTest, SpatialSoundFollowsItsObjectAndTheListenerFollowsTheCamera) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.AddComponent<AudioListener>();
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetEulerAngles({0, 90, 0});
    AudioSource& source = NewSource(1.0);
    source.spatialBlend = 1.0f;
    source.Play();
    // Moved after Play(), so the voice has to take the position during the frame and not at the
    // start.
    source.transform().SetPosition({5, 0, 0});
    Frames(1);
    ASSERT_EQ(output().playingVoices().size(), 1u);
    EXPECT_EQ(output().playingVoices()[0].position, glm::vec3(5, 0, 0));
    EXPECT_EQ(output().playingVoices()[0].spatialBlend, 1.0f);
    EXPECT_EQ(output().listenerPosition(), glm::vec3(1, 2, 3));
    // A turn of 90 degrees about y points the forward axis along +x; the tolerance covers rounding
    // in the rotation.
    EXPECT_NEAR(output().listenerForward().x, 1.0f, 1e-5f);

    // Has the same name as the first object and no AudioListener, so its tag and Camera are what
    // make the listener move here.
    GameObject& eyes = GameObject::Create("Main Camera");
    eyes.SetTag("MainCamera");
    eyes.AddComponent<Camera>();
    eyes.transform().SetPosition({0, 9, 0});
    Frames(1);
    EXPECT_EQ(output().listenerPosition(), glm::vec3(0, 9, 0));  // the main camera wins
}

}  // namespace
}  // namespace Cubrix
