// The cost of sound: decoding a WAV file, and the audio system's frame with many sources.
#include <benchmark/benchmark.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavDecoder.h"

namespace Cubrix {
namespace {

std::vector<uint8_t> StereoWav(size_t frames) {
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0, 'd', 'a', 't', 'a'};
    uint32_t bytes = static_cast<uint32_t>(frames * 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bytes >> (8 * i)));
    out.resize(out.size() + bytes, 0x11);
    return out;
}

// One second of 44.1 kHz stereo.
void BM_DecodeWav(benchmark::State& state) {
    std::vector<uint8_t> file = StereoWav(44100);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWav(file, error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeWav);

// A frame with N looping 3D sources (headless output): settings and positions pushed for each.
void BM_AudioFrame(benchmark::State& state) {
    HeadlessRunner runner;
    auto clip = AudioClip::FromSamples("loop", std::vector<int16_t>(8000, 1), 1, 8000);
    for (int i = 0; i < state.range(0); ++i) {
        AudioSource& source = GameObject::Create("Sound").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.spatialBlend = 1.0f;
    }
    for (auto _ : state) runner.Step(1.0f / 60.0f);
}
BENCHMARK(BM_AudioFrame)->Arg(16)->Arg(256);

}  // namespace
}  // namespace Cubrix
