/*
 * Drives a walking animal frame by frame, alternating between a walk timer and a rest timer.
 * Update first settles whether the player is near enough, then picks walking or resting, then
 * moves the controller by the resulting velocity. While the animal walks, a repeating CheckMove
 * call compares positions and turns it when it has hardly moved. EnterWater raises the swim flag
 * that Update reads, and a delayed EndSwim lowers it.
 */
#include "creatures/AnimalAI.h"

#include <glm/geometric.hpp>

#include "blocks/VoxelEventsLinks.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "world/Engine.h"

namespace Cubrix {

namespace {
constexpr float SwimLift = 11.0f;       // upward acceleration in water
constexpr float SwimRiseLimit = 1.2f;   // units per second
constexpr float FirstCheckDelay = 0.7f;
constexpr float CheckInterval = 0.5f;
}  // namespace

float AnimalAI::RandomMoveTime() { return Random::Range(0.2f, 100.0f); }

void AnimalAI::Start() {
    moveTime = RandomMoveTime();
    m_capsuleMover = GetComponent<CharacterController>();
}

void AnimalAI::Update() {
    CharacterController* mover = m_capsuleMover.get();
    GameObject* player = VoxelEventsLinks::playerObject ? VoxelEventsLinks::playerObject() : nullptr;
    if (!mover || !player) return;
    const float dt = Time::deltaTime();
    const glm::vec3 position = transform().position();

    // The controller's enabled state marks the sleep, so the shutdown runs once; moveTime,
    // coolDown and velocity keep their values until the player returns.
    if (glm::distance(position, player->transform().position()) > m_stopDistance) {
        if (mover->enabled()) {
            PlayMoveAnim(false);
            mover->Move(glm::vec3(0.0f));
            mover->SetEnabled(false);
            ShowMesh(false);
        }
        return;
    }
    if (!mover->enabled()) {
        ShowMesh(true);
        mover->SetEnabled(true);
    }
    if (position.y < static_cast<float>(Engine::lowLimit - 5)) {
        // Fell out of the world: drop back in from above, shown again once it lands.
        transform().SetPosition({position.x, static_cast<float>(Engine::highLimit + 5), position.z});
        velocity = glm::vec3(0.0f);
        ShowMesh(false);
        return;
    }

    // The walk timer runs down first, then bMove drops and coolDown runs down, then a new moveTime
    // is drawn; the next walk starts on the frame after that.
    if (moveTime > 0.0f) {
        moveTime -= dt;
        if (!bMove) {
            bMove = true;
            Invoke("CheckMove", FirstCheckDelay, [this] { CheckMove(); });
            lastMovePos = transform().position();
            if (bStartRotationInitialized) bStartRotationInitialized = false;
            else Rotate(Random::Range(0, 4));
        }
    } else if (!bMove) {
        if (coolDown > 0.0f) coolDown -= dt;
        else moveTime = RandomMoveTime();
    } else if (bSwim) {
        moveTime = RandomMoveTime();  // an animal never stops in water
    } else {
        bMove = false;
        CancelInvoke("CheckMove");
        coolDown = Random::Range(0.0f, 20.0f);
    }
    PlayMoveAnim(bMove);

    const glm::vec3 f = transform().forward();
    // The animal walks against its forward vector, hence the minus signs; h.y holds the world z
    // part.
    const glm::vec2 h = bMove ? moveSpeed * glm::vec2(-f.x, -f.z) : glm::vec2(0.0f);
    const glm::vec3 g = Physics::gravity;
    if (bSwim) velocity.y = std::min(velocity.y + SwimLift * dt, SwimRiseLimit);
    else velocity += g * dt;
    // Caps the fall at one second's worth of gravity: with gravity at -9.81, velocity.y goes no
    // lower than -9.81.
    if (velocity.y < g.y) velocity.y = g.y;
    mover->Move({(h.x + velocity.x) * dt, velocity.y * dt, (h.y + velocity.z) * dt});
    if (mover->isGrounded()) {
        velocity = glm::vec3(0.0f);
        if (!bMeshEnabled) ShowMesh(true);
    }
}

void AnimalAI::EnterWater() {
    bSwim = true;
    // Restarts the countdown, so that an EndSwim left from an earlier call cannot end the swim
    // early.
    CancelInvoke("EndSwim");
    Invoke("EndSwim", 0.15f, [this] { EndSwim(); });
}

void AnimalAI::CheckMove() {
    // At moveSpeed 1 an open path gives about 0.5 units in the 0.5 s between checks; less than 0.3
    // counts as blocked.
    if (bMove && glm::distance(transform().position(), lastMovePos) < moveSpeed * 0.3f) {
        int dir = Random::Range(0, 4);
        while (dir == currentDir) dir = Random::Range(0, 4);
        Rotate(dir);
    }
    lastMovePos = transform().position();
    CancelInvoke("CheckMove");
    Invoke("CheckMove", CheckInterval, [this] { CheckMove(); });
}

void AnimalAI::Rotate(int dir) {
    if (dir < 0) return;
    // Start angle of each quarter turn: dir 0 covers -45 to 45, 1 covers 135 to 225, 2 covers 225
    // to 315 and 3 covers 45 to 135. A dir above 3 changes currentDir only.
    static constexpr int SectorStart[] = {-45, 135, 225, 45};
    if (dir <= 3) {
        const int lo = SectorStart[dir];
        transform().SetLocalEulerAngles({0.0f, static_cast<float>(Random::Range(lo, lo + 90)), 0.0f});
    }
    currentDir = dir;
}

void AnimalAI::PlayMoveAnim(bool value) {
    Animator* animator = m_animator.get();
    if (!animator || value == bMoveAnim) return;
    bMoveAnim = value;
    if (value) {
        animator->SetTrigger("TR_Move");
    } else {
        animator->SetTrigger("TR_Idle");
        animator->SetInteger("Index_Idle", Random::Range(0, 3));
    }
}

void AnimalAI::ShowMesh(bool enable) {
    if (enable == bMeshEnabled) return;
    bMeshEnabled = enable;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(enable);
}

void AnimalAI::InitStartRotation(int dir) {
    if (bStartRotationInitialized) return;
    CharacterAI::InitStartRotation(dir);
    Rotate(dir);
}

}  // namespace Cubrix
