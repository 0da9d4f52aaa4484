#pragma once
// Decoded sound: interleaved signed 16-bit samples, one or two channels.

#include <cstdint>
#include <vector>

namespace Cubrix {

struct PcmSound {
    int channels = 1;
    int frequency = 44100;
    std::vector<int16_t> samples;
};

}  // namespace Cubrix
