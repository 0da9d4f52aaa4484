/*
 * Lays out short strings with the default font and checks the returned quads: where their edges
 * fall for each alignment, how lines stack, and how many quads unusual input gives.
 */
#include <gtest/gtest.h>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLabel3D.h"

namespace Cubrix {
namespace {

struct Extent {
    float left, right;
};

// Starts with left greater than right, so the first quad sets both; an empty list returns that
// inverted pair.
Extent Horizontal(const std::vector<GlyphQuad>& quads) {
    Extent e{1e9f, -1e9f};
    for (const auto& q : quads) {
        e.left = std::min(e.left, q.min.x);
        e.right = std::max(e.right, q.max.x);
    }
    return e;
}

TEST(FontAtlas, AlignsLinesAboutTheOrigin) {
    FontAtlas* font = FontAtlas::Default();
    ASSERT_TRUE(font);
    const float width = font->TextWidth("Quarry", 20.0f);
    EXPECT_GT(width, 20.0f);

    Extent left = Horizontal(font->Layout("Quarry", 20.0f, TextAlignment::Left));
    Extent centre = Horizontal(font->Layout("Quarry", 20.0f, TextAlignment::Center));
    Extent right = Horizontal(font->Layout("Quarry", 20.0f, TextAlignment::Right));
    EXPECT_NEAR(left.left, 0.0f, 3.0f);
    EXPECT_NEAR(right.right, 0.0f, 3.0f);
    // Centred text reaches equally far to both sides, so the left edge is the right edge negated.
    EXPECT_NEAR(centre.left, -centre.right, 3.0f);
}

TEST(FontAtlas, LinesStackDownwardAndSpacesDrawNothing) {
    FontAtlas* font = FontAtlas::Default();
    ASSERT_TRUE(font);
    auto quads = font->Layout("A\nA", 30.0f, TextAlignment::Center);
    ASSERT_EQ(quads.size(), 2u);
    // y grows upward: the second line sits one text size, 30, below the first.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, 30.0f, 0.01f);
    EXPECT_NEAR(quads[0].max.y + quads[1].min.y, 0.0f, 30.0f * 0.3f);  // the block sits about y = 0
    EXPECT_TRUE(font->Layout("   ", 30.0f, TextAlignment::Left).empty());
}

TEST(FontAtlas, UnknownAndBrokenCharactersStillGetAGlyph) {
    FontAtlas* font = FontAtlas::Default();
    ASSERT_TRUE(font);
    // Three bytes form one character, so one quad is expected rather than three.
    EXPECT_EQ(font->Layout("\xE2\x82\xAC", 20.0f, TextAlignment::Left).size(), 1u);  // U+20AC, outside Latin-1
    EXPECT_EQ(font->Layout("\xC3", 20.0f, TextAlignment::Left).size(), 1u);          // cut short
    EXPECT_EQ(font->Layout("\xC3\xA9", 20.0f, TextAlignment::Left).size(), 1u);      // é is in the atlas
}

}  // namespace
}  // namespace Cubrix
