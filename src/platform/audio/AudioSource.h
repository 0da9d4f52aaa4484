#pragma once
// Plays clips from a scene object. Settings are plain fields; the audio system applies them every
// frame, and a 3D source follows its object's position. A source stops when its object is
// deactivated or destroyed.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace Cubrix {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings, not the playback: a copy of a template starts silent.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // speed and tone; clamped to [kMinPitch, kMaxPitch]
    bool loop = false;
    bool mute = false;  // silent, but keeps playing and moving on
    bool playOnAwake = true;
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D at the object's position

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    // From the start position: 0, or what SetTime chose while nothing played. Restarts a playing clip.
    void Play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Called by the audio system.
    void StartIfPendingOnAwake();
    void ApplySettings();
    void ReapFinishedOneShots();
    void ForgetVoices();

private:
    AudioBackend* Backend() const;
    bool Attach();
    VoiceSettings Settings(float volumeScale) const;

    AudioSystem* m_system = nullptr;
    VoiceId m_voice = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> m_oneShots;
    double m_startOffset = 0.0;
    bool m_playOnAwakePending = false;
};

}  // namespace Cubrix
