/*
 * Turns asset names into paths under the asset folder and loads the files behind them. Both
 * loaders follow one pattern: check that the file exists, try to decode it, and on failure log the
 * path and return null, which callers must be ready for.
 */
#include "content/GeneratedAssets.h"

#include <algorithm>
#include <filesystem>

#include "content/BlockAtlas.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Sound names become file names: letters, digits and underscores only.
bool PlainName(const std::string& name) {
    // Only lowercase letters pass, so "block_2" is accepted and "Explosion" is not. Dots and
    // separators fail too, which keeps the joined path inside the sounds folder. The empty test is
    // needed because all_of is true for an empty string.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

void ReportMissing(const std::string& what, const std::string& path) {
    Log::Error(what + " " + path +
               " is missing or unusable; the asset generator (cubrix_assetgen) writes it with the build");
}

}  // namespace

std::string GeneratedAssets::Directory() { return AssetFolder::Path(); }

std::string GeneratedAssets::AtlasPath(const std::string& directory) { return (fs::path(directory) / "blocks_atlas.png").string(); }

std::shared_ptr<Texture> GeneratedAssets::LoadBlockAtlas(const std::string& directory) {
    const std::string path = AtlasPath(directory);
    std::shared_ptr<Texture> atlas = Exists(path) ? Texture::LoadPNG(path) : nullptr;
    // Tile UVs assume the atlas layout; a picture of another size would put every face on the wrong tile.
    if (atlas && (atlas->width != BlockAtlas::PixelSize || atlas->height != BlockAtlas::PixelSize)) {
        Log::Warning("Block atlas " + path + " is not " + std::to_string(BlockAtlas::PixelSize) + " pixels square");
        atlas = nullptr;
    }
    // Missing, undecodable and wrongly sized files all end here; a wrong size therefore logs its
    // warning first and then this error.
    if (!atlas) {
        ReportMissing("The block atlas", path);
        return nullptr;
    }
    atlas->filter = FilterMode::Nearest;
    return atlas;
}

std::shared_ptr<AudioClip> GeneratedAssets::LoadSound(const std::string& name, const std::string& directory) {
    // A malformed name gives null without a log entry.
    if (!PlainName(name)) return nullptr;
    const std::string path = (fs::path(directory) / "sounds" / (name + ".wav")).string();
    if (Exists(path))
        if (auto clip = AudioClip::LoadWAV(path)) return clip;
    ReportMissing("The sound", path);
    return nullptr;
}

}  // namespace Cubrix
