#pragma once
// A TrueType font rasterised on demand into one glyph atlas, per pixel size. The interface's texts
// and the texts in the world draw from the same atlas.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Cubrix {

class Texture;

class Font {
public:
    struct Glyph {
        glm::vec2 offset{0.0f};  // bitmap's bottom-left corner from the pen on the baseline, pixels, y up
        glm::vec2 size{0.0f};    // bitmap size in pixels; zero for blanks
        glm::vec4 uv{0.0f};      // u0, v0 at the bitmap's bottom-left, u1, v1 at its top-right
        float advance = 0.0f;    // pixels
    };

    static constexpr int kAtlasSize = 1024;

    // Null (and an error in the log) when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans, shared by every text that names no font.
    static std::shared_ptr<Font> Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    float ascent(int pixelSize) const;
    float descent(int pixelSize) const;  // negative: below the baseline
    float lineHeight(int pixelSize) const;

    // One byte of coverage per texel, row 0 at v = 0.
    const std::vector<uint8_t>& atlas() const;
    // A texel that is fully covered, for solid shapes drawn with the font's texture.
    glm::vec2 solidUV() const;
    // Changes whenever the atlas was full and started over; glyphs fetched before are stale.
    uint32_t atlasGeneration() const;
    std::shared_ptr<Texture> texture();

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace Cubrix
