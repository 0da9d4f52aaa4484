#pragma once
// Every player setting, declared once: its stored key, default and range, and the one reader and
// writer the game uses, so every read interprets a stored value the same way. A write that changes
// a setting tells its subscribers at once; each holds a handle that ends its subscription.

#include <functional>
#include <utility>

#include "state/Global.h"
#include "state/PreferenceKeys.h"
#include "state/SettingNotice.h"

namespace Cubrix {

// An on/off setting, stored as 1 or 0. `flag` is Global's copy, which the game reads each frame.
struct SwitchSetting {
    const char* key;
    bool fallback;
    bool* flag = nullptr;

    // Stored 1 is on, any other number off; nothing stored gives the fallback.
    bool Read() const;
    void Write(bool on) const;
    // Sets Global's copy from the stored value.
    void Load() const;
    // Writes the default when nothing is stored, leaving Global's copy and the subscribers alone.
    void StoreDefaultIfMissing() const;
    SettingSubscription Subscribe(std::function<void()> onChange) const {
        return SettingNotice::Subscribe(key, std::move(onChange));
    }
};

// A number within [low, high]. A stored value is kept as written; reads pull it into the range.
template <typename T>
struct RangeSetting {
    const char* key;
    T fallback;
    T low;
    T high;

    // Nothing stored, or a damaged value (not a number), gives the fallback.
    T Read() const;
    void Write(T value) const;
    SettingSubscription Subscribe(std::function<void()> onChange) const {
        return SettingNotice::Subscribe(key, std::move(onChange));
    }
};

namespace Settings {

inline constexpr SwitchSetting Sound{PreferenceKeys::AudioOn, true, &Global::bAudioOn};
inline constexpr SwitchSetting Reminders{PreferenceKeys::Notifications, true, &Global::bCanSendPush};
inline constexpr SwitchSetting DayAndNight{PreferenceKeys::DayNight, true, &Global::bDayNight};
// A factor on the player's look speed; the slider offers 0.2 to 1.8, a hand-edited 2 still plays.
inline constexpr RangeSetting<float> LookSensitivity{PreferenceKeys::Sensitivity, 1.0f, 0.2f, 2.0f};
// The view-distance level q of the list "Near", "Medium", "Far".
inline constexpr RangeSetting<int> ViewDistance{PreferenceKeys::Quality, 1, 0, 2};
// On: present every display refresh; off: every second one.
inline constexpr SwitchSetting FullFrameRate{PreferenceKeys::VSync, false};
inline constexpr SwitchSetting Flying{PreferenceKeys::Flying, false};
inline constexpr SwitchSetting Fullscreen{PreferenceKeys::Fullscreen, false};
// A factor on the size of every panel, button and label.
inline constexpr RangeSetting<float> UiScale{PreferenceKeys::UiScale, 1.0f, 0.75f, 2.0f};
// 0: the system's language; 1 and on: Translation::Offered()'s entries (English, German, Spanish).
inline constexpr RangeSetting<int> Language{PreferenceKeys::Language, 0, 0, 3};

// The chunk spawn radius of the view distance, 2q + 4; the fog ends beyond it.
int ChunkSpawnDistance();
// Display refreshes per presented frame.
int VSyncCount();
// Hands the stored fullscreen, interface size and language to the window, the canvases and the texts.
void ApplyDisplay();

}  // namespace Settings

}  // namespace Cubrix
