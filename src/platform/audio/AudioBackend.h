#pragma once
// What the audio system needs from a sound output: voices that play clips, and a listener.
// One implementation talks to OpenAL Soft; the headless one keeps exact state from the clock.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"

namespace Cubrix {

using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// Everything about a voice that may change while it plays. Positions are in game space.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // 0 plays flat (2D); 1 places the sound at `position` (3D); between pulls it toward the listener.
    float spatialBlend = 0.0f;
    glm::vec3 position{0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    // Starts `clip` at `offset` seconds into it; the voice keeps the clip alive while it holds it.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double offset) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual VoiceState State(VoiceId voice) = 0;
    // Seconds into the clip; 0 once stopped.
    virtual double Offset(VoiceId voice) = 0;
    virtual void SetOffset(VoiceId voice, double seconds) = 0;

    virtual void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;
    // Holds every voice where it is (the app went to the background) without changing their states.
    virtual void SetDevicePaused(bool paused) = 0;
    // Real seconds since the last call; the headless output moves its voices on by it.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace Cubrix
