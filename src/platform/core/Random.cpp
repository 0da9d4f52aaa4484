#include "platform/core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace Cubrix {

namespace {
// Meant for the main thread; the lock keeps a stray call from a worker from corrupting the state.
struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

Generator& generator() {
    static Generator shared;
    return shared;
}

// 2^24 + 1 equally likely steps: every one is exact in a float and 1 is reachable.
constexpr uint32_t kSteps = 1u << 24;
}  // namespace

float Random::value() {
    Generator& g = generator();
    std::uniform_int_distribution<uint32_t> step(0, kSteps);
    std::lock_guard lock(g.mutex);
    return static_cast<float>(step(g.engine)) / static_cast<float>(kSteps);
}

float Random::Range(float a, float b) {
    const float t = value();
    const float result = a + (b - a) * t;
    // Rounding may step a hair past the far end.
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    Generator& g = generator();
    // 64-bit bounds so that the full int range does not overflow.
    const int64_t low = a < b ? int64_t{a} : int64_t{b} + 1;
    const int64_t high = a < b ? int64_t{b} - 1 : int64_t{a};
    std::uniform_int_distribution<int64_t> pick(low, high);
    std::lock_guard lock(g.mutex);
    return static_cast<int>(pick(g.engine));
}

void Random::InitState(uint32_t seed) {
    Generator& g = generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

}  // namespace Cubrix
