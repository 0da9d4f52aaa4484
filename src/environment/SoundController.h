#pragma once
// Wraps the audio source on its object: obeys the global sound switch, can pick a random clip,
// volume and pitch, start after a delay, keep a looping sound's place while muted, and destroy its
// object once the sound has ended. Interface sounds: clip 0 for a click or refusal, 1 for coins.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Cubrix {

class AudioClip;
class AudioSource;

class SoundController : public Component {
public:
    enum class SoundType : int32_t { Audio = 0, Music = 1 };

    SoundType m_soundType = SoundType::Audio;
    std::vector<std::shared_ptr<AudioClip>> clips;
    bool playOnCreate = true;
    bool loop = false;
    float delayOnCreate = 0.0f;
    bool randomVolume = false;
    glm::vec2 volume{1.0f, 1.0f};
    bool randomPitch = false;
    glm::vec2 pitch{1.0f, 1.0f};
    bool destroyOnEnd = false;
    float destroyDelay = 0.0f;
    bool bStartPlay = false;
    Ref<AudioSource> m_audio;
    float m_currentPlayTime = 0.0f;

    void Awake() override;
    void Update() override;

    void PlaySound();
    void PlaySound(int num);  // a number outside `clips` plays nothing
    void PlaySound(std::shared_ptr<AudioClip> clip);
    bool IsPlaying() const;
    void SetLoop(bool bLoop);
    void Stop();
    bool IsSoundEnabled() const;

private:
    Routine IE_Play();
    Routine IE_PlayOneShot(std::shared_ptr<AudioClip> clip);
    void RollVolumeAndPitch();
    void FollowSoundSwitch();

    bool m_playPending = false;  // a play routine waits for its frame; one at a time keeps the place
};

}  // namespace Cubrix
