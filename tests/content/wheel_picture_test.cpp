// The fortune wheel's picture: one wedge per prize that together close the disc, each in its
// sector's colour where the wheel pays that sector, and the file the game loads is that picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "assetgen/WheelPainter.h"
#include "content/GeneratedAssets.h"
#include "platform/render/Texture.h"
#include "rewards/FortuneWheelManager.h"

namespace Cubrix {
namespace {

bool Near(glm::vec4 actual, glm::vec4 expected) { return glm::all(glm::lessThan(glm::abs(actual - expected), glm::vec4(0.02f))); }

// The picture pixel `degrees` anticlockwise from the top at `share` of the radius.
glm::vec4 PixelAt(const RgbaImage& picture, float degrees, float share) {
    const float radius = static_cast<float>(picture.width) / 2.0f;
    const float x = radius - std::sin(glm::radians(degrees)) * radius * share;
    const float y = radius - std::cos(glm::radians(degrees)) * radius * share;
    return picture.Get(static_cast<int>(x), static_cast<int>(y));
}

TEST(WheelPicture, WedgesSplitTheTurnEvenlyWithoutOverlap) {
    constexpr int kSteps = 3600;
    std::vector<int> share(FortuneWheelManager::kSectors, 0);
    for (int step = 0; step < kSteps; ++step) ++share[static_cast<size_t>(WheelPainter::SectorAt(360.0f * step / kSteps))];
    for (int sector = 0; sector < FortuneWheelManager::kSectors; ++sector) {
        EXPECT_EQ(share[static_cast<size_t>(sector)], kSteps / FortuneWheelManager::kSectors) << sector;
        EXPECT_EQ(WheelPainter::SectorAt(FortuneWheelManager::SectorMiddle(sector)), sector);
    }
    EXPECT_EQ(WheelPainter::SectorAt(-15.0f + 0.01f), WheelPainter::SectorAt(345.0f + 0.01f)) << "the turn closes on itself";
}

// No gap: the disc is opaque all round, and away from the lines each pixel has its wedge's colour.
TEST(WheelPicture, EveryPixelRoundTheDiscBelongsToAWedgeOrItsOutline) {
    const RgbaImage picture = WheelPainter::Paint();
    const float radius = static_cast<float>(picture.width) / 2.0f;
    const float wedge = 360.0f / FortuneWheelManager::kSectors;
    for (float share : {0.2f, 0.5f, 0.8f, 0.97f})
        for (int step = 0; step < 1440; ++step) {
            const float degrees = 0.25f * static_cast<float>(step);
            const glm::vec4 pixel = PixelAt(picture, degrees, share);
            EXPECT_GT(pixel.a, 0.99f) << degrees << " degrees at " << share << " of the radius";
            const float fromBorder = std::fmod(degrees + wedge / 2.0f, wedge);
            const float pixelsFromLine = std::sin(glm::radians(std::fmin(fromBorder, wedge - fromBorder))) * radius * share;
            if (pixelsFromLine > WheelPainter::OutlinePixels + 2.0f) {
                EXPECT_TRUE(Near(pixel, FortuneWheelManager::SectorColour(WheelPainter::SectorAt(degrees))))
                    << degrees << " degrees at " << share << " of the radius";
            }
        }
    EXPECT_EQ(picture.Get(0, 0).a, 0.0f) << "clear outside the disc";
}

TEST(WheelPicture, TheAssetFolderHoldsThePaintedWheel) {
    const std::filesystem::path path = std::filesystem::path(GeneratedAssets::Directory()) / FortuneWheelManager::PictureFile;
    const auto loaded = Texture::LoadPNG(path.string());
    ASSERT_NE(loaded, nullptr) << "the asset generator runs with the build";
    const RgbaImage painted = WheelPainter::Paint();
    ASSERT_EQ(loaded->width, painted.width);
    // Our pictures keep rows bottom to top, the painter draws them top to bottom.
    const size_t row = static_cast<size_t>(painted.width) * 4;
    for (int y = 0; y < painted.height; y += 37) {
        const auto painterRow = painted.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        const auto loadedRow = loaded->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(painted.height - 1 - y) * row);
        EXPECT_TRUE(std::equal(painterRow, painterRow + static_cast<std::ptrdiff_t>(row), loadedRow)) << "row " << y;
    }
}

}  // namespace
}  // namespace Cubrix
