#pragma once
// Text of one font at one pixel size, broken into lines and placed glyph by glyph. The interface's
// labels and the texts on boards in the world share it, so both show every character the font has.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace Cubrix {

class TextLayout {
public:
    struct Line {
        std::u32string characters;
        std::vector<glm::vec4> colors;  // one per character
        float width = 0.0f;  // trailing blanks excluded
    };

    // Lengths are in the caller's units: `unit` of them per font pixel.
    std::vector<Line> lines;
    int fontSize = 0;   // the size the caller asked for
    int pixelSize = 0;  // the size the glyphs are rasterised at
    float unit = 1.0f;
    float lineHeight = 0.0f;
    glm::vec2 size{0.0f};

    // Breaks at '\n' and, once a line passes `maxWidth`, at its last break opportunity by the
    // Unicode line-breaking rules (LineBreaks: after a blank or a hyphen, between ideographs), or before
    // the character that overflows when one word fills the line.
    static TextLayout Break(Font& font, const RichText& text, int pixelSize, float unit, float lineHeight,
                            float maxWidth = std::numeric_limits<float>::max());
    static TextLayout Break(Font& font, const std::u32string& characters, int pixelSize, float unit, float lineHeight,
                            float maxWidth = std::numeric_limits<float>::max()) {
        return Break(font, RichText::Plain(characters), pixelSize, unit, lineHeight, maxWidth);
    }

    // Visits every character that has a bitmap with its pen position on the baseline. Line i starts at
    // x = left + (boxWidth - its width) * alignment (0 left, 0.5 centred, 1 right); the first baseline
    // lies one ascent below `top`, each next one a line height lower. Returns the pen after the last
    // character.
    using GlyphVisitor = std::function<void(glm::vec2 pen, const Font::Glyph& glyph, glm::vec4 color)>;
    glm::vec2 ForEachGlyph(Font& font, glm::vec2 topLeft, float boxWidth, float alignment,
                           const GlyphVisitor& visit) const;
};

}  // namespace Cubrix
