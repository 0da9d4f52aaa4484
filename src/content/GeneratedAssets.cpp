#include "content/GeneratedAssets.h"

#include <algorithm>
#include <filesystem>

#include "content/BlockAtlas.h"
#include "content/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Our pictures keep rows bottom to top, the painter draws them top to bottom.
std::shared_ptr<Texture> PaintAtlas() {
    const RgbaImage image = BlockAtlas::Instance().Paint();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> pixels;
    pixels.reserve(image.pixels.size());
    for (int y = image.height - 1; y >= 0; --y) {
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        pixels.insert(pixels.end(), start, start + static_cast<std::ptrdiff_t>(row));
    }
    return Texture::FromRGBA(image.width, image.height, std::move(pixels));
}

// Sound names become file names: letters, digits and underscores only.
bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

const std::vector<SoundSynth::Sound>& SynthesisedSounds() {
    static const std::vector<SoundSynth::Sound> sounds = SoundSynth::All();
    return sounds;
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
    if (!atlas) {
        Log::Warning("Block atlas " + path + " is not usable; painting it in memory");
        atlas = PaintAtlas();
    }
    atlas->filter = FilterMode::Nearest;
    return atlas;
}

std::shared_ptr<AudioClip> GeneratedAssets::LoadSound(const std::string& name, const std::string& directory) {
    if (!PlainName(name)) return nullptr;
    const std::string path = (fs::path(directory) / "sounds" / (name + ".wav")).string();
    if (Exists(path))
        if (auto clip = AudioClip::LoadWAV(path)) return clip;
    for (const SoundSynth::Sound& sound : SynthesisedSounds())
        if (sound.name == name) return AudioClip::FromSamples(name, sound.samples, 1, SoundSynth::SampleRate);
    return nullptr;
}

}  // namespace Cubrix
