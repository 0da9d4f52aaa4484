/*
 * Bakes a fixed range of 224 characters into one texture when loaded, then lays out text from the
 * stored metrics alone. Load turns stb's boxes into pen offsets and texture coordinates at the
 * baked height. Layout and TextWidth share the rest of the path: SplitLines decodes the text,
 * GlyphFor finds each character, and fontSize / m_pixelHeight scales the result.
 */
#include "platform/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

namespace {
constexpr int kAtlasSize = 512;
constexpr float kBakeHeight = 40.0f;

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<uint32_t> Codepoints(const std::string& utf8) {
    std::vector<uint32_t> result;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the length; a continuation byte (10xxxxxx) in lead
        // position gets 0 and is replaced on its own.
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > utf8.size()) {
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits, leaving five, four or three payload bits. For C3 A9 this gives
        // 3, and the loop makes 3 * 64 + 41 = 233, which is U+00E9.
        uint32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        result.push_back(valid ? code : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character that begins
        // right behind it is still decoded.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return result;
}

std::vector<std::vector<uint32_t>> SplitLines(const std::string& utf8) {
    // Starts with one line, so empty text still counts as one line and a trailing newline adds an
    // empty one.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t code : Codepoints(utf8)) {
        if (code == '\n') lines.emplace_back();
        else if (code != '\r') lines.back().push_back(code);
    }
    return lines;
}
}  // namespace

FontAtlas* FontAtlas::Default() {
    // Owned here, so callers must not delete the pointer. A null from a failed load is kept too
    // and not retried.
    static std::unique_ptr<FontAtlas> font = Load(AssetFolder::FontPath(), kBakeHeight);
    return font.get();
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, float pixelHeight) {
    std::ifstream file(ttfPath, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Cannot load font " + ttfPath);
        return nullptr;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_bakedchar> baked(kCount);
    if (stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, coverage.data(), kAtlasSize, kAtlasSize, kFirst, kCount,
                             baked.data()) == 0) {
        Log::Error("Cannot bake font " + ttfPath);
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->m_pixelHeight = pixelHeight;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    atlas->m_ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, pixelHeight);

    // White glyphs whose alpha is the coverage; rows bottom to top like every picture of ours.
    std::vector<uint8_t> rgba(coverage.size() * 4);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            // Row 0 goes to row 511; the v coordinates below are flipped to match, so both must
            // change together.
            size_t to = (static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + static_cast<size_t>(x)) * 4;
            rgba[to] = rgba[to + 1] = rgba[to + 2] = 255;
            rgba[to + 3] = coverage[static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)];
        }
    atlas->m_texture = Texture::FromRGBA(kAtlasSize, kAtlasSize, std::move(rgba));
    atlas->m_texture->filter = FilterMode::Linear;

    const float size = static_cast<float>(kAtlasSize);
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
        // y0 and y1 still run downward, but v0 belongs to the bottom edge: a box from row 10 to
        // row 42 gets v0 = 1 - 42 / 512 and v1 = 1 - 10 / 512.
        atlas->m_glyphs[static_cast<size_t>(i)] = Glyph{b.xoff, b.yoff,
                                                        b.xoff + static_cast<float>(b.x1 - b.x0),
                                                        b.yoff + static_cast<float>(b.y1 - b.y0),
                                                        b.x0 / size, 1.0f - b.y1 / size, b.x1 / size, 1.0f - b.y0 / size,
                                                        b.xadvance};
    }
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(uint32_t codepoint) const {
    // Catches control characters and U+FFFD too, and keeps the index below inside the array.
    if (codepoint < kFirst || codepoint >= static_cast<uint32_t>(kFirst + kCount)) codepoint = '?';
    return m_glyphs[codepoint - kFirst];
}

float FontAtlas::TextWidth(const std::string& utf8, float fontSize) const {
    float widest = 0.0f;
    for (const auto& line : SplitLines(utf8)) {
        float width = 0.0f;
        for (uint32_t code : line) width += GlyphFor(code).advance;
        widest = std::max(widest, width);
    }
    // The sum is in baked pixels: 100 at a baked height of 40 becomes 50 for font size 20.
    return widest * fontSize / m_pixelHeight;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& utf8, float fontSize, TextAlignment alignment) const {
    const float scale = fontSize / m_pixelHeight;
    const auto lines = SplitLines(utf8);
    const float lineHeight = fontSize;
    // Half the block's height up, then down by the ascent. Two lines at size 20, with a scale of
    // 0.5 and an ascent of 32, start at 20 - 16 = 4, and the second sits at -16.
    float baseline = static_cast<float>(lines.size()) * lineHeight * 0.5f - m_ascent * scale;
    std::vector<GlyphQuad> quads;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (uint32_t code : line) width += GlyphFor(code).advance * scale;
        float pen = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? -width * 0.5f : -width;
        for (uint32_t code : line) {
            const Glyph& g = GlyphFor(code);
            // Blanks add no quad but still move the pen, so quads cannot be matched to characters
            // by index. Offsets run downward and quads upward, hence y1 gives the lower corner.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                quads.push_back(GlyphQuad{{pen + g.x0 * scale, baseline - g.y1 * scale},
                                          {pen + g.x1 * scale, baseline - g.y0 * scale},
                                          {g.u0, g.v0},
                                          {g.u1, g.v1}});
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace Cubrix
