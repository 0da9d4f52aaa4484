#include "player/Inventory.h"

#include "player/PlayerController.h"
#include "shell/Global.h"

namespace Cubrix {

void Inventory::SetHeldBlock(uint16_t index) {
    HeldBlock = index;
    if (Global::playerController) Global::playerController->SetCurrentBlock(index);
}

}  // namespace Cubrix
