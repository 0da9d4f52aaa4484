#pragma once
// Connects the world and the block behaviours to the creatures: creature-spawning blocks placed by
// the player, the bird push-out and the land animal's swimming. The creature store (above, in the
// player's folder) connects them when it wakes, handing in how it keeps a new creature, and
// disconnects them when it goes.

#include <functional>

namespace Cubrix {

class CharacterAI;

class CreatureLinks {
public:
    // Keeps a creature a spawning block made, so the world's save writes it; unset, none is kept.
    static inline std::function<void(CharacterAI& creature)> storeCreature;

    static void Connect(std::function<void(CharacterAI& creature)> store);
    static void Disconnect();
};

}  // namespace Cubrix
