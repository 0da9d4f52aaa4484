/*
 * Checks the RGBA picture type: building it from raw bytes, saving and loading PNG files, decoding
 * from memory, and its change counter. Pictures are made in memory and sent through a file in the
 * temporary folder where encoded bytes are needed. Bad input is expected to give an empty result,
 * which the tests check before they read a picture.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace Cubrix {
namespace {

TEST(Texture, PngRoundTripKeepsPixelsAndRowOrder) {
    // 2x2: bottom row red, green; top row blue, half-transparent white.
    auto picture = Texture::FromRGBA(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    ASSERT_TRUE(picture);
    const std::string path = (std::filesystem::temp_directory_path() / "cubrix_texture_test.png").string();
    ASSERT_TRUE(picture->SavePNG(path));
    auto loaded = Texture::LoadPNG(path);
    // Removed before the assertion so that a failed load leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 2);
    EXPECT_EQ(loaded->height, 2);
    // Comparing all 16 bytes covers the alpha of 128 as well as row order: a flip made only when
    // saving or only when loading would swap the two rows.
    EXPECT_EQ(loaded->rgba, picture->rgba);
}

TEST(Texture, BadInputGivesNoPicture) {
    LogCapture log;
    EXPECT_FALSE(Texture::LoadPNG("/nonexistent/picture.png"));
    EXPECT_TRUE(log.Contains("/nonexistent/picture.png"));
    const uint8_t garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Texture::Decode(garbage, sizeof garbage));
    EXPECT_FALSE(Texture::Decode(nullptr, 0));
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_FALSE(Texture::FromRGBA(2, 2, std::vector<uint8_t>(15)));
    // Zero width needs zero bytes, so the empty buffer has a matching size and the side itself has
    // to be refused.
    EXPECT_FALSE(Texture::FromRGBA(0, 2, {}));
}

TEST(Texture, DecodeTakesOnlyPngAndJpegOfAPhoneSize) {
    // A crafted PNM header that crashes the general decoder.
    const std::string pnm = "P56                   551   5514$   $$";
    EXPECT_FALSE(Texture::Decode(reinterpret_cast<const uint8_t*>(pnm.data()), pnm.size()));

    // Gets real PNG bytes by saving a plain picture and reading the file back. The cast comes
    // first so that the whole product is computed as size_t.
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
    // Only the width is large here: 8193 pixels in all is a small picture, so a limit on area
    // alone would let it through.
    const std::vector<uint8_t> wide = encode(8193, 1);
    EXPECT_FALSE(Texture::Decode(wide.data(), wide.size()));
}

TEST(Texture, MarkChangedBumpsTheVersion) {
    auto picture = Texture::FromRGBA(1, 1, {1, 2, 3, 4});
    const uint64_t before = picture->version();
    picture->MarkChanged();
    // Asks only for a larger number, not for a step of exactly one.
    EXPECT_GT(picture->version(), before);
}

}  // namespace
}  // namespace Cubrix
