/*
 * Plays are requested through PlaySound and start a frame later in a coroutine, which also sets
 * bStartPlay. From then on Update restarts a loop that has fallen silent and destroys a finished
 * one-shot, until Stop clears that flag. Update also switches the source on or off to match the
 * global music or audio flag before it decides either.
 */
#include "environment/SoundController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "state/Global.h"
#include "state/Settings.h"

namespace Cubrix {

void SoundController::Awake() {
    Settings::Sound.StoreDefaultIfMissing();
    m_audio = GetComponent<AudioSource>();
    AudioSource* source = m_audio.get();
    if (!source) return;
    source->loop = loop;
    source->SetEnabled(Settings::Sound.Read());
    if (!clips.empty()) source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    RollVolumeAndPitch();
    if (!playOnCreate) return;
    if (delayOnCreate > 0.0f) {
        source->playOnAwake = false;
        Invoke("PlaySound", delayOnCreate, [this] { PlaySound(); });
    } else {
        PlaySound();
    }
}

void SoundController::RollVolumeAndPitch() {
    AudioSource* source = m_audio.get();
    if (!source) return;
    if (randomVolume) source->volume = Random::Range(volume.x, volume.y);
    if (randomPitch) source->pitch = Random::Range(pitch.x, pitch.y);
}

// A loop that has just been unmuted is queued again in the same update, because the switch is
// followed first.
void SoundController::Update() {
    AudioSource* source = m_audio.get();
    if (!source) return;
    FollowSoundSwitch();
    if (source->enabled()) {
        if (loop && !source->isPlaying() && bStartPlay) PlaySound();
        // Without bStartPlay, a sound still waiting for its delay or its frame would count as
        // ended and be destroyed unheard.
        if (destroyOnEnd && bStartPlay) {
            if (destroyDelay > 0.0f) {
                // Cleared so that destruction is scheduled once; the delay counts from the start
                // of play, not from its end.
                destroyOnEnd = false;
                Destroy(&gameObject(), destroyDelay);
            } else if (!source->isPlaying()) {
                Destroy(&gameObject());
            }
        }
    } else if (destroyOnEnd) {
        // A muted one-shot sound does not linger.
        Destroy(&gameObject());
    }
}

// Disabling a source stops it, so a looping sound's place is kept here and becomes the start
// position of its next play.
void SoundController::FollowSoundSwitch() {
    AudioSource& source = *m_audio;
    const bool enable = IsSoundEnabled();
    if (enable == source.enabled()) return;
    if (loop && source.isPlaying()) m_currentPlayTime = source.time();
    source.SetEnabled(enable);
    if (enable && loop) source.SetTime(m_currentPlayTime);
}

void SoundController::PlaySound() {
    if (m_playPending || !m_audio) return;
    m_playPending = true;
    StartCoroutine(IE_Play());
}

// The clip changes at once even while a play is pending: PlaySound(0) then PlaySound(1) in one
// frame gives a single play, of clip 1.
void SoundController::PlaySound(int num) {
    AudioSource* source = m_audio.get();
    if (!source || num < 0 || num >= static_cast<int>(clips.size())) return;
    RollVolumeAndPitch();
    source->clip = clips[static_cast<size_t>(num)];
    PlaySound();
}

// Passes by m_playPending and bStartPlay, so several one-shots can start in the same frame and
// none of them triggers destroyOnEnd.
void SoundController::PlaySound(std::shared_ptr<AudioClip> clip) { StartCoroutine(IE_PlayOneShot(std::move(clip))); }

Routine SoundController::IE_Play() {
    co_await NextFrame();
    m_playPending = false;
    // Set even when the source is muted, so that Update starts a loop once sound is switched on.
    bStartPlay = true;
    if (AudioSource* source = m_audio.get(); source && source->enabled()) source->Play();
}

Routine SoundController::IE_PlayOneShot(std::shared_ptr<AudioClip> clip) {
    co_await NextFrame();
    if (AudioSource* source = m_audio.get(); source && source->enabled()) source->PlayOneShot(std::move(clip));
}

bool SoundController::IsPlaying() const { return m_audio && m_audio->isPlaying(); }

void SoundController::SetLoop(bool bLoop) {
    loop = bLoop;
    if (m_audio) m_audio->loop = bLoop;
}

void SoundController::Stop() {
    bStartPlay = false;
    if (AudioSource* source = m_audio.get(); source && source->enabled()) source->Stop();
}

bool SoundController::IsSoundEnabled() const {
    return m_soundType == SoundType::Music ? Global::bMusicOn : Global::bAudioOn;
}

}  // namespace Cubrix
