#include "platform/storage/AssetFolder.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace Cubrix {

namespace {

namespace fs = std::filesystem;

std::string g_setPath;
// Unset means not searched yet; an empty string means searched and nothing found, which is
// remembered too.
std::optional<std::string> g_resolved;

fs::path ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    fs::path folder(base);
    SDL_free(base);
    // SDL ends the folder with a separator.
    return folder.has_filename() ? folder : folder.parent_path();
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

void AssetFolder::SetPath(std::string path) {
    g_setPath = std::move(path);
    g_resolved.reset();
}

std::vector<std::string> AssetFolder::Candidates() {
    // A set path replaces the search: if it is no folder, Path stays empty.
    if (!g_setPath.empty()) return {g_setPath};
    const fs::path executable = ExecutableFolder();
    if (executable.empty()) return {};
    // From /opt/game/bin these are /opt/game/bin/assets and /opt/game/share/cubrix.
    return {(executable / "assets").lexically_normal().string(),
            (executable.parent_path() / InstallFolder).lexically_normal().string()};
}

const std::string& AssetFolder::Path() {
    if (!g_resolved) {
        g_resolved.emplace();
        for (const std::string& candidate : Candidates())
            if (IsFolder(candidate)) {
                *g_resolved = candidate;
                break;
            }
    }
    return *g_resolved;
}

std::string AssetFolder::File(std::string_view relative) { return (fs::path(Path()) / relative).string(); }

std::optional<std::string> AssetFolder::ReadFile(const std::string& path) {
    // SDL takes a folder for a file of endless size and crashes on it. A file in a phone's package
    // is no folder here, so it still goes on to SDL.
    if (IsFolder(path)) return std::nullopt;
    size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (!data) return std::nullopt;
    std::string bytes(static_cast<const char*>(data), size);
    SDL_free(data);
    return bytes;
}

}  // namespace Cubrix
