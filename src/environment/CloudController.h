#pragma once
// Keeps a ring of cloud groups around the player: a group that falls more than WrapDistance behind
// on x or z jumps WrapSpan ahead, so the sky never runs out of clouds wherever the player walks.

#include <vector>

#include "platform/core/Component.h"

namespace Cubrix {

class Transform;

class CloudController : public Component {
public:
    bool bShowClouds = true;
    std::vector<Ref<Transform>> cloudGroups;

    static constexpr float WrapDistance = 205.0f;
    static constexpr float WrapSpan = 400.0f;
    static constexpr float CheckInterval = 1.0f;  // seconds

    // Run once by the scene once the player is in place.
    void Initialize();
    void ShowCloud(bool show);
    void CheckDistance();
};

}  // namespace Cubrix
