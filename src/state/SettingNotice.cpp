/*
 * Keeps one process-wide list of callbacks by setting key and runs those whose key is notified.
 * Subscribe returns a handle holding the entry's id, and that handle's end removes the entry.
 * Nothing here locks, so all calls belong on one thread.
 */
#include "state/SettingNotice.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Cubrix {

namespace {

struct Subscriber {
    uint64_t id;
    std::string key;
    std::function<void()> onChange;
};

// Never destroyed: a handle may still end its subscription while the program exits.
std::vector<Subscriber>& Subscribers() {
    static auto* subscribers = new std::vector<Subscriber>;
    return *subscribers;
}

uint64_t NextId() {
    // Ids start at 1, since 0 marks a handle without a subscription.
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

SettingSubscription& SettingSubscription::operator=(SettingSubscription&& other) noexcept {
    if (this != &other) {
        // Without this the entry held so far would stay listed with no handle left to remove it.
        Unsubscribe();
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void SettingSubscription::Unsubscribe() {
    if (m_id != 0) SettingNotice::Unsubscribe(m_id);
    m_id = 0;
}

SettingSubscription SettingNotice::Subscribe(const char* key, std::function<void()> onChange) {
    const uint64_t id = NextId();
    Subscribers().push_back({id, key, std::move(onChange)});
    return SettingSubscription(id);
}

void SettingNotice::Unsubscribe(uint64_t id) {
    std::erase_if(Subscribers(), [id](const Subscriber& s) { return s.id == id; });
}

void SettingNotice::Notify(const char* key) {
    // A callback may subscribe or unsubscribe; it must not shift the list under this loop.
    std::vector<uint64_t> due;
    for (const Subscriber& s : Subscribers())
        if (s.key == key) due.push_back(s.id);
    for (uint64_t id : due) {
        auto found =
            std::find_if(Subscribers().begin(), Subscribers().end(), [id](const Subscriber& s) { return s.id == id; });
        // An earlier callback of this round may have ended this subscription.
        if (found == Subscribers().end()) continue;
        // A copy, because the callback may end its own subscription or grow the list, which would
        // destroy or move the stored function while it runs.
        const std::function<void()> onChange = found->onChange;
        onChange();
    }
}

}  // namespace Cubrix
