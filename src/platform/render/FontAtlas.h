#pragma once
// Glyphs of the game's font baked into one texture, and the layout of text into glyph quads.
// Covers Latin-1; other characters show as '?'.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

class Texture;
enum class TextAlignment;

struct GlyphQuad {
    glm::vec2 min, max;      // font pixels, x right, y up
    glm::vec2 uvMin, uvMax;
};

class FontAtlas {
public:
    // The font shipped with the game, baked on first use; null if the font file is missing.
    static FontAtlas* Default();
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath, float pixelHeight);

    // Quads for `text` at `fontSize` pixels per line; each line aligned about x = 0, and the block of
    // lines centred vertically about y = 0.
    std::vector<GlyphQuad> Layout(const std::string& utf8, float fontSize, TextAlignment alignment) const;
    float TextWidth(const std::string& utf8, float fontSize) const;

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    float bakedPixelHeight() const { return m_pixelHeight; }

private:
    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen at the baseline, y down, baked pixels
        float u0, v0, u1, v1;
        float advance;
    };
    static constexpr int kFirst = 32, kCount = 224;  // ' ' up to U+00FF
    const Glyph& GlyphFor(uint32_t codepoint) const;

    std::array<Glyph, kCount> m_glyphs{};
    std::shared_ptr<Texture> m_texture;
    float m_pixelHeight = 0.0f;
    float m_ascent = 0.0f;
};

}  // namespace Cubrix
