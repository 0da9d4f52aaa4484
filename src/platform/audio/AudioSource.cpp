/*
 * Plays a source's clip on one lasting voice and each one-shot on an extra voice of its own, all
 * through the backend of the audio system it attached to. Attaching happens on Awake or on the
 * first call that needs sound, and registers the source so that the system can start it, refresh
 * its settings and clear finished one-shots. The source owns its voices: OnDestroy gives them
 * back, while ForgetVoices only drops the ids, for a system that is going away.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace Cubrix {

// The system pointer, voice ids, start offset and pending flag keep their defaults. Copying the
// ids would leave two sources destroying the same voices.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend) {}

AudioSource::~AudioSource() {
    // Normally OnDestroy has let go already; this covers a source whose object never woke it.
    if (m_system) OnDestroy();
}

AudioBackend* AudioSource::Backend() const { return m_system ? &m_system->backend() : nullptr; }

// Registers once, since later calls find m_system set. False means that no audio system exists
// yet; the next call tries again.
bool AudioSource::Attach() {
    if (!m_system) {
        m_system = AudioSystem::Current();
        if (m_system) m_system->Register(*this);
    }
    return m_system != nullptr;
}

VoiceSettings AudioSource::Settings(float volumeScale) const {
    VoiceSettings settings;
    // Clamped after scaling: volume 0.8 with a scale of 2 gives 1.6, which becomes 1.
    settings.gain = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f);
    settings.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    settings.loop = loop;
    settings.spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    settings.position = transform().position();
    return settings;
}

void AudioSource::Play() {
    // Cleared before the early return, so an explicit Play in the frame of enabling is not
    // followed by an automatic restart.
    m_playOnAwakePending = false;
    if (!clip || !Attach()) return;
    AudioBackend& backend = *Backend();
    if (!m_voice) m_voice = backend.CreateVoice();
    if (!m_voice) return;
    // The stored offset counts only for a stopped voice: after SetTime(3) on a stopped source this
    // starts at 3 seconds, while a playing or paused one restarts at 0. It is used up here, so the
    // next Play begins at 0 again.
    double offset = backend.State(m_voice) == VoiceState::Stopped ? m_startOffset : 0.0;
    m_startOffset = 0.0;
    backend.Apply(m_voice, Settings(1.0f));
    backend.Play(m_voice, clip, offset);
}

void AudioSource::Stop() {
    m_playOnAwakePending = false;
    m_startOffset = 0.0;
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (m_voice) backend->Stop(m_voice);
    // One-shot voices serve a single sound and are destroyed; the main voice is only stopped, and
    // Play uses it again.
    for (const OneShot& shot : m_oneShots) backend->DestroyVoice(shot.voice);
    m_oneShots.clear();
}

void AudioSource::Pause() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (m_voice) backend->Pause(m_voice);
    for (const OneShot& shot : m_oneShots) backend->Pause(shot.voice);
}

void AudioSource::UnPause() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (m_voice) backend->Resume(m_voice);
    for (const OneShot& shot : m_oneShots) backend->Resume(shot.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || !Attach()) return;
    ReapFinishedOneShots();
    AudioBackend& backend = *Backend();
    VoiceId voice = backend.CreateVoice();
    if (!voice) return;
    // The scale is kept beside the voice because ApplySettings works out the gain anew from the
    // source's current volume.
    m_oneShots.push_back({voice, volumeScale});
    VoiceSettings settings = Settings(volumeScale);
    settings.loop = false;
    backend.Apply(voice, settings);
    backend.Play(voice, std::move(oneShotClip), 0.0);
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = Backend();
    if (!backend) return false;
    if (m_voice && backend->State(m_voice) == VoiceState::Playing) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&](const OneShot& shot) { return backend->State(shot.voice) == VoiceState::Playing; });
}

bool AudioSource::isPaused() const {
    AudioBackend* backend = Backend();
    return backend && m_voice && backend->State(m_voice) == VoiceState::Paused;
}

// With no live voice this reports the offset that the next Play will start from.
float AudioSource::time() const {
    AudioBackend* backend = Backend();
    if (backend && m_voice && backend->State(m_voice) != VoiceState::Stopped)
        return static_cast<float>(backend->Offset(m_voice));
    return static_cast<float>(m_startOffset);
}

// For a 2-second clip, 5 becomes 2 and -1 becomes 0; without a clip there is no upper bound. A
// playing or paused voice moves at once, otherwise the value waits for Play.
void AudioSource::SetTime(float seconds) {
    double clamped = std::max(0.0, static_cast<double>(seconds));
    if (clip) clamped = std::min(clamped, clip->length());
    AudioBackend* backend = Backend();
    if (backend && m_voice && backend->State(m_voice) != VoiceState::Stopped)
        backend->SetOffset(m_voice, clamped);
    else
        m_startOffset = clamped;
}

void AudioSource::Awake() { Attach(); }

// Starting waits for the audio system's step of this frame, so that whoever added the source
// can still set its clip or turn play-on-awake off.
void AudioSource::OnEnable() { m_playOnAwakePending = playOnAwake; }

void AudioSource::OnDisable() { Stop(); }

// ForgetVoices must come last, as it clears the m_system that Backend and Unregister need. The
// cleared pointer also keeps the destructor from doing this twice.
void AudioSource::OnDestroy() {
    if (AudioBackend* backend = Backend()) {
        if (m_voice) backend->DestroyVoice(m_voice);
        for (const OneShot& shot : m_oneShots) backend->DestroyVoice(shot.voice);
        m_system->Unregister(*this);
    }
    ForgetVoices();
}

// The pause covers the whole output, not this source alone. Several sources may report the same
// event, as the system ignores a state it already has.
void AudioSource::OnApplicationPause(bool paused) {
    if (Attach()) m_system->SetApplicationPaused(paused);
}

void AudioSource::StartIfPendingOnAwake() {
    // playOnAwake is read again because it may have changed since OnEnable. The flag is then
    // cleared even if nothing started, so each enabling gives one chance.
    if (m_playOnAwakePending && playOnAwake && isActiveAndEnabled()) Play();
    m_playOnAwakePending = false;
}

void AudioSource::ApplySettings() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    if (m_voice) backend->Apply(m_voice, Settings(1.0f));
    for (const OneShot& shot : m_oneShots) {
        VoiceSettings settings = Settings(shot.volumeScale);
        // A looping source would otherwise turn its one-shots into loops, which would not end by
        // themselves and so would not be reaped.
        settings.loop = false;
        backend->Apply(shot.voice, settings);
    }
}

void AudioSource::ReapFinishedOneShots() {
    AudioBackend* backend = Backend();
    if (!backend) return;
    std::erase_if(m_oneShots, [&](const OneShot& shot) {
        // Paused one-shots are not Stopped, so they stay in the list and UnPause can resume them.
        if (backend->State(shot.voice) != VoiceState::Stopped) return false;
        backend->DestroyVoice(shot.voice);
        return true;
    });
}

// Makes no backend calls. The start offset survives, and a later Attach can join another system.
void AudioSource::ForgetVoices() {
    m_system = nullptr;
    m_voice = 0;
    m_oneShots.clear();
}

}  // namespace Cubrix
