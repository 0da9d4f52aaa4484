/*
 * Centres the cloud ring on the player once, then shifts single groups each time the repeating
 * check runs. Initialize has to collect the child groups before ShowCloud and CheckDistance have
 * anything to work on, and a second run would list them twice.
 */
#include "environment/CloudController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

// The jump is shorter than twice the limit, so a moved group lands inside it and does not bounce
// back: with the centre at 0, 206 becomes -194.
float Wrapped(float value, float centre) {
    const float away = value - centre;
    if (away > CloudController::WrapDistance) return value - CloudController::WrapSpan;
    if (away < -CloudController::WrapDistance) return value + CloudController::WrapSpan;
    return value;
}

}  // namespace

void CloudController::Initialize() {
    if (PlayerController* player = Global::playerController.get()) {
        const glm::vec3 at = player->transform().position();
        // Only x and z follow the player; the ring keeps its own height.
        transform().SetPosition({at.x, transform().position().y, at.z});
    }
    for (int i = 0; i < transform().childCount(); ++i) cloudGroups.push_back(transform().GetChild(i));
    ShowCloud(bShowClouds);
    InvokeRepeating("CheckDistance", CheckInterval, CheckInterval, [this] { CheckDistance(); });
}

void CloudController::ShowCloud(bool show) {
    bShowClouds = show;
    for (const Ref<Transform>& group : cloudGroups)
        if (group) group->gameObject().SetActive(show);
}

void CloudController::CheckDistance() {
    PlayerController* player = Global::playerController.get();
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    for (const Ref<Transform>& group : cloudGroups) {
        if (!group) continue;
        const glm::vec3 position = group->position();
        group->SetPosition({Wrapped(position.x, at.x), position.y, Wrapped(position.z, at.z)});
    }
}

}  // namespace Cubrix
