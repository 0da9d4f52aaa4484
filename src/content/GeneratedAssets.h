#pragma once
// Loads what the asset generator wrote at build time (the block atlas and the sounds) from the
// asset folder. A file that is missing or unusable is reported as an error naming it, and the
// game goes on without it (an untextured world, a silent sound).

#include <memory>
#include <string>

namespace Cubrix {

class AudioClip;
class Texture;

class GeneratedAssets {
public:
    static std::string Directory();
    static std::string AtlasPath(const std::string& directory);

    // The chunk materials' texture, with nearest filtering so the 16-pixel tiles stay crisp; null
    // when the file is missing or not the atlas's size.
    static std::shared_ptr<Texture> LoadBlockAtlas(const std::string& directory = Directory());
    // `name` is a generated sound's name ("explosion"); null when there is no such file.
    static std::shared_ptr<AudioClip> LoadSound(const std::string& name, const std::string& directory = Directory());
};

}  // namespace Cubrix
