#pragma once
// The components one per-frame call (update, fixed update, late update, end of frame) goes to, in
// the order they joined the runtime. A disabled or paused component leaves the list after the walk
// that finds it so, and takes its old place again when it is enabled or resumed, so a frame walks
// only the components that have work, however many the scene holds.

#include <cstddef>
#include <vector>

namespace Cubrix {

class Component;

class HookList {
public:
    explicit HookList(bool Component::*listed) : m_listed(listed) {}

    // A component that has just joined the runtime; the walk running now does not reach it.
    void Append(Component& component);
    // A component listed before that may be due again: back in its place, reached by a running walk
    // if that place is still ahead of it.
    void Rejoin(Component& component);
    void EraseDestroyed();

    // Calls `call` on every listed component that is due, then lets the idle ones go.
    template <class Due, class Call>
    void Walk(Due&& due, Call&& call) {
        m_walkEnd = m_entries.size();
        m_walking = true;
        bool idleFound = false;
        for (m_walkAt = 0; m_walkAt < m_walkEnd; ++m_walkAt) {
            Component* component = m_entries[m_walkAt];
            if (IsIdle(*component)) idleFound = true;
            else if (due(*component)) call(*component);
        }
        m_walking = false;
        if (idleFound) DropIdle();
    }

private:
    static bool IsIdle(const Component& component);
    void DropIdle();

    bool Component::*m_listed;
    std::vector<Component*> m_entries;
    size_t m_walkAt = 0, m_walkEnd = 0;
    bool m_walking = false;
};

}  // namespace Cubrix
