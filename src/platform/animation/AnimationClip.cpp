/*
 * Measures a clip and poses an object tree from its tracks. Sampling resolves each track's path
 * from the root, reads the property's present value, replaces the keyed components and writes the
 * result back. Tracks run in order, so a later one wins where two key the same component.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/animation/ColorTarget.h"
#include "platform/core/GameObject.h"

namespace Cubrix {

namespace {

// Overwrites the keyed components of `value`.
template <class Vec>
Vec Evaluated(const AnimationTrack& track, Vec value, float time) {
    // Surplus curves are ignored: four curves on a three-component position use the first three.
    size_t count = std::min<size_t>(track.curves.size(), Vec::length());
    for (size_t i = 0; i < count; ++i)
        if (!track.curves[i].empty()) value[static_cast<int>(i)] = track.curves[i].Evaluate(time);
    return value;
}

}  // namespace

float AnimationClip::length() const {
    // Starting at 0 gives a clip without keys or events length 0 and keeps the result from going
    // negative.
    float end = 0.0f;
    for (const AnimationTrack& track : tracks)
        for (const AnimationCurve& curve : track.curves) end = std::max(end, curve.endTime());
    for (const AnimationEvent& event : events) end = std::max(end, event.time);
    return end;
}

void AnimationClip::Sample(Transform& root, float time) const {
    for (const AnimationTrack& track : tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) continue;
        switch (track.property) {
            case TrackProperty::Position:
                target->SetLocalPosition(Evaluated(track, target->localPosition(), time));
                break;
            case TrackProperty::Rotation:
                target->SetLocalEulerAngles(Evaluated(track, target->localEulerAngles(), time));
                break;
            case TrackProperty::Scale:
                target->SetLocalScale(Evaluated(track, target->localScale(), time));
                break;
            case TrackProperty::Color:
                for (ColorTarget* colored : target->gameObject().GetComponents<ColorTarget>())
                    colored->SetColor(Evaluated(track, colored->GetColor(), time));
                break;
            case TrackProperty::Active:
                // A curve without keys evaluates to 0, which would switch the object off, so such
                // a track leaves the flag alone.
                if (!track.curves.empty() && !track.curves[0].empty())
                    target->gameObject().SetActive(track.curves[0].Evaluate(time) >= 0.5f);
                break;
        }
    }
}

}  // namespace Cubrix
