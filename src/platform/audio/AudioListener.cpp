/*
 * Passes the component's enable, disable and pause events on to the current audio system, and does
 * nothing when there is no such system.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Cubrix {

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->ListenerEnabled(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Current()) system->ListenerDisabled(*this);
}

void AudioListener::OnApplicationPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Current()) system->SetApplicationPaused(paused);
}

}  // namespace Cubrix
