#pragma once
// A clip: keyframed tracks on the animated object or its children, and events at clip times.

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace Cubrix {

class Transform;

// Position and scale are local; rotation is local Euler degrees; colour is RGBA on the object's
// colour targets; the active flag is on while its curve is at 0.5 or more.
enum class TrackProperty { Position, Rotation, Scale, Color, Active };

struct AnimationTrack {
    std::string path;  // child path from the animated object ("Arm/Hand"); empty for the object itself
    TrackProperty property = TrackProperty::Position;
    // One curve per component (x, y, z, w); a component whose curve has no keys is left as it is.
    std::vector<AnimationCurve> curves;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;  // the operation name passed to the receivers
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // The last key or event time.
    float length() const;
    // Poses `root`'s tree at `time` seconds into the clip; missing children are skipped.
    void Sample(Transform& root, float time) const;
};

}  // namespace Cubrix
