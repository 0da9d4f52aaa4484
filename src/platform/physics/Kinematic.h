#pragma once
// Marks an object's colliders as moving, so that they take part in trigger events without a
// character mover (a thrown coin, a treasure that flies to the player). Colliders on this object or
// on its children count. Character movers count as moving without it.

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"

namespace Cubrix {

class Kinematic : public Component {
public:
    Kinematic() { s_all.push_back(this); }
    Kinematic(const Kinematic& other) : Component(other) { s_all.push_back(this); }
    Kinematic& operator=(const Kinematic&) = delete;
    ~Kinematic() override { std::erase(s_all, this); }

    // Every one that exists, enabled or not, for the trigger pass to find what moves.
    static const std::vector<Kinematic*>& all() { return s_all; }

private:
    static inline std::vector<Kinematic*> s_all;
};

}  // namespace Cubrix
