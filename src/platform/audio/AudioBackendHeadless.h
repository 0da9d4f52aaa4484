#pragma once
// Sound output without a sound card: voices advance by the real seconds of each frame times their
// pitch, end at the clip's length or wrap when looping, so tests can read exact states and positions.

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Cubrix {

class AudioBackendHeadless : public AudioBackend {
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double offset) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    VoiceState State(VoiceId voice) override;
    double Offset(VoiceId voice) override;
    void SetOffset(VoiceId voice, double seconds) override;
    void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override;
    void SetDevicePaused(bool paused) override { m_paused = paused; }
    void Advance(double realSeconds) override;

    // The settings of every voice that is sounding, for tests.
    std::vector<VoiceSettings> playingVoices() const;
    glm::vec3 listenerPosition() const { return m_listenerPosition; }
    glm::vec3 listenerForward() const { return m_listenerForward; }
    size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        VoiceSettings settings;
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        double offset = 0.0;
    };
    Voice* Find(VoiceId voice);

    std::unordered_map<VoiceId, Voice> m_voices;
    VoiceId m_nextId = 1;
    bool m_paused = false;
    glm::vec3 m_listenerPosition{0.0f};
    glm::vec3 m_listenerForward{0.0f, 0.0f, 1.0f};
};

}  // namespace Cubrix
