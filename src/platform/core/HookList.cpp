/*
 * Keeps components in join order, with a flag inside each component telling whether it is listed,
 * and corrects the indices of a running walk when one comes back mid-walk.
 */
#include "platform/core/HookList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Cubrix {

bool HookList::IsIdle(const Component& component) { return !component.enabled() || component.frameCallsPaused(); }

void HookList::Append(Component& component) {
    component.*m_listed = true;
    m_entries.push_back(&component);
}

void HookList::Rejoin(Component& component) {
    if (component.*m_listed) return;
    component.*m_listed = true;
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), &component,
                                        [](const Component* a, const Component* b) { return a->joinOrder() < b->joinOrder(); });
    const auto at = static_cast<size_t>(place - m_entries.begin());
    m_entries.insert(place, &component);
    if (!m_walking) return;
    // With the walk at index 2, an insertion at 1 moves the current component to 3; following it
    // there keeps it from being called twice.
    if (at <= m_walkAt) ++m_walkAt;
    if (at <= m_walkEnd) ++m_walkEnd;
}

void HookList::EraseDestroyed() {
    std::erase_if(m_entries, [](const Component* component) { return component->destroyPending(); });
}

void HookList::DropIdle() {
    std::erase_if(m_entries, [&](Component* component) {
        // Asked again, since a later call in the same walk may have enabled it.
        if (!IsIdle(*component)) return false;
        component->*m_listed = false;
        return true;
    });
}

}  // namespace Cubrix
