/*
 * Owns the output backend and drives it through the frame. BeginFrame brings the pause state up to
 * date and advances the backend by real time, Render places the listener, starts pending sources
 * and applies settings, and EndFrame clears finished one-shots. Sources and listeners are held as
 * raw pointers, so they must sign off before they are destroyed. A new system becomes the current
 * one and puts the former one back when it goes.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioBackendHeadless.h"
#include "platform/audio/AudioBackendOpenAL.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
AudioSystem* g_current = nullptr;
AudioOutput g_defaultOutput = AudioOutput::Headless;
}  // namespace

AudioSystem* AudioSystem::Current() { return g_current; }
void AudioSystem::SetDefaultOutput(AudioOutput output) { g_defaultOutput = output; }
AudioOutput AudioSystem::DefaultOutput() { return g_defaultOutput; }

AudioSystem::AudioSystem(AudioOutput output) : m_output(output) {
    if (output == AudioOutput::Device) m_backend = AudioBackendOpenAL::Open();
    // Covers both a headless request and a device that failed to open; m_output is corrected so
    // that output() tells what really runs.
    if (!m_backend) {
        m_output = AudioOutput::Headless;
        m_backend = std::make_unique<AudioBackendHeadless>();
    }
    // Systems nest: with A current, creating B stores A here, and destroying B makes A current
    // again. They must therefore be destroyed in reverse order.
    m_previous = std::exchange(g_current, this);
    // Without this the first Advance would also cover the time before the system existed.
    m_lastRealtime = Time::realtimeSinceStartup();
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->AddSubsystem(*this);
        SetApplicationPaused(runtime->applicationPaused());
    }
}

AudioSystem::~AudioSystem() {
    // Sources can outlive the system. They must drop their pointer to it first, or their own
    // OnDestroy would later call into a destroyed object.
    for (AudioSource* source : m_sources) source->ForgetVoices();
    m_backend.reset();
    if (g_current == this) g_current = m_previous;
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RemoveSubsystem(*this);
}

AudioBackendHeadless* AudioSystem::headless() { return dynamic_cast<AudioBackendHeadless*>(m_backend.get()); }

void AudioSystem::SetApplicationPaused(bool paused) {
    // The same pause can arrive from several components and again from BeginFrame; only a change
    // reaches the backend.
    if (paused == m_paused) return;
    m_paused = paused;
    m_backend->SetDevicePaused(paused);
}

void AudioSystem::BeginFrame() {
    // Pause events reach sources and listeners at once; this catches an app with neither.
    if (Runtime* runtime = Runtime::TryCurrent()) SetApplicationPaused(runtime->applicationPaused());
    double now = Time::realtimeSinceStartup();
    m_backend->Advance(now - m_lastRealtime);
    m_lastRealtime = now;
}

void AudioSystem::Render() {
    PlaceListener();
    // Starting a source may register another one; walk a copy.
    std::vector<AudioSource*> sources = m_sources;
    for (AudioSource* source : sources) {
        source->StartIfPendingOnAwake();
        source->ApplySettings();
    }
}

void AudioSystem::EndFrame() {
    // Reaping does not register or remove sources, so the list can be walked without a copy.
    for (AudioSource* source : m_sources) source->ReapFinishedOneShots();
}

// The player hears from the main camera; a scene without one can place a listener itself.
void AudioSystem::PlaceListener() {
    const Transform* ears = nullptr;
    if (Camera* camera = Camera::main()) {
        ears = &camera->transform();
    } else {
        // Searched from the back, where ListenerEnabled puts the newest, skipping any that are
        // inactive.
        auto active = std::find_if(m_listeners.rbegin(), m_listeners.rend(),
                                   [](AudioListener* listener) { return listener->isActiveAndEnabled(); });
        if (active != m_listeners.rend()) ears = &(*active)->transform();
    }
    if (ears) m_backend->SetListener(ears->position(), ears->forward(), ears->up());
}

void AudioSystem::Register(AudioSource& source) { m_sources.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(m_sources, &source); }

void AudioSystem::ListenerEnabled(AudioListener& listener) {
    // Erasing first moves a listener that is already known to the end instead of listing it twice.
    std::erase(m_listeners, &listener);
    m_listeners.push_back(&listener);
}

void AudioSystem::ListenerDisabled(AudioListener& listener) { std::erase(m_listeners, &listener); }

}  // namespace Cubrix
