#pragma once
// A value over time: keyframes with in and out tangents, joined by cubic Hermite segments.
// Before the first key and after the last the curve holds the end values. An infinite tangent
// makes a step: the value holds until the next key.

#include <vector>

namespace Cubrix {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return m_keys; }
    bool empty() const { return m_keys.empty(); }
    float startTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float endTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace Cubrix
