/*
 * Turns a label's string into textured glyph quads. PopulateMesh asks CachedLayout for the broken
 * lines, which ComputeLayout redoes only when an input changed, and AddGlyphs then places the
 * glyphs and the caret. Layouts are measured in whole font pixels and scaled back to canvas units,
 * so they depend on the pixel scale as well as the rect.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/Translation.h"
#include "platform/text/Utf8.h"

namespace Cubrix {

namespace {

// Rounds to whole pixels and keeps the result within 1 to 512: size 14 at scale 1.5 gives 21.
int PixelSize(int fontSize, float pixelScale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)), 1, 512);
}

// Relies on TextAnchor listing its rows top to bottom, three to a row. MiddleRight is 5, so 5 % 3
// = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
float HorizontalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
float VerticalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace

Font* Text::activeFont() const { return font ? font.get() : Font::Default().get(); }

std::shared_ptr<Texture> Text::mainTexture() const {
    Font* used = activeFont();
    return used ? used->texture() : nullptr;
}

std::string Text::ShownText() const { return translate ? Translation::Of(text) : text; }

Text::Layout Text::ComputeLayout(const UIRect& rect, float pixelScale) {
    const std::u32string decoded = Utf8::ToCodePoints(ShownText());
    const RichText characters = richText ? RichText::Parse(decoded) : RichText::Plain(decoded);
    if (!resizeTextForBestFit) return LayoutAtSize(characters, rect, pixelScale, fontSize);
    Layout layout;
    // Tries sizes from the largest down, one step at a time. Starting at the larger bound means
    // the loop runs at least once even if the bounds are swapped; when nothing fits, the layout at
    // the minimum size is kept.
    for (int size = std::max(resizeTextMaxSize, resizeTextMinSize); size >= resizeTextMinSize; --size) {
        layout = LayoutAtSize(characters, rect, pixelScale, size);
        const bool fitsWidth = std::all_of(layout.lines.begin(), layout.lines.end(),
                                           [&](const Line& line) { return line.width <= rect.size.x + 0.01f; });
        if (fitsWidth && layout.size.y <= rect.size.y + 0.01f) break;
    }
    return layout;
}

Text::Layout Text::LayoutAtSize(const RichText& characters, const UIRect& rect, float pixelScale, int size) {
    Layout layout;
    Font* used = activeFont();
    // Without a font or with a zero scale the layout stays empty and carries only its size; the
    // test also guards the division below.
    if (used && pixelScale > 0.0f) {
        const int pixels = PixelSize(size, pixelScale);
        const float unit = 1.0f / pixelScale;
        layout = TextLayout::Break(*used, characters, pixels, unit, used->lineHeight(pixels) * lineSpacing * unit,
                                   wrap ? rect.size.x : std::numeric_limits<float>::max());
    }
    layout.fontSize = size;
    return layout;
}

// Breaking lines is most of a label's cost, and most labels read the same from frame to frame.
const Text::Layout& Text::CachedLayout(const UIRect& rect, float pixelScale) {
    // The translated string is compared, so a change of translation rebuilds the layout. Colour
    // and alignment are left out because AddGlyphs applies them on each call.
    LayoutInputs inputs{ShownText(), activeFont(), rect.size, pixelScale, fontSize, lineSpacing, wrap, richText,
                        resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize};
    if (!m_layout || inputs != m_layoutInputs) {
        m_layout = ComputeLayout(rect, pixelScale);
        m_layoutInputs = std::move(inputs);
    }
    return *m_layout;
}

void Text::PopulateMesh(UIMesh& mesh, const UIRect& rect, float pixelScale) {
    Font* used = activeFont();
    if (!used) return;
    // A full atlas starts over while glyphs are fetched; lay out once more so every glyph is current.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = used->atlasGeneration();
        const size_t vertexCount = mesh.vertices.size(), indexCount = mesh.indices.size();
        AddGlyphs(mesh, CachedLayout(rect, pixelScale), rect, pixelScale);
        if (used->atlasGeneration() == generation) return;
        // Drops only what this attempt added, since the mesh may have held quads before. If the
        // atlas restarts on both attempts, the mesh ends as it came in.
        mesh.vertices.resize(vertexCount);
        mesh.indices.resize(indexCount);
    }
}

void Text::AddGlyphs(UIMesh& mesh, const Layout& layout, const UIRect& rect, float pixelScale) {
    Font* used = activeFont();
    const float unit = layout.unit;
    const glm::vec4 tint = vertexColor();
    // Shares out the spare height by anchor: a rect topped at 50 and 100 high with 40 of text,
    // centred, starts at 50 - 60 * 0.5 = 20.
    const float top = rect.max().y - (rect.size.y - layout.size.y) * VerticalFactor(alignment);
    const glm::vec2 pen = layout.ForEachGlyph(*used, {rect.min.x, top}, rect.size.x, HorizontalFactor(alignment),
                                              [&](glm::vec2 at, const Font::Glyph& glyph, glm::vec4 color) {
        // Glyph corners snap to whole screen pixels so the atlas maps texel for texel.
        const glm::vec2 origin = glm::round((at + glyph.offset * unit) * pixelScale) * unit;
        mesh.AddQuad({origin, glyph.size * unit}, glyph.uv, tint * color);
    });
    if (m_caretVisible) {
        // At least two screen pixels wide, so it stays visible on small text.
        const float caretWidth = std::max(2.0f * unit, layout.fontSize * 0.08f);
        const float ascent = used->ascent(layout.pixelSize) * unit;
        const float descent = used->descent(layout.pixelSize) * unit;
        // Both UV corners are the same point, so the caret gets a flat colour while sharing the
        // glyphs' texture and draw command.
        mesh.AddQuad({{pen.x, pen.y + descent}, {caretWidth, ascent - descent}},
                     glm::vec4(used->solidUV(), used->solidUV()), m_caretColor);
    }
}

}  // namespace Cubrix
