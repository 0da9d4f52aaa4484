/*
 * Moves RGBA pictures between files, encoded bytes and memory, with stb doing the coding. Loading
 * asks for four channels whatever the source has, flips the rows and goes through FromRGBA, which
 * checks the pixel count against the size. Saving needs no flip, because it starts at the last
 * stored row and steps backwards.
 */
#include "platform/render/Texture.h"

#include <cstring>
#include <limits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {
// Files store rows top to bottom; the GPU and our pictures keep them bottom to top.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Rows swap in pairs from the outside in, and an odd middle row stays put: height 5 swaps 0
    // with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

// Takes ownership of data and frees it once copied. Null passes straight through, so callers hand
// over stb's result unchecked.
std::shared_ptr<Texture> FromStb(stbi_uc* data, int width, int height) {
    if (!data) return nullptr;
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    FlipRows(pixels, width, height);
    return Texture::FromRGBA(width, height, std::move(pixels));
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    auto texture = FromStb(data, width, height);
    if (!texture) Log::Error("Cannot load picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return texture;
}

// Untrusted pictures only reach the PNG and JPEG decoders, and only at a size a phone can hold:
// stb's other decoders (PNM among them) are not hardened against crafted files.
static bool AcceptablePicture(const uint8_t* bytes, size_t size) {
    static constexpr uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    // The length is tested first, so memcmp does not read past the end of short input.
    const bool isPng = size >= sizeof(png) && std::memcmp(bytes, png, sizeof(png)) == 0;
    const bool isJpeg = size >= sizeof(jpeg) && std::memcmp(bytes, jpeg, sizeof(jpeg)) == 0;
    if (!isPng && !isJpeg) return false;
    int width = 0, height = 0, channels = 0;
    // This reads the size without decoding the pixels, so an oversized picture is turned down
    // before memory is set aside for it. At the limit, 8192 x 8192 x 4 bytes come to 256 MiB.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) return false;
    constexpr int largestSide = 8192;
    return width > 0 && height > 0 && width <= largestSide && height <= largestSide;
}

std::shared_ptr<Texture> Texture::Decode(const uint8_t* bytes, size_t size) {
    // stb takes the length as an int, so larger sizes are refused before the casts here and in
    // AcceptablePicture.
    if (!bytes || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    if (!AcceptablePicture(bytes, size)) return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    return FromStb(data, width, height);
}

// The data must be exactly width x height x 4 bytes: a 2 x 3 picture needs 24. Sides of zero or
// less are refused first, since a negative one would become a huge number when cast to size_t.
std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::vector<uint8_t> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Picture data does not match its size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->rgba = std::move(pixels);
    return texture;
}

bool Texture::SavePNG(const std::string& path) const {
    // The fields are public and may have changed since FromRGBA, so the size is checked again
    // before the pointer arithmetic relies on it.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // A negative stride writes our bottom-up rows top-down without a copy.
    const size_t row = static_cast<size_t>(width) * 4;
    const uint8_t* lastRow = rgba.data() + row * static_cast<size_t>(height - 1);
    return stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(row)) != 0;
}

bool Texture::SaveOpaquePNG(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Pixel 2 moves from bytes 8 to 10 into bytes 6 to 8; its alpha is left behind, not blended
    // in.
    for (size_t pixel = 0, count = rgb.size() / 3; pixel < count; ++pixel)
        for (size_t channel = 0; channel < 3; ++channel) rgb[pixel * 3 + channel] = rgba[pixel * 4 + channel];
    const size_t row = static_cast<size_t>(width) * 3;
    const uint8_t* lastRow = rgb.data() + row * static_cast<size_t>(height - 1);
    return stbi_write_png(path.c_str(), width, height, 3, lastRow, -static_cast<int>(row)) != 0;
}

}  // namespace Cubrix
