/*
 * Forwards static calls to the PreferenceStore that File::Instance() returns, so callers need no
 * store object; loading, locking and saving all happen in that store.
 */
#pragma once
// Process-wide static access to one preference store; `File` names the store (its Instance()).
// PlayerPrefs and ObscuredPrefs are the two the game uses.

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace Cubrix {

// Holds no state of its own. Instance() is looked up only when a member is instantiated, so File
// may itself derive from StaticPreferences<File>.
template <class File>
class StaticPreferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static std::optional<PreferenceValue> Find(std::string_view key) { return Store().Find(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static void Reload() { Store().Reload(); }

    // Asks for the instance on every call and caches nothing. The returned reference is not owned
    // by the caller, so File must keep the store alive.
    static PreferenceStore& Store() { return File::Instance(); }
};

}  // namespace Cubrix
