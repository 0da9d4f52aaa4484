/*
 * Draws glyphs into a shared atlas with stb_truetype, places them with stb_rect_pack and turns the
 * atlas into a texture when asked. GetGlyph answers from a cache and rasterises on a miss; if the
 * atlas is full it is emptied, which moves every glyph and raises the generation. Code that
 * gathers several glyphs must therefore compare atlasGeneration() before and after, and fetch them
 * again if it changed. Nothing here locks, so calls on one font must not overlap.
 */
#include "platform/render/Font.h"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetFolder.h"

namespace Cubrix {

namespace {

// One empty column and row after each glyph keep smoothed sampling from picking up its neighbour.
constexpr int kGlyphPadding = 1;

// The size fills the upper 32 bits and the character the lower: 'A' (65) at 16 pixels gives 16 *
// 2^32 + 65.
uint64_t GlyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint64_t>(codepoint);
}

}  // namespace

struct Font::Impl {
    // stb's font info points into these bytes, so they must stay unchanged for as long as the font
    // lives.
    std::vector<unsigned char> fileData;
    stbtt_fontinfo info{};
    std::vector<uint8_t> atlas = std::vector<uint8_t>(kAtlasSize * kAtlasSize, 0);
    // Once initialised it holds pointers into itself and into packerNodes, so an Impl must not be
    // copied or moved; Font keeps it behind a unique_ptr.
    stbrp_context packer{};
    std::vector<stbrp_node> packerNodes = std::vector<stbrp_node>(kAtlasSize);
    // References to its elements survive rehashing, so a Glyph from GetGlyph stays valid until the
    // next reset clears the map.
    std::unordered_map<uint64_t, Glyph> glyphs;
    uint32_t generation = 0;
    std::shared_ptr<Texture> texture;
    bool textureStale = true;
    glm::vec2 solidUV{0.0f};

    void ResetAtlas() {
        std::fill(atlas.begin(), atlas.end(), uint8_t{0});
        stbrp_init_target(&packer, kAtlasSize, kAtlasSize, packerNodes.data(), static_cast<int>(packerNodes.size()));
        glyphs.clear();
        // Needs the freshly initialised packer and the zeroed atlas, and must claim its slot
        // before glyphs can fill the space.
        ReserveSolidTexels();
        ++generation;
        textureStale = true;
    }

    // A small opaque square, so shapes such as a caret can be drawn with the atlas bound.
    void ReserveSolidTexels() {
        stbrp_rect slot{};
        slot.w = slot.h = 4;
        stbrp_pack_rects(&packer, &slot, 1);
        for (int y = 0; y < slot.h; ++y)
            std::fill_n(atlas.begin() + (slot.y + y) * kAtlasSize + slot.x, slot.w, uint8_t{255});
        // The middle of the 4 by 4 square, two texels from each edge, so smoothing reads opaque
        // texels only. A slot at (0, 0) gives 2/1024 on both axes.
        solidUV = (glm::vec2(slot.x, slot.y) + 2.0f) / static_cast<float>(kAtlasSize);
    }

    // stb scales so that ascent minus descent equals pixelSize; it is not the size of the em
    // square.
    float Scale(int pixelSize) const { return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize)); }

    Glyph Rasterise(char32_t codepoint, int pixelSize, bool& atlasFull) {
        Glyph glyph;
        const float scale = Scale(pixelSize);
        // A character the font lacks gives index 0, the font's missing-glyph shape.
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale;

        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int width = x1 - x0, height = y1 - y0;
        // Blanks such as the space keep their advance but take no room in the atlas.
        if (width <= 0 || height <= 0) return glyph;

        stbrp_rect slot{};
        slot.w = width + kGlyphPadding;
        slot.h = height + kGlyphPadding;
        if (!stbrp_pack_rects(&packer, &slot, 1) || !slot.was_packed) {
            atlasFull = true;
            return glyph;
        }
        stbtt_MakeGlyphBitmap(&info, atlas.data() + slot.y * kAtlasSize + slot.x, width, height, kAtlasSize, scale,
                              scale, index);
        textureStale = true;
        // Bitmap rows run downward from the glyph's top (y0 below the baseline is positive in stb's frame).
        glyph.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
        const float texel = 1.0f / kAtlasSize;
        // Atlas rows run downward, so the bottom edge has the larger v. A 10 by 12 glyph at slot
        // (4, 0) gets u from 4/1024 to 14/1024 and v from 12/1024 down to 0.
        glyph.uv = {slot.x * texel, (slot.y + height) * texel, (slot.x + width) * texel, slot.y * texel};
        return glyph;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    if (const std::optional<std::string> bytes = AssetFolder::ReadFile(path))
        impl->fileData.assign(bytes->begin(), bytes->end());
    const int offset = impl->fileData.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->fileData.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->fileData.data(), offset)) {
        Log::Error("Font could not be loaded: " + path);
        return nullptr;
    }
    impl->ResetAtlas();
    // ResetAtlas counted the first setup; back at 0, the number counts only later restarts.
    impl->generation = 0;
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::shared_ptr<Font> Font::Default() {
    // Loaded once; a failed load stays null for the rest of the run.
    static const std::shared_ptr<Font> font = Load(AssetFolder::FontPath());
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    const uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto found = m->glyphs.find(key); found != m->glyphs.end()) return found->second;
    bool atlasFull = false;
    Glyph glyph = m->Rasterise(codepoint, pixelSize, atlasFull);
    if (atlasFull) {
        // Start over with an empty atlas; texts fetched earlier this frame see the new generation and redo.
        m->ResetAtlas();
        atlasFull = false;
        glyph = m->Rasterise(codepoint, pixelSize, atlasFull);
    }
    // A glyph too big even for the empty atlas is cached with its advance and zero size, so asking
    // again does not empty the atlas each time.
    return m->glyphs.emplace(key, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m->info, static_cast<int>(left), static_cast<int>(right))) *
           m->Scale(pixelSize);
}

float Font::ascent(int pixelSize) const {
    int ascentUnits = 0, descentUnits = 0, gap = 0;
    stbtt_GetFontVMetrics(&m->info, &ascentUnits, &descentUnits, &gap);
    return static_cast<float>(ascentUnits) * m->Scale(pixelSize);
}

float Font::descent(int pixelSize) const {
    int ascentUnits = 0, descentUnits = 0, gap = 0;
    stbtt_GetFontVMetrics(&m->info, &ascentUnits, &descentUnits, &gap);
    return static_cast<float>(descentUnits) * m->Scale(pixelSize);
}

float Font::lineHeight(int pixelSize) const {
    int ascentUnits = 0, descentUnits = 0, gap = 0;
    stbtt_GetFontVMetrics(&m->info, &ascentUnits, &descentUnits, &gap);
    // Descent is negative, so subtracting it adds. With 800, -200 and a gap of 90 units at 20
    // pixels, the scale is 0.02 and the line height 21.8.
    return static_cast<float>(ascentUnits - descentUnits + gap) * m->Scale(pixelSize);
}

const std::vector<uint8_t>& Font::atlas() const { return m->atlas; }

glm::vec2 Font::solidUV() const { return m->solidUV; }

uint32_t Font::atlasGeneration() const { return m->generation; }

std::shared_ptr<Texture> Font::texture() {
    if (!m->textureStale && m->texture) return m->texture;
    // White texels whose alpha is the glyph coverage, so vertex colours tint the text.
    std::vector<uint8_t> rgba(m->atlas.size() * 4, 255);
    for (size_t i = 0; i < m->atlas.size(); ++i) rgba[i * 4 + 3] = m->atlas[i];
    if (!m->texture) {
        m->texture = Texture::FromRGBA(kAtlasSize, kAtlasSize, std::move(rgba));
    } else {
        // The same Texture object is refilled, so holders of the pointer see the new glyphs.
        m->texture->rgba = std::move(rgba);
        m->texture->MarkChanged();
    }
    m->textureStale = false;
    return m->texture;
}

}  // namespace Cubrix
