/*
 * Checks where text layout places glyph quads and where it breaks lines, using the default font
 * without rendering a frame. The fixture's tests lay a string out through TextLabel3D::Layout and
 * judge the returned quads by their corners, their count and the atlas texels under them. The last
 * test calls TextLayout::Break directly and compares the characters of each line.
 */
#include <set>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TextLayout.h"

namespace Cubrix {
namespace {

struct Extent {
    float left, right;
};

Extent Horizontal(const std::vector<GlyphQuad>& quads) {
    // Starts inside out so that the first quad sets both edges; an empty list returns left greater
    // than right.
    Extent e{1e9f, -1e9f};
    for (const auto& q : quads) {
        e.left = std::min(e.left, q.min.x);
        e.right = std::max(e.right, q.max.x);
    }
    return e;
}

std::vector<GlyphQuad> Layout(const std::string& text, float fontSize, TextAlignment alignment) {
    return TextLabel3D::Layout(*Font::Default(), text, fontSize, alignment);
}

class WorldTextLayout : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests dereference Font::Default() without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(Font::Default()); }
};

TEST_F(WorldTextLayout, AlignsLinesAboutTheOrigin) {
    const TextLayout measured = TextLayout::Break(*Font::Default(), U"Quarry", TextLabel3D::kRasterPixels,
                                                  20.0f / TextLabel3D::kRasterPixels, 20.0f);
    EXPECT_GT(measured.size.x, 20.0f);

    Extent left = Horizontal(Layout("Quarry", 20.0f, TextAlignment::Left));
    Extent centre = Horizontal(Layout("Quarry", 20.0f, TextAlignment::Center));
    Extent right = Horizontal(Layout("Quarry", 20.0f, TextAlignment::Right));
    EXPECT_NEAR(left.left, 0.0f, 3.0f);
    EXPECT_NEAR(right.right, 0.0f, 3.0f);
    EXPECT_NEAR(centre.left, -centre.right, 3.0f);
}

TEST_F(WorldTextLayout, LinesStackDownwardAndSpacesDrawNothing) {
    auto quads = Layout("A\nA", 30.0f, TextAlignment::Center);
    ASSERT_EQ(quads.size(), 2u);
    // Both lines hold the same letter, so its offset within the line cancels out and the
    // difference is the line pitch alone: 30, the font size. It is positive because y grows
    // upward.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, 30.0f, 0.01f);
    EXPECT_NEAR(quads[0].max.y + quads[1].min.y, 0.0f, 30.0f * 0.3f);  // the block sits about y = 0
    EXPECT_TRUE(Layout("   ", 30.0f, TextAlignment::Left).empty());
}

TEST_F(WorldTextLayout, UnknownAndBrokenCharactersStillGetAGlyph) {
    EXPECT_EQ(Layout("\xE2\x82\xAC", 20.0f, TextAlignment::Left).size(), 1u);  // U+20AC, outside Latin-1
    EXPECT_EQ(Layout("\xC3", 20.0f, TextAlignment::Left).size(), 1u);          // cut short
    EXPECT_EQ(Layout("\xC3\xA9", 20.0f, TextAlignment::Left).size(), 1u);      // é
}

// Banner texts typed in other scripts: every letter gets its own glyph, none is a gap or a stand-in.
TEST_F(WorldTextLayout, CyrillicGreekAndAccentedLettersEachGetTheirOwnGlyph) {
    const struct {
        const char* text;
        size_t letters;
    } cases[] = {{"Привет", 6}, {"Ωμέγα", 5}, {"Łódź", 4}};
    const Font& font = *Font::Default();
    for (const auto& c : cases) {
        const auto quads = Layout(c.text, 32.0f, TextAlignment::Center);
        ASSERT_EQ(quads.size(), c.letters) << c.text;
        std::set<std::pair<float, float>> corners;
        for (const GlyphQuad& q : quads) {
            corners.insert({q.uvMin.x, q.uvMin.y});
            // Some texel under the quad is covered.
            const int x = static_cast<int>((q.uvMin.x + q.uvMax.x) * 0.5f * Font::kAtlasSize);
            int covered = 0;
            // Walks down the quad's middle column one texel row at a time; min and max let v run
            // either way.
            for (float v = std::min(q.uvMin.y, q.uvMax.y); v < std::max(q.uvMin.y, q.uvMax.y); v += 1.0f / Font::kAtlasSize)
                covered += font.atlas()[static_cast<size_t>(v * Font::kAtlasSize) * Font::kAtlasSize + static_cast<size_t>(x)];
            EXPECT_GT(covered, 0) << c.text;
        }
        EXPECT_EQ(corners.size(), c.letters) << c.text;
    }
}

}  // namespace
}  // namespace Cubrix

namespace Cubrix {
namespace {

// Lines break where the Unicode rules allow: after a blank or a hyphen, between ideographs, and
// only inside a word when nothing else fits.
TEST(TextLayoutBreaks, FollowTheUnicodeLineBreakingRules) {
    Font& font = *Font::Default();
    auto lines = [&](const std::u32string& text, const std::u32string& fits) {
        // The wrap width is measured from the text meant to fit, so the cases don't depend on the
        // font's metrics; the extra unit keeps rounding from breaking a line early.
        const float width = TextLayout::Break(font, fits, 32, 1.0f, 40.0f).size.x + 1.0f;
        std::vector<std::u32string> result;
        for (const TextLayout::Line& line : TextLayout::Break(font, text, 32, 1.0f, 40.0f, width).lines) result.push_back(line.characters);
        return result;
    };
    // A blank or hyphen stays at the end of the line it closes. "Unbreakable" has no such place,
    // so it is cut wherever the width of "Unbre" runs out, twice.
    const struct {
        std::u32string text, fits;
        std::vector<std::u32string> expected;
    } cases[] = {
        {U"Neue Welt laden", U"Neue Welt ", {U"Neue Welt ", U"laden"}},
        {U"Oberflächen-größe", U"Oberflächen-", {U"Oberflächen-", U"größe"}},
        {U"世界世界", U"世界", {U"世界", U"世界"}},
        {U"Unbreakable", U"Unbre", {U"Unbre", U"akabl", U"e"}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, c.fits), c.expected);
}

}  // namespace
}  // namespace Cubrix
