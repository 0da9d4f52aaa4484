#pragma once
// A fish: swims straight with a yaw wiggle, sinking slowly; turns when blocked and, deep down,
// rises towards the sea level after a blocked turn. A new fish drops to the bottom first. It sleeps
// while the player is far away and is destroyed below the world's floor.

#include <glm/vec3.hpp>

#include "creatures/CharacterAI.h"
#include "platform/animation/AnimationCurve.h"

namespace Cubrix {

class CharacterController;

class FishAI : public CharacterAI {
public:
    static constexpr float FloorY = -150.0f;

    float moveSpeed = 1.0f;
    float stopDistance = 20.0f;
    AnimationCurve swimRotationCurve;
    bool bFirstGround = false;
    bool bMoveUp = false;
    int currentDir = 0;
    float currentRotY = 0.0f;
    float animTime = 0.0f;
    Ref<CharacterController> m_capsuleMover;
    glm::vec3 lastMovePos{0.0f};

    void Start() override;
    void Update() override;
    void InitStartRotation(int dir) override;
    void Rotate(int dir);

    // Base yaw of a facing direction 0..3.
    static float BaseYaw(int dir);
};

}  // namespace Cubrix
