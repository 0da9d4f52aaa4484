/*
 * Builds short mono sounds from sines, filtered noise and sawtooth waves, and packs 16-bit samples
 * into WAV bytes. Each recipe hands a per-sample function to Render, some by way of Voice, and
 * gets back raw floats at whatever level the sum reaches. Finish then scales, fades and quantises
 * them, so a recipe only has to balance its own parts against each other. Noise sources and
 * filters carry state from one sample to the next, so each recipe creates its own and relies on
 * Render calling in time order.
 */
#include "assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Cubrix {
namespace {

constexpr float Tau = 6.2831853f;
constexpr float Rate = static_cast<float>(SoundSynth::SampleRate);

// A small deterministic noise source, so regenerated files are identical.
class Noise {
public:
    // Xorshift can't leave a state of zero, so the + 1 gives seed 0 a working start.
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

// One-pole low-pass: `amount` near 0 keeps only the rumble, near 1 lets everything through.
class LowPass {
public:
    explicit LowPass(float amount) : m_amount(amount) {}
    // Moves a fixed fraction of the way to the input. With 0.08, a step from 0 to 1 gives 0.08,
    // then 0.1536. Call it exactly once per sample, as every call advances the filter.
    float operator()(float x) { return m_value += (x - m_value) * m_amount; }

private:
    float m_amount, m_value = 0.0f;
};

using Signal = std::vector<float>;

// Calls f once per sample in rising order, with t in seconds and u as the share of the sound
// played, from 0 to just under 1. The length is cut to whole samples: 0.05 s is 1102.5, so 1102.
Signal Render(float seconds, const std::function<float(float t, float u)>& f) {
    Signal out(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        out[i] = f(t, t / seconds);
    }
    return out;
}

float Attack(float t, float rise) { return std::min(1.0f, t / rise); }
float Decay(float t, float speed) { return std::exp(-t * speed); }

// Normalises to a peak, fades the last few milliseconds so nothing clicks, and quantises.
std::vector<int16_t> Finish(const Signal& s, float peak = 0.8f) {
    // The tiny floor keeps an all-silent signal from dividing by zero.
    float top = 1e-6f;
    for (float x : s) top = std::max(top, std::fabs(x));
    std::vector<int16_t> out(s.size());
    // At this rate the fade is 110 samples, with gains from 110/110 down to 1/110. A shorter sound
    // fades over its whole length.
    const size_t fade = std::min<size_t>(s.size(), static_cast<size_t>(Rate * 0.005f));
    for (size_t i = 0; i < s.size(); ++i) {
        float x = s[i] / top * peak;
        if (i + fade >= s.size()) x *= static_cast<float>(s.size() - i) / static_cast<float>(fade);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

Signal Click() {
    return Render(0.05f, [](float t, float) { return std::sin(Tau * 1800.0f * t) * Decay(t, 90.0f) + std::sin(Tau * 900.0f * t) * Decay(t, 60.0f) * 0.5f; });
}

Signal Coin() {
    return Render(0.42f, [](float t, float) {
        const float f = t < 0.08f ? 988.0f : 1319.0f;  // B5 then E6
        const float tone = std::sin(Tau * f * t) + 0.3f * std::sin(Tau * 2.0f * f * t);
        return tone * (t < 0.08f ? 1.0f : Decay(t - 0.08f, 9.0f));
    });
}

// The sine's phase bends with time, so the heard pitch falls by 80%, not 40%: 110 Hz ends near 22
// Hz. The factor 4 lifts noise that the low-pass has made quiet.
Signal Thump(uint32_t seed, float pitch, float length, float grit) {
    Noise noise(seed);
    LowPass lp(0.08f);
    return Render(length, [&](float t, float) {
        const float body = std::sin(Tau * pitch * t * (1.0f - 0.4f * t / length)) * Decay(t, 28.0f);
        return body + lp(noise.Next()) * grit * Decay(t, 20.0f) * 4.0f;
    });
}

Signal Break() {
    Noise noise(7);
    LowPass lp(0.35f);
    return Render(0.32f, [&](float t, float) {
        // Three crunches close together: the block falling apart.
        float crunch = 0.0f;
        // The tails overlap: when the second crunch starts at 0.07 s, the first is still at about
        // 0.12.
        for (float start : {0.0f, 0.07f, 0.15f})
            if (t >= start) crunch += Decay(t - start, 30.0f);
        return lp(noise.Next()) * crunch + std::sin(Tau * 140.0f * t) * Decay(t, 25.0f) * 0.4f;
    });
}

Signal Step(uint32_t seed) {
    Noise noise(seed);
    // Seeds 1 to 4 give 0.15, 0.18, 0.12 and 0.15, so steps 1 and 4 differ only in their noise.
    LowPass lp(0.12f + static_cast<float>(seed % 3) * 0.03f);
    return Render(0.11f, [&](float t, float) { return lp(noise.Next()) * Attack(t, 0.004f) * Decay(t, 45.0f); });
}

Signal Jump() {
    return Render(0.18f, [](float t, float u) {
        // Multiplying a rising f by t doubles the sweep, so the heard pitch climbs from 220 to
        // about 980 Hz, not 600.
        const float f = 220.0f + 380.0f * u;
        return std::sin(Tau * f * t) * Decay(t, 12.0f) * Attack(t, 0.01f);
    });
}

Signal Splash() {
    Noise noise(11);
    LowPass lp(0.25f);
    return Render(0.7f, [&](float t, float) {
        float bubbles = 0.0f;
        for (int k = 0; k < 5; ++k) {
            // Bubbles start every 0.09 s from 0.1 to 0.46 s, each with a higher base pitch that
            // also rises as it fades.
            const float start = 0.1f + 0.09f * static_cast<float>(k);
            if (t > start) bubbles += std::sin(Tau * (500.0f + 160.0f * static_cast<float>(k)) * (t - start) * (1.0f + (t - start) * 3.0f)) * Decay(t - start, 30.0f);
        }
        return lp(noise.Next()) * Decay(t, 6.0f) * Attack(t, 0.01f) + bubbles * 0.3f;
    });
}

Signal Swim() {
    Noise noise(13);
    LowPass lp(0.06f);
    return Render(0.6f, [&](float t, float u) { return lp(noise.Next()) * std::sin(3.14159f * u) * (1.0f + 0.4f * std::sin(Tau * 6.0f * t)); });
}

Signal Fuse() {
    Noise noise(17);
    Noise crackle(19);
    LowPass lp(0.7f);
    // Loops cleanly: constant hiss with sparse crackles, no envelope.
    return Render(1.0f, [&](float, float) {
        // Noise is spread evenly over -1 to 1, so about 1 sample in 400 passes, or some 55 pops in
        // the second.
        const float pop = crackle.Next() > 0.995f ? 1.0f : 0.0f;
        return lp(noise.Next()) * 0.35f + pop;
    });
}

Signal Explosion() {
    Noise noise(23);
    LowPass rumble(0.02f), crack(0.4f);
    return Render(1.6f, [&](float t, float) {
        // One noise value feeds both filters, so the rumble and the crack come from the same
        // burst.
        const float n = noise.Next();
        return rumble(n) * 6.0f * Decay(t, 2.5f) + crack(n) * Decay(t, 14.0f) + std::sin(Tau * 48.0f * t) * Decay(t, 4.0f) * 0.6f;
    });
}

// A voiced call: a buzzy source through a simple resonance, with pitch and loudness contours.
Signal Voice(float seconds, const std::function<float(float)>& pitch, const std::function<float(float)>& loudness, float brightness) {
    float phase = 0.0f;
    LowPass tone(brightness);
    return Render(seconds, [&](float, float u) {
        // Phase is summed as a fraction of a cycle, so the pitch can move without jumps in the
        // wave. At 120 Hz the saw wraps about every 184 samples.
        phase += pitch(u) / Rate;
        phase -= std::floor(phase);
        const float saw = 2.0f * phase - 1.0f;
        return tone(saw) * loudness(u);
    });
}

// The loudness arch is squeezed into the first five sixths, leaving the end practically silent.
Signal Moo() {
    return Voice(1.1f, [](float u) { return 120.0f - 25.0f * u + 3.0f * std::sin(u * 30.0f); },
                 [](float u) { return std::sin(3.14159f * std::min(1.0f, u * 1.2f)); }, 0.08f);
}

// The wrapped u gives two loudness humps, so two grunts.
Signal Oink() {
    return Voice(0.35f, [](float u) { return 260.0f + 80.0f * std::sin(u * 3.14159f); },
                 [](float u) { const float k = std::fmod(u * 2.0f, 1.0f); return std::sin(3.14159f * k); }, 0.25f);
}

Signal Baa() {
    return Voice(0.8f, [](float u) { return 330.0f * (1.0f + 0.04f * std::sin(u * 90.0f)) - 40.0f * u; },
                 [](float u) { return std::sin(3.14159f * u); }, 0.2f);
}

Signal Squawk() {
    return Voice(0.3f, [](float u) { return 900.0f + 700.0f * std::sin(u * 9.0f); },
                 [](float u) { return std::sin(3.14159f * u) * (0.7f + 0.3f * std::sin(u * 60.0f)); }, 0.5f);
}

// Three humps make three cries, each starting lower because the pitch keeps falling across all of
// them.
Signal GullCry() {
    return Voice(0.9f, [](float u) { return 1400.0f - 600.0f * u + 120.0f * std::sin(u * 40.0f); },
                 [](float u) { const float k = std::fmod(u * 3.0f, 1.0f); return std::sin(3.14159f * k); }, 0.4f);
}

Signal Blub(float base) {
    return Render(0.4f, [base](float t, float) {
        float s = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float start = 0.12f * static_cast<float>(k);
            if (t > start) s += std::sin(Tau * base * (1.0f + 0.3f * static_cast<float>(k)) * (t - start) * (1.0f + 6.0f * (t - start))) * Decay(t - start, 25.0f);
        }
        return s;
    });
}

}  // namespace

std::vector<SoundSynth::Sound> SoundSynth::All() {
    std::vector<Sound> sounds = {
        {"click", Finish(Click(), 0.6f)},
        {"coin", Finish(Coin(), 0.6f)},
        {"block_place", Finish(Thump(3, 110.0f, 0.18f, 0.6f))},
        {"block_break", Finish(Break())},
        {"jump", Finish(Jump(), 0.5f)},
        {"water_splash", Finish(Splash())},
        {"swim", Finish(Swim(), 0.5f)},
        {"dynamite_fuse", Finish(Fuse(), 0.5f)},
        {"explosion", Finish(Explosion(), 0.95f)},
        {"cow", Finish(Moo())},
        {"pig", Finish(Oink())},
        {"sheep", Finish(Baa())},
        {"parrot", Finish(Squawk(), 0.6f)},
        {"seagull", Finish(GullCry(), 0.6f)},
        {"clownfish", Finish(Blub(380.0f), 0.5f)},
        {"bluetang", Finish(Blub(300.0f), 0.5f)},
    };
    for (uint32_t i = 1; i <= 4; ++i) sounds.push_back({"footstep_" + std::to_string(i), Finish(Step(i), 0.5f)});
    return sounds;
}

std::vector<uint8_t> SoundSynth::EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    // Bytes are pushed lowest first, as WAV requires, whatever the host's own byte order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i])); };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. For 1102 samples it is 2240, in a file of 2248 bytes.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per sample frame, then bits per sample. These must agree with
    // 16-bit mono.
    u32(static_cast<uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

}  // namespace Cubrix
