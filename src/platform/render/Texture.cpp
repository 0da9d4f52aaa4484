/*
 * Loads, checks and saves RGBA pictures through stb. LoadPNG reads from the asset folder, while
 * Decode takes bytes and has PngSize look at them first; both end in FromStb, which flips the rows
 * and passes them to FromRGBA, where the byte count is matched to the size. Saving begins at the
 * last stored row and steps back, so files get their top row first.
 */
#include "platform/render/Texture.h"

#include <cstring>
#include <limits>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

namespace {
// Files store rows top to bottom; the GPU and our pictures keep them bottom to top.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Half the rows are enough, as each step swaps a pair: with 5 rows, 0 and 4 then 1 and 3
    // change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

// Takes over stb's buffer and frees it once copied; null from a failed decode passes through as
// null. The factor 4 holds because callers ask stb for four channels whatever the file has.
std::shared_ptr<Texture> FromStb(stbi_uc* data, int width, int height) {
    if (!data) return nullptr;
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    FlipRows(pixels, width, height);
    return Texture::FromRGBA(width, height, std::move(pixels));
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    const std::optional<std::string> bytes = AssetFolder::ReadFile(path);
    if (!bytes) {
        Log::Error("Cannot load picture " + path + ": it cannot be read");
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    auto texture = FromStb(data, width, height);
    if (!texture) Log::Error("Cannot load picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return texture;
}

// Untrusted pictures only reach the PNG decoder, and only at a size the caller can hold: stb's
// other decoders (JPEG and PNM among them) read out of bounds on crafted files.
namespace {
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG stores its numbers high byte first: the bytes 0, 0, 1, 2 give 258. The casts come before the
// shifts so that a high top byte does not run into the sign bit of an int.
uint32_t BigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Every chunk lies inside the bytes and no image data chunk is empty: stb copies an empty one
// from a null buffer.
bool ChunksAreSound(const uint8_t* bytes, size_t size) {
    constexpr size_t kChunkFrame = 12;  // length, type and checksum
    size_t at = sizeof(kPngSignature);
    while (at + kChunkFrame <= size) {
        const uint32_t length = BigEndian32(bytes + at);
        // The loop condition guarantees that the subtraction cannot wrap below zero. With 100
        // bytes and a chunk at 33, at most 100 - 33 - 12 = 55 bytes of data fit.
        if (length > size - at - kChunkFrame) return false;
        const uint8_t* type = bytes + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 && length == 0) return false;
        // The walk ends at this chunk, so whatever follows it is not looked at; running out of
        // bytes before it counts as a failure.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
    return false;
}
}  // namespace

std::optional<Texture::PictureSize> Texture::PngSize(const uint8_t* bytes, size_t size) {
    // The order matters: null and length are tested before the signature is compared, and the
    // signature before the chunks are walked. The upper limit is there because stb takes the
    // length as an int.
    if (!bytes || size < sizeof(kPngSignature) || size > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        std::memcmp(bytes, kPngSignature, sizeof(kPngSignature)) != 0 || !ChunksAreSound(bytes, size))
        return std::nullopt;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) || width <= 0 || height <= 0)
        return std::nullopt;
    return PictureSize{width, height};
}

std::shared_ptr<Texture> Texture::Decode(const uint8_t* bytes, size_t size, int largestSide) {
    const std::optional<PictureSize> picture = PngSize(bytes, size);
    // The declared size is compared before decoding, so an oversized picture is turned down before
    // its pixels take memory. At the default limit of 8192 a side they take up to 8192 * 8192 * 4
    // = 268435456 bytes.
    if (!picture || picture->width > largestSide || picture->height > largestSide) return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    return FromStb(data, width, height);
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::vector<uint8_t> pixels) {
    // The product is taken in size_t, as large sides would overflow an int. A 2x3 picture must
    // bring exactly 24 bytes.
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
    // The fields are public and may have changed since FromRGBA checked them, so the size is
    // matched again before stb reads the rows.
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
    // Three of every four bytes are kept: pixel 2 goes from bytes 8 to 10 of the source to bytes 6
    // to 8 here.
    for (size_t pixel = 0, count = rgb.size() / 3; pixel < count; ++pixel)
        for (size_t channel = 0; channel < 3; ++channel) rgb[pixel * 3 + channel] = rgba[pixel * 4 + channel];
    const size_t row = static_cast<size_t>(width) * 3;
    // Same backward walk as in SavePNG, with rows of three bytes a pixel.
    const uint8_t* lastRow = rgb.data() + row * static_cast<size_t>(height - 1);
    return stbi_write_png(path.c_str(), width, height, 3, lastRow, -static_cast<int>(row)) != 0;
}

}  // namespace Cubrix
