#include "state/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"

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
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

SettingSubscription& SettingSubscription::operator=(SettingSubscription&& other) noexcept {
    if (this != &other) {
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
        if (found == Subscribers().end()) continue;
        const std::function<void()> onChange = found->onChange;
        onChange();
    }
}

bool SwitchSetting::Read() const { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }

void SwitchSetting::Write(bool on) const {
    const bool changed = Read() != on;
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    if (flag) *flag = on;
    if (changed) SettingNotice::Notify(key);
}

void SwitchSetting::Load() const {
    if (flag) *flag = Read();
}

void SwitchSetting::StoreDefaultIfMissing() const {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, fallback ? 1 : 0);
}

template <typename T>
T RangeSetting<T>::Read() const {
    if constexpr (std::is_floating_point_v<T>) {
        const T stored = PlayerPrefs::GetFloat(key, fallback);
        return std::isfinite(stored) ? std::clamp(stored, low, high) : fallback;
    } else {
        return std::clamp(static_cast<T>(PlayerPrefs::GetInt(key, fallback)), low, high);
    }
}

template <typename T>
void RangeSetting<T>::Write(T value) const {
    const T before = Read();
    if constexpr (std::is_floating_point_v<T>)
        PlayerPrefs::SetFloat(key, value);
    else
        PlayerPrefs::SetInt(key, value);
    if (Read() != before) SettingNotice::Notify(key);
}

template struct RangeSetting<int>;
template struct RangeSetting<float>;

namespace Settings {

int ChunkSpawnDistance() { return 2 * ViewDistance.Read() + 4; }

int VSyncCount() { return FrameRate.Read() == FullFrameRate ? 1 : 2; }

}  // namespace Settings

}  // namespace Cubrix
