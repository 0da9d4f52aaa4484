#pragma once
// A key-value store of ints, floats and strings kept in one file of the persistent data folder.
// It loads on first use and again whenever the data folder changes, and writes on Save() (and in
// its destructor if changes are unsaved). A value that cannot be read is logged and reads as its
// default, the rest kept; a file that cannot be read at all is moved aside and the store starts empty.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PreferenceCodec.h"

namespace Cubrix {

class PreferenceStore {
public:
    enum class Format { Plain, Obscured };

    // `fileName` lives in the data folder; an obscured store keeps its secret in `keyFileName` beside it.
    PreferenceStore(std::string fileName, Format format, std::string keyFileName = {});
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    // The stored value whatever its type, for a reader that reports a value of the wrong type.
    std::optional<PreferenceValue> Find(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes unsaved changes; false (and logged) if the file could not be written.
    bool Save();
    // Drops unsaved changes and reads the file of the current data folder again.
    void Reload();

    // The folder the entries were read from (empty before first use).
    std::string loadedFolder();

private:
    template <class T>
    T Get(std::string_view key, T defaultValue);
    void Set(std::string_view key, PreferenceValue value);
    void EnsureLoaded();
    void LoadFrom(const std::string& folder);
    std::optional<PreferenceEntries> Decode(const std::string& bytes, std::string& error, std::vector<std::string>& rejected);
    bool SaveLocked();
    bool LoadKey();
    bool MoveAside(const std::string& path, const std::string& what, const std::string& reason,
                   const std::string& afterwards);

    const std::string m_fileName;
    const Format m_format;
    const std::string m_keyFileName;
    std::mutex m_mutex;
    std::optional<std::string> m_folder;
    PreferenceEntries m_entries;
    std::optional<PreferenceKey> m_key;
    bool m_dirty = false;
    // Set when a broken file could not be moved aside, so that saving cannot destroy it.
    bool m_saveBlocked = false;
};

}  // namespace Cubrix
