#pragma once
// Connects the world and the block behaviours to the creatures: creature-spawning blocks placed by
// the player, the bird push-out and the land animal's swimming. The creature store connects them
// when it wakes and disconnects them when it goes.

namespace Cubrix {

class CreatureLinks {
public:
    static void Connect();
    static void Disconnect();
};

}  // namespace Cubrix
