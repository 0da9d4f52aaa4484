#pragma once
// An RGBA8 picture in memory (rows bottom to top, as the GPU reads them). The renderer uploads it
// when `version()` changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Cubrix {

enum class FilterMode { Nearest, Linear };

class Texture {
public:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Nearest keeps the block atlas crisp.
    FilterMode filter = FilterMode::Linear;

    // A shipped picture (read through the asset folder); null and a logged error when it is missing
    // or not a picture.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    static std::shared_ptr<Texture> FromRGBA(int width, int height, std::vector<uint8_t> pixels);
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // The size a PNG declares, read without decoding it; none when the bytes are not a sound PNG.
    static std::optional<PictureSize> PngSize(const uint8_t* bytes, size_t size);
    // Decodes PNG bytes (no other format: they come from the network); null when they are not a
    // picture or a side passes `largestSide`.
    static std::shared_ptr<Texture> Decode(const uint8_t* bytes, size_t size, int largestSide = kLargestSide);
    static constexpr int kLargestSide = 8192;
    bool SavePNG(const std::string& path) const;
    // 24-bit RGB, alpha dropped: for pictures of the screen, which are opaque.
    bool SaveOpaquePNG(const std::string& path) const;

    void MarkChanged() { ++m_version; }
    uint64_t version() const { return m_version; }

private:
    uint64_t m_version = 1;
};

}  // namespace Cubrix
