#pragma once
// The change notice of the player settings: a callback per stored key, held by a handle that ends
// the subscription when it goes.

#include <cstdint>
#include <functional>

namespace Cubrix {

// Ends its subscription when it goes, so a callback never outlives the object that holds it.
class SettingSubscription {
public:
    SettingSubscription() = default;
    explicit SettingSubscription(uint64_t id) : m_id(id) {}
    SettingSubscription(SettingSubscription&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
    SettingSubscription& operator=(SettingSubscription&& other) noexcept;
    SettingSubscription(const SettingSubscription&) = delete;
    SettingSubscription& operator=(const SettingSubscription&) = delete;
    ~SettingSubscription() { Unsubscribe(); }

    void Unsubscribe();
    bool active() const { return m_id != 0; }

private:
    uint64_t m_id = 0;
};

// Subscribers by stored key. Callbacks run on the main thread, in the order they subscribed.
class SettingNotice {
public:
    static SettingSubscription Subscribe(const char* key, std::function<void()> onChange);
    static void Notify(const char* key);
    static void Unsubscribe(uint64_t id);
};

}  // namespace Cubrix
