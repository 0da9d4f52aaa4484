/*
 * Keeps preference entries in memory behind one mutex and moves them to and from a file through
 * PreferenceCodec and Storage. Public calls that need the entries first run EnsureLoaded, which
 * notices a changed data folder, saves the old folder's changes and then calls LoadFrom. LoadFrom
 * resets the state and gets the secret key before it decodes the file. Damage found on the way is
 * moved aside or copied; if that fails, m_saveBlocked stops SaveLocked from overwriting the
 * evidence. Private methods expect the caller to hold the mutex, except Get and Set, which lock it
 * themselves.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace fs = std::filesystem;

namespace Cubrix {

namespace {

// The error_code overload does not throw on a failed query; such a failure reads as false.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

PreferenceStore::PreferenceStore(std::string fileName, Format format, std::string keyFileName)
    : m_fileName(std::move(fileName)), m_format(format), m_keyFileName(std::move(keyFileName)) {}

// Uses SaveLocked without EnsureLoaded, so a store that was never used reads and writes nothing
// here, and unsaved entries go to the folder they were loaded from even if the data folder has
// changed since.
PreferenceStore::~PreferenceStore() {
    std::lock_guard lock(m_mutex);
    SaveLocked();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no place for them, so they could not survive a save.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"" + std::string(key) + "\" not set: " + std::to_string(value) +
                     " is not a finite number");
        // The value stored earlier under this key stays as it was.
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Looks at the key only, so it can be true where GetInt returns the default because the stored
// value is a float.
bool PreferenceStore::HasKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    return m_entries.find(key) != m_entries.end();
}

std::optional<PreferenceValue> PreferenceStore::Find(std::string_view key) {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) return std::nullopt;
    // A copy is returned, so it stays valid once the lock is released and another thread changes
    // the entry.
    return found->second;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    // Deleting an absent key leaves the store unchanged, so it causes no write.
    if (auto found = m_entries.find(key); found != m_entries.end()) {
        m_entries.erase(found);
        m_dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    m_entries.clear();
    m_dirty = true;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    return SaveLocked();
}

// Calls LoadFrom directly because EnsureLoaded would save first. This also lifts a save block,
// which is set again if the damage is still there.
void PreferenceStore::Reload() {
    std::lock_guard lock(m_mutex);
    LoadFrom(Storage::PersistentDataPath());
}

std::string PreferenceStore::loadedFolder() {
    std::lock_guard lock(m_mutex);
    return m_folder.value_or(std::string());
}

// Takes the mutex itself; std::mutex is not recursive, so a caller must not hold it already.
template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue) {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    auto found = m_entries.find(key);
    // A value stored under another type reads as absent.
    if (found == m_entries.end() || !std::holds_alternative<T>(found->second)) return defaultValue;
    return std::get<T>(found->second);
}

// Marks the store dirty only on a real change. Variants compare by type as well as value: over a
// stored int 5, SetInt 5 does nothing, while SetFloat 5 replaces the entry.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    std::lock_guard lock(m_mutex);
    EnsureLoaded();
    auto found = m_entries.find(key);
    if (found == m_entries.end()) m_entries.emplace(std::string(key), std::move(value));
    else if (found->second != value) found->second = std::move(value);
    else return;
    m_dirty = true;
}

void PreferenceStore::EnsureLoaded() {
    // Before first use m_folder is unset and matches no folder, so the load goes ahead and
    // SaveLocked returns at once.
    if (m_folder == Storage::DataFolder()) return;
    // Changes made under the previous folder belong there.
    SaveLocked();
    LoadFrom(Storage::PersistentDataPath());
}

// Everything is reset before the file is read, so each early return leaves an empty, unchanged
// store that belongs to the new folder. m_folder has to be set first because LoadKey builds its
// path from it.
void PreferenceStore::LoadFrom(const std::string& folder) {
    m_folder = folder;
    m_entries.clear();
    m_key.reset();
    m_dirty = false;
    m_saveBlocked = false;
    // Comes after m_saveBlocked is cleared, since LoadKey may set it through MoveAside. Without a
    // key there is nothing to seal a save with, so saving is blocked.
    if (m_format == Format::Obscured && !LoadKey()) m_saveBlocked = true;

    const std::string path = folder + "/" + m_fileName;
    const std::optional<std::string> bytes = Storage::ReadAllBytes(path);
    // A file that does not exist is the normal first run and is not logged.
    if (!bytes) {
        if (Exists(path)) MoveAside(path, "Preference store", "it cannot be read", "the store starts empty");
        return;
    }
    std::string error;
    std::vector<std::string> rejected;
    std::optional<PreferenceEntries> entries = Decode(*bytes, error, rejected);
    if (!entries) {
        MoveAside(path, "Preference store", error, "the store starts empty");
        return;
    }
    m_entries = std::move(*entries);
    if (rejected.empty()) return;
    // The next save drops the bad values; the file as it was stays where it can be looked at.
    const std::optional<std::string> copy = Storage::KeepDamagedCopy(path);
    // Without a copy, the next save would destroy the only record of the rejected values.
    if (!copy) m_saveBlocked = true;
    for (const std::string& key : rejected)
        Log::Error("Preference \"" + key + "\" in " + path + " is not an int, a float or a string that fits; it reads as its default" +
                   (copy ? "; the file as it was is kept as " + *copy : std::string()));
}

std::optional<PreferenceEntries> PreferenceStore::Decode(const std::string& bytes, std::string& error,
                                                         std::vector<std::string>& rejected) {
    if (m_format == Format::Plain) return PreferenceCodec::DecodePlain(bytes, error, &rejected);
    // LoadFrom treats this like undecodable bytes and moves the store file aside.
    if (!m_key) {
        error = "its secret key is not available";
        return std::nullopt;
    }
    return PreferenceCodec::DecodeObscured(bytes, *m_key, error, &rejected);
}

// Returns true with m_key set, or false with it unset. A missing key file leads straight to a new
// key; a damaged one must first be moved out of the way.
bool PreferenceStore::LoadKey() {
    const std::string path = *m_folder + "/" + m_keyFileName;
    if (std::optional<std::string> bytes = Storage::ReadAllBytes(path)) {
        if (bytes->size() == std::tuple_size_v<PreferenceKey>) {
            PreferenceKey key;
            std::copy(bytes->begin(), bytes->end(), key.begin());
            m_key = key;
            return true;
        }
        const std::string reason = "it has " + std::to_string(bytes->size()) + " bytes instead of " +
                                   std::to_string(std::tuple_size_v<PreferenceKey>);
        if (!MoveAside(path, "Secret key", reason, "a new key is made")) return false;
    } else if (Exists(path) && !MoveAside(path, "Secret key", "it cannot be read", "a new key is made")) {
        return false;
    }
    // A store sealed with a lost key fails authentication and is moved aside, not overwritten.
    const PreferenceKey key = PreferenceCodec::NewKey();
    const std::string_view keyBytes(reinterpret_cast<const char*>(key.data()), key.size());
    // The key must be on disk before anything is sealed with it, or the next run could not open
    // the store.
    if (!Storage::WriteAllAtomic(path, keyBytes, FileAccess::OwnerOnly)) {
        Log::Error("Cannot keep a secret key in " + path + "; " + m_fileName + " will not be saved");
        return false;
    }
    m_key = key;
    return true;
}

// Frees the path for a fresh file. On failure it blocks saving itself, so LoadFrom can ignore the
// result.
bool PreferenceStore::MoveAside(const std::string& path, const std::string& what, const std::string& reason,
                                const std::string& afterwards) {
    std::string failure;
    const std::optional<std::string> aside = Storage::SetAsideWithTime(path, failure);
    if (!aside) {
        Log::Error(what + " " + path + " is damaged (" + reason + ") and could not be moved aside (" + failure +
                   "); it is left in place and will not be overwritten");
        m_saveBlocked = true;
        return false;
    }
    Log::Error(what + " " + path + " is damaged (" + reason + "); moved it to " + *aside + "; " + afterwards);
    return true;
}

// The caller holds the mutex. Having nothing to write counts as success, even while saving is
// blocked.
bool PreferenceStore::SaveLocked() {
    if (!m_dirty || !m_folder) return true;
    const std::string path = *m_folder + "/" + m_fileName;
    if (m_saveBlocked) {
        Log::Error("Not saving " + path + " (see the earlier error)");
        return false;
    }
    // m_key can be dereferenced here: an obscured store without one was blocked in LoadFrom and
    // has already returned.
    const bool saved = m_format == Format::Plain
                           ? Storage::WriteAllAtomic(path, PreferenceCodec::EncodePlain(m_entries))
                           : Storage::WriteAllAtomic(path, PreferenceCodec::EncodeObscured(m_entries, *m_key),
                                                     FileAccess::OwnerOnly);
    // After a failed write the store stays dirty, so a later save tries again.
    if (saved) m_dirty = false;
    return saved;
}

}  // namespace Cubrix
