#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Cubrix {

namespace {

struct PathState {
    std::mutex mutex;
    std::string overridePath;
};

// A function-local static is built on first use, so it is ready even for calls made while other
// globals are being set up.
PathState& pathState() {
    static PathState state;
    return state;
}

std::string EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // Relative values are invalid for the XDG variables and would depend on the working folder.
    if (!value || value[0] != '/') return {};
    return value;
}

std::string OverriddenDataPath() {
    PathState& state = pathState();
    {
        // The lock covers only the override, which is copied out before it is released.
        std::lock_guard lock(state.mutex);
        if (!state.overridePath.empty()) return state.overridePath;
    }
    if (const char* fromEnvironment = std::getenv("CUBRIX_DATA_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return {};
}

// With XDG_DATA_HOME unset and home /home/player, ".local/share" gives
// /home/player/.local/share/cubrix.
std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    std::string base = EnvironmentPath(variable);
    if (base.empty()) base = Storage::HomeFolder() + "/" + fallbackUnderHome;
    return base + "/cubrix";
}

// The system's folder for the app's own data: on a desktop the same $XDG_DATA_HOME/cubrix the game
// always used (no organisation folder, so existing worlds stay where they are), on a phone the app's
// private storage. SDL would take a relative $XDG_DATA_HOME as it is (and make folders there) and
// gives up without $HOME; the old rule answers then, so a save never moves with the working folder.
std::string AskDefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    char* preferred = xdg && xdg[0] != '/' ? nullptr : SDL_GetPrefPath("", "cubrix");
    if (!preferred) return XdgFolder("XDG_DATA_HOME", ".local/share");
    fs::path folder(preferred);
    SDL_free(preferred);
    // SDL ends the folder with a separator.
    return (folder.has_filename() ? folder : folder.parent_path()).string();
}

// SDL makes the folder whenever it is asked, so the answer is kept until the variables it follows change.
std::string DefaultDataFolder() {
    static std::mutex mutex;
    static std::string askedFor, answer;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string key = std::string(xdg ? xdg : "") + '\n' + (home ? home : "");
    std::lock_guard lock(mutex);
    if (answer.empty() || key != askedFor) {
        answer = AskDefaultDataFolder();
        askedFor = std::move(key);
    }
    return answer;
}

// Returns the path even when the folder could not be made; the caller's own file access then
// fails.
std::string EnsureFolder(std::string path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        // The stores ask for the folder on every read; say it once, not every frame.
        static std::mutex reportedMutex;
        static std::string reported;
        std::lock_guard lock(reportedMutex);
        // The exchange stores the path and compares the previous one, so only a change of failing
        // path logs again.
        if (std::exchange(reported, path) != path)
            Log::Error("Cannot create the folder " + path + ": " + error.message());
    }
    return path;
}

// Call it right after the failing call, since a later one may overwrite errno.
std::string ErrnoText() { return std::strerror(errno); }

// write may take fewer bytes than asked: if 100 are given and 60 taken, the next round sends the
// remaining 40. EINTR means a signal came before anything was written, so the same bytes are tried
// again.
bool WriteFully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

constexpr std::string_view TemporaryMark = ".tmp-";

// Random, not the process id: a game that always runs as process 1 (a container) would otherwise
// meet the names its killed predecessor left behind.
std::string TemporaryNameFor(const fs::path& target) {
    // Without sodium_init, randombytes still draws from the system's source.
    [[maybe_unused]] static const bool sodiumReady = sodium_init() >= 0;
    uint64_t suffix = 0;
    randombytes_buf(&suffix, sizeof suffix);
    // 16 hex digits for 64 bits, plus the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(suffix));
    return target.string() + std::string(TemporaryMark) + hex;
}

// "NAME.tmp-" followed by hex digits and dashes (older saves put "<pid>-<n>" there).
bool IsTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(TemporaryMark);
    // Something must stand on both sides of the mark: "save.dat.tmp-1f" qualifies, ".tmp-1f" and
    // "save.dat.tmp-" do not, and "save.dat.tmp-old" fails the digit test below.
    if (mark == std::string::npos || mark == 0 || mark + TemporaryMark.size() == name.size()) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(mark + TemporaryMark.size()), name.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// O_EXCL guards against another writer; a clash of random names is retried, not reported.
int CreateTemporaryFile(const fs::path& target, mode_t mode, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = TemporaryNameFor(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a name clash goes round again; other errors return at once with errno intact for
        // the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not a failure.
void SyncFolder(const fs::path& folder, const std::string& path) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        Log::Warning("Wrote " + path + " but could not sync its folder: " + ErrnoText());
    ::close(fd);
}

// The local time in a damaged copy's name, to the second.
std::string DamagedStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// "<path>.damaged-<stamp>", and "-2", "-3" ... for the further copies made within one second.
std::string TimedDamagedName(const std::string& path, const std::string& stamp, int copy) {
    return path + ".damaged-" + stamp + (copy == 1 ? std::string() : "-" + std::to_string(copy));
}

// Moves the file to the first of nameOf(1), nameOf(2) ... that is free. link + unlink never
// replaces a file that appeared meanwhile, unlike rename; a folder without hard links (the
// browser's, a FAT drive) still renames to the free name.
template <class NameOf>
std::optional<std::string> MoveToFreeName(const std::string& path, NameOf nameOf, std::string& reason) {
    std::error_code error;
    for (int copy = 1; copy < 1000; ++copy) {
        std::string aside = nameOf(copy);
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        if ((errno == EMLINK || errno == EPERM || errno == ENOTSUP) && ::rename(path.c_str(), aside.c_str()) == 0)
            return aside;
        reason = ErrnoText();
        return std::nullopt;
    }
    reason = "too many damaged copies";
    return std::nullopt;
}

}  // namespace

// Tries an absolute HOME, then the user database, then the system's temporary folder, so the
// result is not empty just because HOME is unset.
std::string Storage::HomeFolder() {
    std::string home = EnvironmentPath("HOME");
    if (!home.empty()) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return fs::temp_directory_path().string();
}

std::string Storage::PersistentDataPath() { return EnsureFolder(DataFolder()); }

std::string Storage::DataFolder() {
    std::string overridden = OverriddenDataPath();
    return overridden.empty() ? DefaultDataFolder() : overridden;
}

std::string Storage::TemporaryCachePath() {
    std::string overridden = OverriddenDataPath();
    // An override moves the cache too, into a "cache" folder inside it.
    return EnsureFolder(overridden.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : overridden + "/cache");
}

void Storage::SetPersistentDataPath(std::string path) {
    PathState& state = pathState();
    std::lock_guard lock(state.mutex);
    state.overridePath = std::move(path);
}

// A missing file gives nullopt without a log line, as it may simply not have been saved yet; an
// empty file gives an empty string, so callers can tell the two apart.
std::optional<std::string> Storage::ReadAllBytes(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    // Opening a folder for reading can succeed on Linux, so the stream check below would not catch
    // it.
    if (fs::is_directory(path, error)) {
        Log::Error("Cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open " + path + ": " + ErrnoText());
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        Log::Error("Cannot read " + path + ": " + ErrnoText());
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// Until the rename, the old file is untouched, and a failure at any step before it leaves the old
// contents in place.
bool Storage::WriteAllAtomic(const std::string& path, std::string_view bytes, FileAccess access) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        Log::Error("Cannot write " + path + ": cannot create its folder: " + folderError.message());
        return false;
    }

    std::string temporary;
    // The rename brings the new file's mode with it, so the replaced file's permissions are not
    // kept; the umask may narrow these further.
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    // The temporary file lies in the target's folder because rename cannot cross file systems.
    const int fd = CreateTemporaryFile(target, mode, temporary);
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": cannot create a temporary file: " + ErrnoText());
        return false;
    }
    const char* failedStep = nullptr;
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // incomplete contents.
    if (!WriteFully(fd, bytes)) failedStep = "write";
    else if (::fsync(fd) != 0) failedStep = "flush to disk";
    // Taken before close, which may change errno.
    std::string reason = failedStep ? ErrnoText() : std::string();
    // close comes first in the condition so the descriptor is released even after an earlier
    // failure; the first failure remains the one reported.
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        reason = ErrnoText();
    }
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "replace";
        reason = ErrnoText();
    }
    if (failedStep) {
        ::unlink(temporary.c_str());
        Log::Error("Cannot write " + path + ": " + failedStep + " failed: " + reason);
        return false;
    }
    SyncFolder(folder, path);
    return true;
}

// Looks only at the folder itself, not below it, and returns 0 when it cannot be opened. Run it
// while nothing is writing there, because a file still being written matches the same pattern as a
// leftover.
int Storage::RemoveTemporaryFiles(const std::string& folder) {
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsTemporaryName(name) || !entry->is_regular_file(error)) continue;
        if (fs::remove(entry->path(), error)) ++removed;
        else Log::Warning("Cannot remove the leftover temporary file " + entry->path().string() + ": " + error.message());
        // Otherwise one failed removal could end the loop, whose condition tests this error.
        error.clear();
    }
    return removed;
}

std::optional<std::string> Storage::SetAside(const std::string& path) {
    std::string reason;
    std::optional<std::string> aside = MoveToFreeName(
        path, [&](int copy) { return path + ".damaged" + (copy == 1 ? std::string() : "-" + std::to_string(copy)); },
        reason);
    if (!aside) Log::Error("Cannot set " + path + " aside: " + reason);
    return aside;
}

std::optional<std::string> Storage::KeepDamagedCopy(const std::string& path) {
    const std::string stamp = DamagedStamp();
    std::error_code error;
    for (int copy = 1; copy < 1000; ++copy) {
        std::string aside = TimedDamagedName(path, stamp, copy);
        if (fs::exists(fs::symlink_status(aside, error))) continue;
        // Writes replace the file by renaming a new one over it, so a second name keeps the old bytes.
        if (::link(path.c_str(), aside.c_str()) == 0) return aside;
        if (errno == EEXIST) continue;
        if (fs::copy_file(path, aside, error)) return aside;
        Log::Error("Cannot keep a copy of " + path + ": " + error.message());
        return std::nullopt;
    }
    Log::Error("Cannot keep a copy of " + path + ": too many damaged copies");
    return std::nullopt;
}

std::optional<std::string> Storage::SetAsideWithTime(const std::string& path, std::string& reason) {
    const std::string stamp = DamagedStamp();
    return MoveToFreeName(path, [&](int copy) { return TimedDamagedName(path, stamp, copy); }, reason);
}

std::string Storage::DocumentsFolder() {
    if (std::string documents = EnvironmentPath("XDG_DOCUMENTS_DIR"); !documents.empty()) return documents;
    const std::string home = HomeFolder();
    std::string config = EnvironmentPath("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    // Lines such as XDG_DOCUMENTS_DIR="$HOME/Dokumente", as xdg-user-dirs writes them.
    std::ifstream dirs(config + "/user-dirs.dirs");
    constexpr std::string_view Prefix = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(Prefix) || line.size() < Prefix.size() + 1 || line.back() != '"') continue;
        std::string path = line.substr(Prefix.size(), line.size() - Prefix.size() - 1);
        if (path.starts_with("$HOME")) path = home + path.substr(5);
        if (path.starts_with('/')) return path;
    }
    return home + "/Documents";
}

}  // namespace Cubrix
