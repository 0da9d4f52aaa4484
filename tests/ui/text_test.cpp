/*
 * Follows text from string to glyph quads. RichText::Parse turns markup into characters with a
 * colour apiece, ComputeLayout breaks them into lines and settles the font size, and
 * BuildDrawCommands makes vertices from the labels on screen. Layout tests ask one label directly
 * with its own rect and a scale of 1, while drawing tests read the meshes of the whole interface.
 * Labels that are no longer wanted are therefore switched off before the next drawing is compared.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {
namespace {

class TextLayout : public UiTestScene {
protected:
    // The rect keeps its default place in the middle of the canvas, which the alignment test
    // relies on for its expected pixels.
    Text& Label(const std::string& content, glm::vec2 size) {
        RectTransform& rect = RectTransform::Create("Text", canvasRect);
        rect.sizeDelta = size;
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = 40;
        return text;
    }
    // Keeps the low byte of a character, which is enough for ASCII. The test with umlauts compares
    // the wide strings instead.
    static std::string Narrow(const std::u32string& line) {
        std::string out;
        for (char32_t c : line) out.push_back(static_cast<char>(c));
        return out;
    }
};

TEST_F(TextLayout, WrapsAtBlanksAndKeepsExplicitBreaks) {
    Text& text = Label("one two three four\nfive", {250, 400});
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    // The exact number of lines depends on glyph widths. What is certain is that the first part
    // needs more than one line and that "five" stands alone after the break.
    ASSERT_GE(layout.lines.size(), 3u);
    EXPECT_EQ(Narrow(layout.lines.back().characters), "five");
    for (const Text::Line& line : layout.lines) {
        EXPECT_LE(line.width, 250.0f);
        // The blank at which a line was broken must not open the next one.
        EXPECT_NE(line.characters.front(), U' ');
    }
    text.wrap = false;
    // Without wrapping the explicit break is the one that remains, hence two lines.
    EXPECT_EQ(text.ComputeLayout(text.rectTransform()->rect(), 1.0f).lines.size(), 2u);
}

TEST_F(TextLayout, DecodesUtf8AndBreaksAWordLongerThanTheLine) {
    Text& text = Label("Grüße_aus_Quarrydale", {120, 400});
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    std::u32string joined;
    for (const Text::Line& line : layout.lines) joined += line.characters;
    // With no blank to break at, the word is cut between characters. Joining the lines again shows
    // that no character was lost, doubled or split into bytes.
    EXPECT_EQ(joined, U"Grüße_aus_Quarrydale");
    EXPECT_GT(layout.lines.size(), 1u);
}

TEST_F(TextLayout, BestFitShrinksUntilTheTextFits) {
    Text& text = Label("A coin reward for the player", {300, 60});
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 80;
    const Text::Layout layout = text.ComputeLayout(text.rectTransform()->rect(), 1.0f);
    // Ending strictly below the maximum of 80 proves that shrinking took place; the minimum of 10
    // is still allowed.
    EXPECT_LT(layout.fontSize, 80);
    EXPECT_GE(layout.fontSize, 10);
    EXPECT_LE(layout.size.y, 60.0f);
}

// A label keeps its layout while nothing it shows changes; every change is drawn at once.
TEST_F(TextLayout, ADrawnLabelFollowsEveryChangeOfWhatItShows) {
    // A change is applied twice, to a label that was already drawn and to a new one, so it has to
    // work on any label passed in.
    struct Change {
        const char* name;
        std::function<void(Text&)> apply;
    };
    const Change changes[] = {
        {"text", [](Text& t) { t.text = "five six seven eight nine"; }},
        {"size", [](Text& t) { t.fontSize = 24; }},
        {"rect", [](Text& t) { t.rectTransform()->sizeDelta = {160, 300}; }},
        {"wrap", [](Text& t) { t.wrap = false; }},
        {"spacing", [](Text& t) { t.lineSpacing = 2.0f; }},
        {"best fit", [](Text& t) { t.resizeTextForBestFit = true; }},
        {"markup", [](Text& t) {
             // Text and flag change between two drawings, so the label must show the tags as
             // characters and not the coloured "one two three".
             t.text = "one <color=#ff0000>two</color> three";
             t.richText = false;
         }},
    };
    // Draws the whole interface and gathers the vertex positions. Colours are left out, so a
    // change has to move or add glyphs to be noticed.
    const auto positions = [] {
        std::vector<glm::vec2> out;
        for (const UIDrawCommand& command : UIRenderer::BuildDrawCommands())
            for (const Vertex2D& vertex : command.mesh.vertices) out.push_back(vertex.position);
        return out;
    };
    for (const Change& change : changes) {
        Text& drawn = Label("one two three four", {300, 200});
        // The result is dropped on purpose: this drawing gives the label a layout to keep, so a
        // stale one would show up after the change.
        positions();
        change.apply(drawn);
        const std::vector<glm::vec2> changed = positions();
        // The old label must be off before the fresh one is drawn, or positions() would return the
        // glyphs of both.
        drawn.gameObject().SetActive(false);
        Text& fresh = Label("one two three four", {300, 200});
        change.apply(fresh);
        // The fresh label had no earlier layout to reuse, so its positions are the measure for the
        // changed one.
        EXPECT_EQ(changed, positions()) << change.name;
        fresh.gameObject().SetActive(false);
    }
}

TEST_F(TextLayout, AlignmentPlacesGlyphsInTheRect) {
    Text& text = Label("Timer", {600, 200});
    text.alignment = TextAnchor::MiddleRight;
    const std::vector<UIDrawCommand> commands = UIRenderer::BuildDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    // The low mark starts far above the screen so that the first vertex replaces it.
    float right = 0.0f, low = 1e9f, high = 0.0f;
    for (const Vertex2D& vertex : commands[0].mesh.vertices) {
        right = std::max(right, vertex.position.x);
        low = std::min(low, vertex.position.y);
        high = std::max(high, vertex.position.y);
    }
    // The rect is 600 wide about x = 960, so its right edge is at 1260. The slack is there because
    // glyph quads need not touch the edge or be centred in their line.
    EXPECT_NEAR(right, 960 + 300, 6.0f);
    EXPECT_NEAR((low + high) * 0.5f, 540, 12.0f);
}

TEST_F(TextLayout, ColourTagsTakeNoRoomInLayout) {
    struct Case {
        std::string marked, plain;
        TextAnchor alignment;
        bool bestFit;
    };
    const Case cases[] = {
        {"You Won <color=yellow>15</color>", "You Won 15", TextAnchor::UpperLeft, false},
        {"a <color=#FF0000>red word</color> and <color=blue>a <color=green>long</color> tail</color> wrapping",
         "a red word and a long tail wrapping", TextAnchor::MiddleRight, false},
        {"<color=orange>fits</color> the <color=#00FF0080>box</color> by shrinking", "fits the box by shrinking",
         TextAnchor::MiddleCenter, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        Text& marked = Label(c.marked, {260, 120});
        Text& plain = Label(c.plain, {260, 120});
        for (Text* text : {&marked, &plain}) {
            text->alignment = c.alignment;
            text->resizeTextForBestFit = c.bestFit;
        }
        const Text::Layout withTags = marked.ComputeLayout(marked.rectTransform()->rect(), 1.0f);
        const Text::Layout without = plain.ComputeLayout(plain.rectTransform()->rect(), 1.0f);
        // Under best fit, tags that were counted as text would force a smaller font than the plain
        // twin gets.
        EXPECT_EQ(withTags.fontSize, without.fontSize);
        EXPECT_EQ(withTags.size, without.size);
        // The loop indexes both layouts with one counter, so a different number of lines has to
        // stop the test here.
        ASSERT_EQ(withTags.lines.size(), without.lines.size());
        for (size_t i = 0; i < without.lines.size(); ++i) {
            EXPECT_EQ(withTags.lines[i].characters, without.lines[i].characters);
            EXPECT_FLOAT_EQ(withTags.lines[i].width, without.lines[i].width);
        }
        marked.gameObject().SetActive(false);
        plain.gameObject().SetActive(false);
    }
}

TEST(RichTextParse, NestedTagsColourTheirCharacters) {
    const RichText parsed = RichText::Parse(U"a<color=RED>b<color=#00FF0080>c</color>d</color>e");
    EXPECT_EQ(parsed.characters, U"abcde");
    const glm::vec4 white{1.0f}, red{1, 0, 0, 1}, halfGreen{0, 1, 0, 128.0f / 255.0f};
    // Closing the inner tag goes back to red, not white: "d" has the colour of the tag still open.
    // The last two hex digits are the alpha, 80 being 128 of 255.
    EXPECT_EQ(parsed.colors, (std::vector<glm::vec4>{white, red, halfGreen, red, white}));
}

TEST(RichTextParse, MalformedOrUnknownTagsStayAsTyped) {
    // Among these are a tag without its partner, an unknown colour name, five digits instead of
    // six, digits that are not hex, and a tag without its closing bracket.
    for (const std::u32string typed : {U"<color=red>unclosed", U"stray</color>", U"<color=purple>x</color>",
                                       U"<color=#12345>x</color>", U"<color=#GG0000>x</color>", U"<color=red x</color>",
                                       U"<b>bold</b>", U"a < b > c"}) {
        const RichText parsed = RichText::Parse(typed);
        EXPECT_EQ(parsed.characters, typed);
        // The characters of the tag itself count too, so there are as many white entries as typed
        // characters.
        EXPECT_EQ(parsed.colors, std::vector<glm::vec4>(typed.size(), glm::vec4(1.0f)));
    }
    // The inner pair still counts when an outer tag never closes.
    EXPECT_EQ(RichText::Parse(U"<color=red>a<color=blue>b</color>").characters, U"<color=red>ab");
}

TEST_F(TextLayout, GlyphColourMultipliesTheTextColour) {
    Text& text = Label("<color=yellow>1<color=#80808080>2</color></color>3", {600, 200});
    text.color = {0.5f, 1.0f, 1.0f, 1.0f};
    const std::vector<UIDrawCommand> commands = UIRenderer::BuildDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    const std::vector<Vertex2D>& vertices = commands[0].mesh.vertices;
    // Four vertices make a glyph, so indices 0, 4 and 8 below are the first corners of "1", "2"
    // and "3".
    ASSERT_EQ(vertices.size(), 12u);  // three glyph quads
    const float half = 128.0f / 255.0f;
    // Yellow (1, 1, 0) times the label's (0.5, 1, 1) gives (0.5, 1, 0).
    EXPECT_EQ(vertices[0].color, glm::vec4(0.5f, 1.0f, 0.0f, 1.0f));
    // The inner tag replaces the outer one.
    EXPECT_EQ(vertices[4].color, glm::vec4(0.5f * half, half, half, half));
    EXPECT_EQ(vertices[8].color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    text.richText = false;
    text.wrap = false;
    EXPECT_EQ(text.ComputeLayout(text.rectTransform()->rect(), 1.0f).lines[0].characters.size(),
              std::string("<color=yellow>1<color=#80808080>2</color></color>3").size());
}

}  // namespace
}  // namespace Cubrix
