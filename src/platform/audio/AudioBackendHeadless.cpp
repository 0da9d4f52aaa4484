/*
 * Simulates voices with plain arithmetic instead of a device. Play puts a voice at an offset,
 * Advance moves the playing ones on, and the queries read back what is stored. A playing or paused
 * voice holds a clip and an offset below its length; Advance relies on this when it reads the clip
 * unchecked. Calls with an unknown voice id do nothing or report a stopped voice at 0.
 */
#include "platform/audio/AudioBackendHeadless.h"

#include <algorithm>
#include <cmath>

namespace Cubrix {

VoiceId AudioBackendHeadless::CreateVoice() {
    VoiceId id = m_nextId++;
    m_voices.emplace(id, Voice{});
    return id;
}

void AudioBackendHeadless::DestroyVoice(VoiceId voice) { m_voices.erase(voice); }

AudioBackendHeadless::Voice* AudioBackendHeadless::Find(VoiceId voice) {
    auto found = m_voices.find(voice);
    return found == m_voices.end() ? nullptr : &found->second;
}

std::vector<VoiceSettings> AudioBackendHeadless::playingVoices() const {
    std::vector<VoiceSettings> playing;
    for (const auto& [id, v] : m_voices)
        if (v.state == VoiceState::Playing) playing.push_back(v.settings);
    return playing;
}

void AudioBackendHeadless::Apply(VoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = Find(voice)) v->settings = settings;
}

void AudioBackendHeadless::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double offset) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    v->clip = std::move(clip);
    v->offset = std::clamp(offset, 0.0, v->clip->length());
    // Starting at or past the end, or with an empty clip, counts as finished at once, so Advance
    // never wraps over a length of zero.
    v->state = v->offset < v->clip->length() ? VoiceState::Playing : VoiceState::Stopped;
    if (v->state == VoiceState::Stopped) v->offset = 0.0;
}

void AudioBackendHeadless::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0.0;
        v->clip.reset();
    }
}

void AudioBackendHeadless::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void AudioBackendHeadless::Resume(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

VoiceState AudioBackendHeadless::State(VoiceId voice) {
    Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double AudioBackendHeadless::Offset(VoiceId voice) {
    Voice* v = Find(voice);
    return v ? v->offset : 0.0;
}

void AudioBackendHeadless::SetOffset(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip || v->state == VoiceState::Stopped) return;
    // nextafter gives the largest value below the length, so a seek to the end keeps the voice
    // alive until the next Advance ends or wraps it.
    v->offset = std::clamp(seconds, 0.0, std::nextafter(v->clip->length(), 0.0));
}

void AudioBackendHeadless::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 /*up*/) {
    m_listenerPosition = position;
    m_listenerForward = forward;
}

void AudioBackendHeadless::Advance(double realSeconds) {
    if (m_paused || realSeconds <= 0.0) return;
    for (auto& [id, v] : m_voices) {
        if (v.state != VoiceState::Playing) continue;
        double length = v.clip->length();
        v.offset += realSeconds * v.settings.pitch;
        if (v.offset < length) continue;
        if (v.settings.loop) {
            // fmod keeps the overshoot, even over several loops: in a 2 s clip at 1.75, a 0.25 s
            // frame at pitch 2 reaches 2.25 and wraps to 0.25.
            v.offset = std::fmod(v.offset, length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0.0;
            v.clip.reset();
        }
    }
}

}  // namespace Cubrix
