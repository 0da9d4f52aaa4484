/*
 * Declares the output that plays voices on a real device. The constructor is private, so Open is
 * the way in; CreateVoice then hands out the id that the other voice calls take. A voice shares
 * ownership of its clip, while the buffer table only watches clips through weak pointers.
 */
#pragma once
// Sound output through OpenAL Soft: one AL source per voice, one AL buffer per clip in use.

#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Cubrix {

class AudioBackendOpenAL : public AudioBackend {
public:
    // Null, with the reason in the log, when no output device can be opened.
    static std::unique_ptr<AudioBackendOpenAL> Open();
    ~AudioBackendOpenAL() override;
    AudioBackendOpenAL(const AudioBackendOpenAL&) = delete;
    AudioBackendOpenAL& operator=(const AudioBackendOpenAL&) = delete;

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
    void SetDevicePaused(bool paused) override;
    void Advance(double realSeconds) override;

private:
    // Only declared here, so includers need no OpenAL headers. The destructor must be defined
    // where Device is complete, because m_device deletes it.
    struct Device;
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        // The map key is a bare address that a new clip may reuse; an expired weak pointer shows
        // that the entry belonged to an earlier one.
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    explicit AudioBackendOpenAL(std::unique_ptr<Device> device);
    Voice* Find(VoiceId voice);
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Release(Voice& voice);
    void DeleteUnusedBuffers();

    std::unique_ptr<Device> m_device;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::unordered_map<const AudioClip*, Buffer> m_buffers;
    // Starts at 1 because AudioSource takes id 0 to mean no voice.
    VoiceId m_nextId = 1;
    glm::vec3 m_listenerPosition{0.0f};
};

}  // namespace Cubrix
