#pragma once
// Small float helpers that game code needs everywhere, and 2D Perlin noise for terrain.

#include <limits>

namespace Cubrix {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Smooth noise roughly in [0, 1] (clamped to it); 0.5 at whole-number coordinates.
    static float PerlinNoise(float x, float y);
    // std::fmod(v, 256) to the bit, for |v| < 2^31, without the library's division loop.
    static float Fold256(float v);

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    // t is clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    // Moves current toward target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    // Equal within a relative tolerance (and a tiny absolute one near zero).
    static bool Approximately(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Shortest signed difference between two angles in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // Lerp that takes the short way round 360 degrees.
    static float LerpAngle(float a, float b, float t);
    // Critically damped spring toward target; keeps its speed in `velocity` between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity);
};

}  // namespace Cubrix
