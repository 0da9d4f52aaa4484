/*
 * Reads and writes the player settings in the plain preference store and derives display values
 * from them. A write stores first and notifies last, so a subscriber that reads the setting gets
 * the new value.
 */
#include "state/Settings.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/text/Translation.h"
#include "platform/ui/Canvas.h"

namespace Cubrix {

bool SwitchSetting::Read() const { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }

void SwitchSetting::Write(bool on) const {
    // Compared before storing, since Read would give the new value afterwards. Writing the default
    // where nothing is stored counts as no change.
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
        // Checked first because clamp can't pull NaN into a range; infinity gives the fallback
        // too, not a bound.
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
    // Compares what reads give, not what is stored: raising UiScale from 2 to 3 stores 3, but both
    // read as 2, so nobody is told.
    if (Read() != before) SettingNotice::Notify(key);
}

// The template bodies are visible only in this file, so each number type in use needs its line
// here to link.
template struct RangeSetting<int>;
template struct RangeSetting<float>;

namespace Settings {

// Levels 0, 1 and 2 give 4, 6 and 8.
int ChunkSpawnDistance() { return 2 * ViewDistance.Read() + 4; }

int VSyncCount() { return FullFrameRate.Read() ? 1 : 2; }

void ApplyDisplay() {
    Application::SetFullscreen(Fullscreen.Read());
    Canvas::SetUiScale(UiScale.Read());
    const int language = Language.Read();
    const std::vector<std::string>& offered = Translation::Offered();
    // Entries count from 1, so a stored 2 picks offered[1]; the size check keeps the index inside
    // a shorter list.
    Translation::Use(language == 0 || static_cast<size_t>(language) > offered.size() ? Translation::SystemLanguage()
                                                                                      : offered[static_cast<size_t>(language) - 1]);
}

}  // namespace Settings

}  // namespace Cubrix
