/*
 * Plays the audio system's voices through OpenAL. Each voice owns one AL source and holds its clip
 * strongly, while clips are uploaded once into buffers that voices share and that refer to their
 * clip only weakly. Play fetches or makes the buffer and attaches it, Release detaches it, and
 * Advance deletes buffers whose clip nobody holds any more. Because a voice keeps its clip for as
 * long as the buffer is attached, the sweep never meets a buffer in use. Methods given an unknown
 * voice do nothing or report it as stopped.
 */
#include "platform/audio/AudioBackendOpenAL.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {

// The game's space is left-handed (+z forward); OpenAL's is right-handed (-z forward).
glm::vec3 ToAL(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// Unity-like distances: full volume within 1 unit, quieter beyond, no change past 500.
constexpr float kReferenceDistance = 1.0f;
// Distance at which the clamped model stops lowering the volume.
constexpr float kMaxDistance = 500.0f;

}  // namespace

// Owns the device and context, and cleans up after a half-finished Open too, since each handle is
// null until it is made. A context must not be current when it is destroyed, so it is released
// first.
struct AudioBackendOpenAL::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // alcDevicePauseSOFT and alcDeviceResumeSOFT, where the device has them.
    using DeviceCall = void (*)(ALCdevice*);
    DeviceCall pause = nullptr;
    DeviceCall resume = nullptr;

    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioBackendOpenAL> AudioBackendOpenAL::Open() {
    auto device = std::make_unique<Device>();
    // A null name asks for the system's default device.
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Log::Error("Audio device could not be opened; sound is off");
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Error("Audio context could not be created; sound is off");
        return nullptr;
    }
    // The pointers stay null without the extension, and SetDevicePaused then does nothing.
    if (alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device")) {
        device->pause = reinterpret_cast<Device::DeviceCall>(alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
        device->resume = reinterpret_cast<Device::DeviceCall>(alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
    }
    // With a reference distance of 1 and OpenAL's default rolloff of 1, a source 4 units away
    // plays at a quarter of its gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioBackendOpenAL>(new AudioBackendOpenAL(std::move(device)));
}

AudioBackendOpenAL::AudioBackendOpenAL(std::unique_ptr<Device> device) : m_device(std::move(device)) {}

// Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached. The
// device member is destroyed after this body, so the context is still there for these calls.
AudioBackendOpenAL::~AudioBackendOpenAL() {
    for (auto& [id, voice] : m_voices) {
        Release(voice);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : m_buffers) alDeleteBuffers(1, &buffer.buffer);
}

AudioBackendOpenAL::Voice* AudioBackendOpenAL::Find(VoiceId voice) {
    auto found = m_voices.find(voice);
    return found == m_voices.end() ? nullptr : &found->second;
}

VoiceId AudioBackendOpenAL::CreateVoice() {
    ALuint source = 0;
    // Clears any older error, so the check below judges alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of hardware voices: the sound is dropped, the game goes on.
        Log::Warning("No free audio voice; a sound is skipped");
        return 0;
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    VoiceId id = m_nextId++;
    m_voices.emplace(id, Voice{source, nullptr});
    return id;
}

void AudioBackendOpenAL::DestroyVoice(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    Release(*v);
    alDeleteSources(1, &v->source);
    m_voices.erase(voice);
}

void AudioBackendOpenAL::Apply(VoiceId voice, const VoiceSettings& settings) {
    Voice* v = Find(voice);
    if (!v) return;
    alSourcef(v->source, AL_GAIN, settings.gain);
    alSourcef(v->source, AL_PITCH, settings.pitch);
    alSourcei(v->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A partly spatial sound sits on the line from the listener to its object, nearer the listener.
    glm::vec3 position = m_listenerPosition + (settings.position - m_listenerPosition) * settings.spatialBlend;
    // A flat sound is pinned to the listener itself: relative to it, at distance zero, so it
    // neither pans nor fades as the listener moves.
    if (settings.spatialBlend <= 0.0f) {
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    } else {
        // With the listener at x 10, the object at x 20 and a blend of 0.25, the source sits at x
        // 12.5. It uses the last SetListener position, so a partial blend follows a moving
        // listener only when Apply is called again.
        glm::vec3 al = ToAL(position);
        alSourcei(v->source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(v->source, AL_POSITION, al.x, al.y, al.z);
    }
}

unsigned AudioBackendOpenAL::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = m_buffers.find(clip.get());
    // The key is a bare address, which a new clip can reuse after the old one died. The weak
    // pointer proves that the entry belongs to this very clip.
    if (found != m_buffers.end() && found->second.clip.lock() == clip) return found->second.buffer;
    if (found != m_buffers.end()) {
        // A dead clip's address came back for a new clip.
        alDeleteBuffers(1, &found->second.buffer);
        m_buffers.erase(found);
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const std::vector<int16_t>& samples = clip->samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("Audio clip " + clip->name() + " could not be given to the sound device");
        // Nothing is cached on failure, so the next Play of this clip tries the upload again.
        return 0;
    }
    m_buffers.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

void AudioBackendOpenAL::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double offset) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    // OpenAL does not let the buffer of a playing or paused source be changed, so the source is
    // stopped first.
    alSourceStop(v->source);
    ALuint buffer = BufferFor(clip);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    v->clip = std::move(clip);
    // Reads the length through the voice, as the parameter was moved from just above. Set while
    // the source is stopped, the offset takes effect when it starts.
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(std::clamp(offset, 0.0, v->clip->length())));
    alSourcePlay(v->source);
}

// Detaches the buffer so that clips nobody holds any more can give theirs back.
void AudioBackendOpenAL::Release(Voice& voice) {
    alSourceStop(voice.source);
    // Detaching comes before the clip is let go; a buffer still attached could not be deleted by
    // the later sweep.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip.reset();
}

void AudioBackendOpenAL::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) Release(*v);
}

void AudioBackendOpenAL::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && State(voice) == VoiceState::Playing) alSourcePause(v->source);
}

void AudioBackendOpenAL::Resume(VoiceId voice) {
    // Only a paused voice is started, since alSourcePlay on a playing source would begin it again
    // from the start.
    if (Voice* v = Find(voice); v && State(voice) == VoiceState::Paused) alSourcePlay(v->source);
}

VoiceState AudioBackendOpenAL::State(VoiceId voice) {
    Voice* v = Find(voice);
    // A voice that has played to its end still holds its clip, so past this check the source's own
    // state decides. A source that was never played counts as stopped too.
    if (!v || !v->clip) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double AudioBackendOpenAL::Offset(VoiceId voice) {
    Voice* v = Find(voice);
    // State reports stopped for a voice without a clip, so this check also guards the use of the
    // clip below.
    if (!v || State(voice) == VoiceState::Stopped) return 0.0;
    ALint sample = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &sample);
    // Sample offsets count per channel: 22050 at 44100 Hz is 0.5 seconds, in mono or stereo.
    return static_cast<double>(sample) / v->clip->frequency();
}

void AudioBackendOpenAL::SetOffset(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || State(voice) == VoiceState::Stopped) return;
    auto sample = static_cast<ALint>(std::clamp(seconds, 0.0, v->clip->length()) * v->clip->frequency());
    // Keeps the offset on the last real sample. With 88200 samples per channel at 44100 Hz, a
    // request for the full 2 seconds gives 88200 and is lowered to 88199.
    sample = std::min<ALint>(sample, static_cast<ALint>(v->clip->samplesPerChannel()) - 1);
    alSourcei(v->source, AL_SAMPLE_OFFSET, sample);
}

void AudioBackendOpenAL::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    m_listenerPosition = position;
    glm::vec3 at = ToAL(forward);
    glm::vec3 alUp = ToAL(up);
    glm::vec3 alPosition = ToAL(position);
    // OpenAL takes the orientation as one array of six, the forward vector first and then up.
    const ALfloat orientation[6] = {at.x, at.y, at.z, alUp.x, alUp.y, alUp.z};
    alListener3f(AL_POSITION, alPosition.x, alPosition.y, alPosition.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioBackendOpenAL::SetDevicePaused(bool paused) {
    if (paused && m_device->pause) m_device->pause(m_device->device);
    if (!paused && m_device->resume) m_device->resume(m_device->device);
}

// The sound device keeps its own time, so the seconds go unused and the regular call serves to
// clear out buffers.
void AudioBackendOpenAL::Advance(double /*realSeconds*/) { DeleteUnusedBuffers(); }

void AudioBackendOpenAL::DeleteUnusedBuffers() {
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            // Erasing returns the next entry, so the loop moves on by itself only when nothing was
            // erased.
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Cubrix
