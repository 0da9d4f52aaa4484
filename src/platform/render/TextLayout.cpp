/*
 * Break collects characters with their colours into a line, measures it after each one and cuts it
 * when it grows too wide; ForEachGlyph later walks the finished lines with a pen. Both add up the
 * same advances and kerning, so the widths stored by Break match where the glyphs land.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/text/LineBreaks.h"

namespace Cubrix {

TextLayout TextLayout::Break(Font& font, const RichText& text, int pixelSize, float unit,
                             float lineHeight, float maxWidth) {
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.unit = unit;
    layout.lineHeight = lineHeight;

    // Trailing blanks are dropped before summing, along with the kerning next to them, so they
    // shift neither a centred nor a right-aligned line.
    auto measure = [&](const std::u32string& line) {
        float width = 0.0f;
        size_t end = line.size();
        while (end > 0 && line[end - 1] == U' ') --end;
        for (size_t i = 0; i < end; ++i) {
            width += font.GetGlyph(line[i], pixelSize).advance;
            if (i + 1 < end) width += font.Kerning(line[i], line[i + 1], pixelSize);
        }
        return width * unit;
    };
    auto finishLine = [&](std::u32string line, std::vector<glm::vec4> colors) {
        const float width = measure(line);
        layout.lines.push_back({std::move(line), std::move(colors), width});
    };

    const bool wraps = maxWidth < std::numeric_limits<float>::max();
    std::vector<bool> opportunities;  // found at the first line that overflows; most labels never do
    std::u32string line;
    std::vector<glm::vec4> colors;
    // Carriage returns and line feeds are skipped, so a position in the line differs from one in
    // the text; this list leads back to the index that the break opportunities use.
    std::vector<size_t> sources;  // each line character's index in the text
    for (size_t index = 0; index < text.characters.size(); ++index) {
        const char32_t character = text.characters[index];
        if (character == U'\n') {
            finishLine(std::move(line), std::move(colors));
            line.clear();
            colors.clear();
            sources.clear();
            continue;
        }
        if (character == U'\r') continue;
        line.push_back(character);
        colors.push_back(index < text.colors.size() ? text.colors[index] : glm::vec4(1.0f));
        sources.push_back(index);
        // A blank never starts a wrap, as it would not count in the width. A lone character stays
        // even when it is too wide, since there is nothing to split off.
        if (!wraps || character == U' ' || measure(line) <= maxWidth || line.size() == 1) continue;
        // The last place the rules allow inside the line, else before the character that overflows.
        if (opportunities.empty()) opportunities = LineBreaks::Opportunities(text.characters);
        size_t breakAt = line.size() - 1;
        // Stops before 0, because a break there would leave an empty line. For "ab cd" overflowing
        // at 'd', the break before 'c' gives "ab " and carries "cd" over.
        for (size_t k = line.size() - 1; k > 0; --k) {
            if (opportunities[sources[k]]) {
                breakAt = k;
                break;
            }
        }
        std::u32string rest = line.substr(breakAt);
        std::vector<glm::vec4> restColors(colors.begin() + static_cast<std::ptrdiff_t>(breakAt), colors.end());
        std::vector<size_t> restSources(sources.begin() + static_cast<std::ptrdiff_t>(breakAt), sources.end());
        line.resize(breakAt);
        colors.resize(breakAt);
        finishLine(std::move(line), std::move(colors));
        line = std::move(rest);
        colors = std::move(restColors);
        sources = std::move(restSources);
    }
    // Runs even for an empty line, so an empty text still has one line and a final '\n' adds a
    // line of height.
    finishLine(std::move(line), std::move(colors));

    float widest = 0.0f;
    for (const Line& each : layout.lines) widest = std::max(widest, each.width);
    layout.size = {widest, lineHeight * static_cast<float>(layout.lines.size())};
    return layout;
}

glm::vec2 TextLayout::ForEachGlyph(Font& font, glm::vec2 topLeft, float boxWidth, float alignment,
                                   const GlyphVisitor& visit) const {
    const float ascent = font.ascent(pixelSize) * unit;
    glm::vec2 pen{topLeft.x, topLeft.y - ascent};
    for (size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        pen.y = topLeft.y - ascent - lineHeight * static_cast<float>(row);
        pen.x = topLeft.x + (boxWidth - line.width) * alignment;
        for (size_t i = 0; i < line.characters.size(); ++i) {
            const Font::Glyph& glyph = font.GetGlyph(line.characters[i], pixelSize);
            // Glyphs without a bitmap, such as a blank, are not visited but still move the pen.
            if (glyph.size.x > 0.0f) visit(pen, glyph, line.colors[i]);
            pen.x += glyph.advance * unit;
            if (i + 1 < line.characters.size())
                pen.x += font.Kerning(line.characters[i], line.characters[i + 1], pixelSize) * unit;
        }
    }
    return pen;
}

}  // namespace Cubrix
