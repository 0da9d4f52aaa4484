#pragma once
// Which trigger pairs touch, step by step, and the enter, stay and exit calls that follow from it.
// Both objects of a pair hear about each other.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace Cubrix {

class Collider;
class GameObject;

class TriggerEvents {
public:
    struct Contact {
        uint64_t idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    // The pairs that touch after this step: enter for new ones, stay for kept ones, exit for lost ones.
    void Step(const std::vector<Contact>& contacts);
    // A collider left the world: its pairs end now, with exit calls when `notify` is set and the other
    // side is not being destroyed as well.
    void Forget(uint64_t id, Collider& collider, bool notify);

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Ref<Collider> a, b;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    static void Deliver(Kind kind, GameObject& receiver, Collider& other, bool leaving);

    std::map<Key, Pair> m_pairs;
};

}  // namespace Cubrix
