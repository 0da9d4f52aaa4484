/*
 * Steers one fish per frame: it wiggles the yaw around a base heading, moves the character
 * controller along it, and reads the position back to learn whether something blocked the way. The
 * heading comes either from the spawner through InitStartRotation or from a random draw in Start.
 * A fish far from the player keeps its state but does nothing until the player is near again.
 */
#include "creatures/FishAI.h"

#include <glm/geometric.hpp>

#include "blocks/VoxelEventsLinks.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "world/Engine.h"

namespace Cubrix {

float FishAI::BaseYaw(int dir) {
    static constexpr float Yaw[] = {0.0f, 180.0f, 270.0f, 90.0f};
    return dir >= 0 && dir <= 3 ? Yaw[dir] : 0.0f;
}

void FishAI::Start() {
    m_capsuleMover = GetComponent<CharacterController>();
    // A facing of -1 leaves the flag unset, so such a fish gets its random heading here.
    if (!bStartRotationInitialized) Rotate(Random::Range(0, 4));
    animTime = swimRotationCurve.startTime();
}

void FishAI::Update() {
    if (transform().position().y < FloorY) {
        Destroy(&gameObject());
        return;
    }
    CharacterController* mover = m_capsuleMover.get();
    GameObject* player = VoxelEventsLinks::playerObject ? VoxelEventsLinks::playerObject() : nullptr;
    if (!mover || !player) return;
    if (glm::distance(transform().position(), player->transform().position()) > stopDistance) {
        if (mover->enabled()) {
            mover->Move(glm::vec3(0.0f));
            mover->SetEnabled(false);
        }
        return;
    }
    if (!mover->enabled()) mover->SetEnabled(true);

    const float fixedStep = Time::fixedDeltaTime();
    animTime += fixedStep;
    if (animTime > swimRotationCurve.endTime()) animTime = swimRotationCurve.startTime();
    const glm::vec3 euler = transform().eulerAngles();
    transform().SetEulerAngles({euler.x, currentRotY + swimRotationCurve.Evaluate(animTime), euler.z});

    // Read after the wiggle is applied, so the path sways with the body; travel runs against this
    // forward vector.
    const glm::vec3 f = transform().forward();
    const glm::vec3 g = Physics::gravity;
    glm::vec3 v(moveSpeed * -f.x, 0.0f, moveSpeed * -f.z);
    if (!bFirstGround) {
        bFirstGround = mover->isGrounded();
        // Gravity counts here as a whole speed, whereas below only its fixed-step share is added.
        // The velocity is rebuilt each frame, so the fall does not accelerate.
        v += g;  // a new fish drops to the bottom first
    }
    if (bMoveUp) {
        v -= g * fixedStep;
        if (transform().position().y > static_cast<float>(Engine::SeaLevel)) bMoveUp = false;
    } else {
        v += g * fixedStep;
    }
    mover->Move(v * Time::deltaTime());

    const glm::vec3 position = transform().position();
    // A blocked axis leaves its coordinate exactly as it was last frame, so one unchanged axis is
    // enough to turn.
    if (position.x == lastMovePos.x || position.z == lastMovePos.z) {
        int dir = Random::Range(0, 4);
        while (dir == currentDir) dir = Random::Range(0, 4);
        // The redraw above rules out the current heading, so a blocked fish does change direction.
        Rotate(dir);
        if (!bMoveUp && position.y < static_cast<float>(Engine::SeaLevel - 2)) bMoveUp = true;
    }
    lastMovePos = position;
}

void FishAI::Rotate(int dir) {
    if (dir >= 0 && dir <= 3) currentRotY = BaseYaw(dir);
    currentDir = dir;
}

void FishAI::InitStartRotation(int dir) {
    if (bStartRotationInitialized) return;
    CharacterAI::InitStartRotation(dir);
    Rotate(dir);
}

}  // namespace Cubrix
