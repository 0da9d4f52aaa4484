#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {
namespace {

class TextLayout : public UiTestScene {
protected:
    Text& Label(const std::string& content, glm::vec2 size) {
        RectTransform& rect = RectTransform::Create("Text", canvasRect);
        rect.sizeDelta = size;
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = 40;
        return text;
    }
    static std::string Narrow(const std::u32string& line) {
        std::string out;
        for (char32_t c : line) out.push_back(static_cast<char>(c));
        return out;
    }
};

TEST_F(TextLayout, WrapsAtBlanksAndKeepsExplicitBreaks) {
    Text& text = Label("one two three four\nfive", {250, 400});
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(Narrow(layout.lines.back().characters), "five");
    for (const Text::Line& line : layout.lines) {
        EXPECT_LE(line.width, 250.0f);
        EXPECT_NE(line.characters.front(), U' ');
    }
    text.wrap = false;
    EXPECT_EQ(text.ComputeLayout(text.rectTransform()->rect(), 1.0f).lines.size(), 2u);
}

TEST_F(TextLayout, DecodesUtf8AndBreaksAWordLongerThanTheLine) {
    Text& text = Label("Grüße_aus_Quarrydale", {120, 400});
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    std::u32string joined;
    for (const Text::Line& line : layout.lines) joined += line.characters;
    EXPECT_EQ(joined, U"Grüße_aus_Quarrydale");
    EXPECT_GT(layout.lines.size(), 1u);
}

TEST_F(TextLayout, BestFitShrinksUntilTheTextFits) {
    Text& text = Label("A coin reward for the player", {300, 60});
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 80;
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    EXPECT_LT(layout.fontSize, 80);
    EXPECT_GE(layout.fontSize, 10);
    EXPECT_LE(layout.size.y, 60.0f);
}

TEST_F(TextLayout, AlignmentPlacesGlyphsInTheRect) {
    Text& text = Label("Timer", {600, 200});
    text.alignment = TextAnchor::MiddleRight;
    const std::vector<UIDrawCommand> commands = UIRenderer::BuildDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    float right = 0.0f, low = 1e9f, high = 0.0f;
    for (const Vertex2D& vertex : commands[0].mesh.vertices) {
        right = std::max(right, vertex.position.x);
        low = std::min(low, vertex.position.y);
        high = std::max(high, vertex.position.y);
    }
    EXPECT_NEAR(right, 960 + 300, 6.0f);
    EXPECT_NEAR((low + high) * 0.5f, 540, 12.0f);
}

}  // namespace
}  // namespace Cubrix
