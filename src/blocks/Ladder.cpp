/*
 * Passes the player's contact with the trigger on to the moveToLadder link, true on entering and
 * false on leaving. Other objects are ignored.
 */
#include "blocks/Ladder.h"

#include "blocks/VoxelEventsLinks.h"
#include "platform/physics/Collider.h"

namespace Cubrix {

void Ladder::OnTriggerEnter(Collider& other) {
    if (VoxelEventsLinks::IsPlayer(other.gameObject()) && VoxelEventsLinks::moveToLadder)
        VoxelEventsLinks::moveToLadder(true);
}

void Ladder::OnTriggerExit(Collider& other) {
    if (VoxelEventsLinks::IsPlayer(other.gameObject()) && VoxelEventsLinks::moveToLadder)
        VoxelEventsLinks::moveToLadder(false);
}

}  // namespace Cubrix
