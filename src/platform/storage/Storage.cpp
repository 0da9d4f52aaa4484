#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

std::string HomeFolder() {
    std::string home = EnvironmentPath("HOME");
    if (!home.empty()) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return fs::temp_directory_path().string();
}

std::string OverriddenDataPath() {
    PathState& state = pathState();
    {
        std::lock_guard lock(state.mutex);
        if (!state.overridePath.empty()) return state.overridePath;
    }
    if (const char* fromEnvironment = std::getenv("CUBRIX_DATA_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return {};
}

std::string XdgFolder(const char* variable, const char* fallbackUnderHome) {
    std::string base = EnvironmentPath(variable);
    if (base.empty()) base = HomeFolder() + "/" + fallbackUnderHome;
    return base + "/cubrix";
}

std::string EnsureFolder(std::string path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        // The stores ask for the folder on every read; say it once, not every frame.
        static std::mutex reportedMutex;
        static std::string reported;
        std::lock_guard lock(reportedMutex);
        if (std::exchange(reported, path) != path)
            Log::Error("Cannot create the folder " + path + ": " + error.message());
    }
    return path;
}

std::string ErrnoText() { return std::strerror(errno); }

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

std::string TemporaryNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not a failure.
void SyncFolder(const fs::path& folder, const std::string& path) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        Log::Warning("Wrote " + path + " but could not sync its folder: " + ErrnoText());
    ::close(fd);
}

}  // namespace

std::string Storage::PersistentDataPath() {
    std::string overridden = OverriddenDataPath();
    return EnsureFolder(overridden.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : overridden);
}

std::string Storage::TemporaryCachePath() {
    std::string overridden = OverriddenDataPath();
    return EnsureFolder(overridden.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : overridden + "/cache");
}

void Storage::SetPersistentDataPath(std::string path) {
    PathState& state = pathState();
    std::lock_guard lock(state.mutex);
    state.overridePath = std::move(path);
}

std::optional<std::string> Storage::ReadAllBytes(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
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

bool Storage::WriteAllAtomic(const std::string& path, std::string_view bytes, FileAccess access) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        Log::Error("Cannot write " + path + ": cannot create its folder: " + folderError.message());
        return false;
    }

    const std::string temporary = TemporaryNameFor(target);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        Log::Error("Cannot write " + path + ": cannot create a temporary file: " + ErrnoText());
        return false;
    }
    const char* failedStep = nullptr;
    if (!WriteFully(fd, bytes)) failedStep = "write";
    else if (::fsync(fd) != 0) failedStep = "flush to disk";
    std::string reason = failedStep ? ErrnoText() : std::string();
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

}  // namespace Cubrix
