#pragma once
// The app's folders and whole-file access. Every write is atomic: a crash or a failed write leaves
// the old file or the new one, never a mix.

#include <optional>
#include <string>
#include <string_view>

namespace Cubrix {

// Who may read a written file: everyone (0644) or only this user (0600, for secrets).
enum class FileAccess { Shared, OwnerOnly };

class Storage {
public:
    // The persistent data folder: the path set by SetPersistentDataPath (the --data flag), else
    // $CUBRIX_DATA_DIR, else the system's (SDL_GetPrefPath): on a desktop $XDG_DATA_HOME/cubrix
    // (default ~/.local/share/cubrix). Created if missing.
    static std::string PersistentDataPath();
    // The same folder, named without touching the disk: for a caller that asks every frame whether
    // the folder has changed.
    static std::string DataFolder();
    // $XDG_CACHE_HOME/cubrix (default ~/.cache/cubrix), or "<data>/cache" when the data folder is overridden.
    static std::string TemporaryCachePath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(std::string path);
    // $HOME, else the user's entry in the password database.
    static std::string HomeFolder();

    // The whole file, or empty if it is missing or cannot be read (the latter is logged).
    static std::optional<std::string> ReadAllBytes(const std::string& path);
    // Replaces the file with `bytes` through a temporary file in the same folder; creates missing
    // parent folders. On failure logs an error naming the path, leaves the old file and returns false.
    static bool WriteAllAtomic(const std::string& path, std::string_view bytes,
                               FileAccess access = FileAccess::Shared);
    // Deletes the temporary files that writes cut short (a killed save) left in `folder`; only call
    // it while nothing writes there. Returns how many were removed.
    static int RemoveTemporaryFiles(const std::string& folder);
    // Renames a damaged file to "<path>.damaged", or "<path>.damaged-2", -3 ... when that is taken,
    // so earlier copies are never overwritten. The new path, or none (logged) when it cannot.
    static std::optional<std::string> SetAside(const std::string& path);
    // Keeps a copy of a file whose damaged parts are about to be mended by the next write, as
    // "<path>.damaged-<time>" (and "-2", "-3" ... within the same second); the file stays in place.
    // The copy's path, or none (logged) when it cannot be made.
    static std::optional<std::string> KeepDamagedCopy(const std::string& path);
    // Renames a damaged file that cannot be read at all to "<path>.damaged-<time>" (and "-2", "-3"
    // ... within the same second), so a fresh one can be written. The new path, or none with the
    // reason in `reason`; the caller logs either, in its own words.
    static std::optional<std::string> SetAsideWithTime(const std::string& path, std::string& reason);
    // The user's documents folder: $XDG_DOCUMENTS_DIR, else the one named in the user's
    // ~/.config/user-dirs.dirs, else ~/Documents.
    static std::string DocumentsFolder();
};

}  // namespace Cubrix
