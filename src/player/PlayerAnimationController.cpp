/*
 * Turns named animation events into the last clicked button of the player's camera event sender,
 * and does nothing without a player or sender.
 */
#include "player/PlayerAnimationController.h"

#include "blocks/CameraEventsSender.h"
#include "player/PlayerController.h"
#include "state/Global.h"

namespace Cubrix {

namespace {
void PressButton(ButtonTypes button) {
    PlayerController* player = Global::playerController.get();
    if (player && player->cameraEventsSender) player->cameraEventsSender->lastClickedButton = button;
}
}  // namespace

void PlayerAnimationController::AddBlock() { PressButton(ButtonTypes::add); }

void PlayerAnimationController::RemoveBlock() { PressButton(ButtonTypes::delete_); }

// Names must match exactly, case included; other events are ignored.
void PlayerAnimationController::OnAnimationEvent(const std::string& name) {
    if (name == "AddBlock") AddBlock();
    else if (name == "RemoveBlock") RemoveBlock();
}

}  // namespace Cubrix
