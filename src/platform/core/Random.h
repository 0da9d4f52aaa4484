#pragma once
// The shared random generator of the game (Mersenne Twister). Tests seed it for repeatable runs.

#include <cstdint>

namespace Cubrix {

class Random {
public:
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [a, b], both ends included (the order of a and b does not matter).
    static float Range(float a, float b);
    // Uniform integer in [a, b); a when b == a. With b < a the result lies in (b, a].
    static int Range(int a, int b);
    static void InitState(uint32_t seed);
};

}  // namespace Cubrix
