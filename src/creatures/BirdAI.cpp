/*
 * Flies a bird with a small state machine: Start sets it climbing, and Update moves it until it
 * passes its chosen height and then keeps it cruising. ChangeDirection picks a new heading, both
 * from its own repeating timer and from Update when a move gets nowhere. JumpOver moves the
 * transform itself for a few physics steps, and its flag holds Update back meanwhile.
 */
#include "creatures/BirdAI.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
constexpr int PushSteps = 10;
constexpr float StuckDistanceSquared = 9.99999944e-11f;

float RandomTurnDelay() { return Random::Range(20.0f, 40.0f); }
void RandomYaw(Transform& transform) {
    transform.SetEulerAngles({0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f});
}
}  // namespace

void BirdAI::Start() {
    m_animator = GetComponent<Animator>();
    m_capsuleMover = GetComponent<CharacterController>();
    moveState = MoveState::FlyUp;
    if (Animator* animator = m_animator.get()) animator->Play("Fly");
    if (!bStartRotationInitialized) RandomYaw(transform());
    currentHeight = Random::Range(heightRange.x, heightRange.y);
    Invoke("ChangeDirection", RandomTurnDelay(), [this] { ChangeDirection(); });
}

void BirdAI::Update() {
    if (bJumpOver || moveState == MoveState::Idle) return;
    CharacterController* mover = m_capsuleMover.get();
    if (!mover) return;
    const float dt = Time::deltaTime();
    const glm::vec3 f = transform().forward();
    glm::vec3 velocity(0.0f);
    if (moveState == MoveState::FlyUp) {
        const float s = tempSpeed;
        if (tempSpeed < flyingSpeed) tempSpeed += dt;
        // The bird flies against its forward vector. Level and at speed 1, it covers 1 unit per
        // second and climbs 0.5.
        velocity = {-f.x * s, 0.5f * s - f.y * s, -f.z * s};
        if (const float y = transform().position().y; y > currentHeight) {
            moveState = MoveState::FreeFly;
            currentHeight = y;
        }
    } else {
        // The vertical speed swings between -1 and 1 about every 7.9 s, which carries a level bird
        // some 2.5 units from lowest to highest.
        const float bob = std::sin(0.8f * static_cast<float>(Time::time()));
        velocity = {-f.x * flyingSpeed, bob - f.y * flyingSpeed, -f.z * flyingSpeed};
    }
    lastMovePos = transform().position();
    mover->Move(velocity * dt);
    const glm::vec3 moved = transform().position() - lastMovePos;
    if (glm::dot(moved, moved) < StuckDistanceSquared) ChangeDirection();
    lastMovePos = transform().position();
}

void BirdAI::ChangeDirection() {
    // A turn forced by a blocked path also drops the pending timed one, so a single call stays
    // scheduled and the wait begins anew.
    CancelInvoke("ChangeDirection");
    if (moveState != MoveState::Idle) RandomYaw(transform());
    Invoke("ChangeDirection", RandomTurnDelay(), [this] { ChangeDirection(); });
}

void BirdAI::InitStartRotation(int dir) {
    if (bStartRotationInitialized) return;
    CharacterAI::InitStartRotation(dir);
    static constexpr int SectorStart[] = {-45, 150, 240, 45};
    static constexpr int SectorEnd[] = {45, 220, 310, 135};
    if (dir < 0 || dir > 3) return;
    transform().SetEulerAngles({0.0f, static_cast<float>(Random::Range(SectorStart[dir], SectorEnd[dir])), 0.0f});
}

Routine BirdAI::JumpOver(float force) {
    bJumpOver = true;
    float step = Time::deltaTime();
    for (int count = 0; count < PushSteps; ++count) {
        transform().Translate({0.0f, force * step, 0.0f});
        co_await WaitForFixedUpdate();
        // The first push uses the frame's delta, the other nine the fixed step. With both at 0.02
        // s and force 5, the lift is 10 * 5 * 0.02 = 1 unit.
        step = Time::fixedDeltaTime();
    }
    bJumpOver = false;
}

}  // namespace Cubrix
