#pragma once
// Loads what the asset generator wrote at build time (the block atlas and the sounds) from
// CUBRIX_GENERATED_ASSET_DIR. When a file is missing or unusable the same asset is made in
// memory from its recipe, so the game never starts with an untextured world or silent blocks.

#include <memory>
#include <string>

namespace Cubrix {

class AudioClip;
class Texture;

class GeneratedAssets {
public:
    static std::string Directory();
    static std::string AtlasPath(const std::string& directory);

    // The chunk materials' texture, with nearest filtering so the 16-pixel tiles stay crisp.
    static std::shared_ptr<Texture> LoadBlockAtlas(const std::string& directory = Directory());
    // `name` is a generated sound's name ("explosion"); null for a name the game has no sound for.
    static std::shared_ptr<AudioClip> LoadSound(const std::string& name, const std::string& directory = Directory());
};

}  // namespace Cubrix
