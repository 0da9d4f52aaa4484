#pragma once
// Runs the sound output for the frame: applies every source's settings and its object's position,
// moves the listener to the main camera, holds all sound while the app is paused.
// The output is the headless twin unless the program asks for the real device.

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Subsystem.h"

namespace Cubrix {

class AudioSource;
class AudioListener;
class AudioBackendHeadless;

enum class AudioOutput { Headless, Device };

class AudioSystem : public Subsystem {
public:
    // Joins the current runtime's frame and becomes the current audio system until it is destroyed.
    // A device that cannot be opened leaves the headless output in its place.
    explicit AudioSystem(AudioOutput output = DefaultOutput());
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();
    // The desktop program asks for the real device; tests and tools stay headless.
    static void SetDefaultOutput(AudioOutput output);
    static AudioOutput DefaultOutput();

    AudioOutput output() const { return m_output; }
    AudioBackend& backend() { return *m_backend; }
    // The headless output, or null when the real device plays.
    AudioBackendHeadless* headless();

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return m_paused; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

    // Called by sources and listeners.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void ListenerEnabled(AudioListener& listener);
    void ListenerDisabled(AudioListener& listener);

private:
    void PlaceListener();

    AudioOutput m_output;
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    AudioSystem* m_previous = nullptr;
    double m_lastRealtime = 0.0;
    bool m_paused = false;
};

}  // namespace Cubrix
