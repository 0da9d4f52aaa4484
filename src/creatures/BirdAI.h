#pragma once
// A bird: climbs, speeding up, to a cruising height in its band, then circles there with a slow
// bob, turning every 20 to 40 s and at once when its path is blocked. Birds have no gravity and
// never sleep.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "creatures/CharacterAI.h"

namespace Cubrix {

class Animator;
class CharacterController;

class BirdAI : public CharacterAI {
public:
    enum class MoveState { Idle = 0, FlyUp = 1, FreeFly = 2 };

    float flyingSpeed = 1.0f;
    glm::vec2 heightRange{55.0f, 80.0f};
    bool bJumpOver = false;
    float tempSpeed = 0.0f;
    float currentHeight = 0.0f;
    Ref<Animator> m_animator;
    glm::vec3 movePos{0.0f};
    glm::vec3 lastMovePos{0.0f};
    MoveState moveState = MoveState::Idle;
    Ref<CharacterController> m_capsuleMover;

    void Start() override;
    void Update() override;
    void InitStartRotation(int dir) override;

    void ChangeDirection();
    // Lifts the bird out of a block it flew into, over ten physics steps.
    Routine JumpOver(float force);
};

}  // namespace Cubrix
