/*
 * Checks Texture in three ways: a picture saved to disk and loaded again, encoded bytes decoded in
 * memory, and the size query that goes with decoding. Encoded input is made with Texture itself,
 * by saving a plain picture to the temporary directory, reading the file back as bytes and
 * deleting it. Damaged or unusual PNGs are then built by splicing hand-made chunks behind the
 * header of such a picture or by cutting its end off. Refused input shows as an empty result,
 * which is what the tests look for.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace Cubrix {
namespace {

TEST(Texture, PngRoundTripKeepsPixelsAndRowOrder) {
    // 2x2: bottom row red, green; top row blue, half-transparent white.
    auto picture = Texture::FromRGBA(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    // An ASSERT stops the test here, because the following lines dereference the picture.
    ASSERT_TRUE(picture);
    const std::string path = (std::filesystem::temp_directory_path() / "cubrix_texture_test.png").string();
    ASSERT_TRUE(picture->SavePNG(path));
    auto loaded = Texture::LoadPNG(path);
    // The file is removed before the result is checked, so a failed load leaves nothing behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 2);
    // The two rows differ, so a vertical flip in just one of saving and loading would show up
    // here.
    EXPECT_EQ(loaded->rgba, picture->rgba);
}

TEST(Texture, BadInputGivesNoPicture) {
    LogCapture log;
    EXPECT_FALSE(Texture::LoadPNG("/nonexistent/picture.png"));
    EXPECT_TRUE(log.Contains("/nonexistent/picture.png"));
    // Seven bytes: the start of the PNG signature, but shorter than the full eight.
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Texture::Decode(garbage, sizeof garbage));
    EXPECT_FALSE(Texture::Decode(nullptr, 0));
    // 2 x 2 pixels of four bytes need 16 bytes, so 15 are refused.
    EXPECT_FALSE(Texture::FromRGBA(2, 2, std::vector<uint8_t>(15)));
    // The empty data matches 0 x 2 pixels exactly, so it is the zero width itself that must be
    // refused.
    EXPECT_FALSE(Texture::FromRGBA(0, 2, {}));
}

TEST(Texture, DecodeTakesOnlyPngAndJpegOfAPhoneSize) {
    // A crafted PNM header that crashes the general decoder.
    const std::string pnm = "P56                   551   5514$   $$";
    EXPECT_FALSE(Texture::Decode(reinterpret_cast<const uint8_t*>(pnm.data()), pnm.size()));

    auto encode = [](int width, int height) {
        std::vector<uint8_t> png;
        auto picture = Texture::FromRGBA(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200));
        const std::string path = (std::filesystem::temp_directory_path() / "cubrix_decode_test.png").string();
        picture->SavePNG(path);
        std::ifstream file(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), {});
        std::filesystem::remove(path);
        return png;
    };
    const std::vector<uint8_t> small = encode(3, 2);
    auto decoded = Texture::Decode(small.data(), small.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    // At one pixel high this is only 8193 x 4 = 32772 bytes, so the refusal comes from the length
    // of a side and not from the amount of data.
    const std::vector<uint8_t> wide = encode(8193, 1);
    EXPECT_FALSE(Texture::Decode(wide.data(), wide.size()));
}

std::vector<uint8_t> EncodedPng(int width, int height) {
    std::vector<uint8_t> png;
    auto picture = Texture::FromRGBA(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 90));
    const std::string path = (std::filesystem::temp_directory_path() / "cubrix_png_fixture.png").string();
    picture->SavePNG(path);
    std::ifstream file(path, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(file), {});
    std::filesystem::remove(path);
    return png;
}

// A PNG chunk with a checksum of zeros: the decoder does not check it.
std::vector<uint8_t> Chunk(const char* type, const std::vector<uint8_t>& data, uint32_t declaredLength) {
    // PNG lengths are big-endian: 3 becomes 00 00 00 03. The declared length is separate from the
    // data so that a test can make the two disagree.
    std::vector<uint8_t> chunk = {static_cast<uint8_t>(declaredLength >> 24), static_cast<uint8_t>(declaredLength >> 16),
                                  static_cast<uint8_t>(declaredLength >> 8), static_cast<uint8_t>(declaredLength)};
    // Copies exactly four characters, so the type must have at least that many; the terminating
    // zero stays out.
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.insert(chunk.end(), 4, 0);
    return chunk;
}

// The signature and header of a valid PNG, the given chunks, then its own image data and end.
std::vector<uint8_t> WithChunksBeforeData(const std::vector<uint8_t>& png, const std::vector<uint8_t>& chunks) {
    // 8 bytes of signature, 12 for the header chunk's length, type and checksum, and 13 of header
    // data: 33 in all. The PNG passed in must be at least this long.
    constexpr size_t kSignatureAndHeader = 8 + 12 + 13;
    std::vector<uint8_t> bytes(png.begin(), png.begin() + kSignatureAndHeader);
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    bytes.insert(bytes.end(), png.begin() + kSignatureAndHeader, png.end());
    return bytes;
}

TEST(Texture, DecodeRefusesWhatTheDecoderMishandles) {
    const std::vector<uint8_t> png = EncodedPng(4, 4);
    std::vector<uint8_t> jpeg;
    const std::vector<uint8_t> pixels(4 * 4 * 3, 120);
    // The writer hands over its output in pieces, so each call appends to the vector passed as the
    // context pointer.
    stbi_write_jpg_to_func([](void* out, void* data, int size) {
        auto* bytes = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), bytes, bytes + size);
    }, &jpeg, 4, 4, 3, pixels.data(), 90);
    // Without real JPEG bytes the JPEG case below would be refused for the wrong reason and still
    // pass.
    ASSERT_GT(jpeg.size(), 100u);
    // The end chunk has no data, so its length, type and checksum are the last 12 bytes.
    const std::vector<uint8_t> truncated(png.begin(), png.end() - 12);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"a sound PNG", png, true},
        {"a PNG with an extra ancillary chunk", WithChunksBeforeData(png, Chunk("tEXt", {'a', 0, 'b'}, 3)), true},
        {"a JPEG", jpeg, false},
        {"an empty image data chunk", WithChunksBeforeData(png, Chunk("IDAT", {}, 0)), false},
        {"a chunk longer than the file", WithChunksBeforeData(png, Chunk("tEXt", {'a'}, 0x7FFFFFF0)), false},
        {"no end chunk", truncated, false},
    };
    for (const Case& test : cases) {
        // Decode and PngSize have to agree on every case, so that a size is never given for a
        // picture that will not decode.
        EXPECT_EQ(Texture::Decode(test.bytes.data(), test.bytes.size()) != nullptr, test.decodes) << test.what;
        EXPECT_EQ(Texture::PngSize(test.bytes.data(), test.bytes.size()).has_value(), test.decodes) << test.what;
    }
}

TEST(Texture, DecodeReadsTheSizeFirstAndKeepsToTheCallersLimit) {
    const std::vector<uint8_t> png = EncodedPng(300, 20);
    const auto size = Texture::PngSize(png.data(), png.size());
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 20);
    // The limit is inclusive: a side of 300 passes at 300 and fails at 299.
    EXPECT_TRUE(Texture::Decode(png.data(), png.size(), 300));
    EXPECT_FALSE(Texture::Decode(png.data(), png.size(), 299));
}

TEST(Texture, MarkChangedBumpsTheVersion) {
    auto picture = Texture::FromRGBA(1, 1, {1, 2, 3, 4});
    const uint64_t before = picture->version();
    picture->MarkChanged();
    EXPECT_GT(picture->version(), before);
}

}  // namespace
}  // namespace Cubrix
