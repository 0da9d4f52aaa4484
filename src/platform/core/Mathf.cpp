#include "platform/core/Mathf.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace Cubrix {

float Mathf::PerlinNoise(float x, float y) {
    // The noise repeats every 256 units; folding the coordinates keeps huge or broken inputs
    // from overflowing the integer lattice inside the noise.
    auto fold = [](float v) { return std::fabs(v) < 0x1p31f ? Mathf::Fold256(v) : std::isfinite(v) ? std::fmod(v, 256.0f) : 0.0f; };
    const float noise = stb_perlin_noise3(fold(x), fold(y), 0.0f, 0, 0, 0);
    return Clamp01(noise * 0.5f + 0.5f);
}

// v / 256 and the product back are exact (a power of two), and so is the difference: it is a
// multiple of v's spacing smaller than 256. Only the sign of a zero needs setting as fmod sets it.
float Mathf::Fold256(float v) {
    const auto whole = static_cast<float>(static_cast<int32_t>(v * (1.0f / 256.0f)));
    return std::copysign(v - whole * 256.0f, v);
}

float Mathf::Clamp(float value, float min, float max) { return std::max(min, std::min(value, max)); }

int Mathf::Clamp(int value, int min, int max) { return std::max(min, std::min(value, max)); }

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

bool Mathf::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The usual closed-form approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = limitedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace Cubrix
