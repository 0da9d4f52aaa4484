#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <unicode/utf8.h>

namespace Cubrix {

namespace {

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string result;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 codepoint = 0;
        U8_NEXT(bytes, i, length, codepoint);
        result.push_back(codepoint < 0 ? U'\uFFFD' : static_cast<char32_t>(codepoint));
    }
    return result;
}

int PixelSize(int fontSize, float pixelScale) {
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)), 1, 512);
}

float HorizontalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
float VerticalFactor(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace

Font* Text::activeFont() const { return font ? font.get() : Font::Default().get(); }

std::shared_ptr<Texture> Text::mainTexture() const {
    Font* used = activeFont();
    return used ? used->texture() : nullptr;
}

Text::Layout Text::ComputeLayout(const UIRect& rect, float pixelScale) {
    const std::u32string characters = DecodeUtf8(text);
    if (!resizeTextForBestFit) return LayoutAtSize(characters, rect, pixelScale, fontSize);
    Layout layout;
    for (int size = std::max(resizeTextMaxSize, resizeTextMinSize); size >= resizeTextMinSize; --size) {
        layout = LayoutAtSize(characters, rect, pixelScale, size);
        const bool fitsWidth = std::all_of(layout.lines.begin(), layout.lines.end(),
                                           [&](const Line& line) { return line.width <= rect.size.x + 0.01f; });
        if (fitsWidth && layout.size.y <= rect.size.y + 0.01f) break;
    }
    return layout;
}

Text::Layout Text::LayoutAtSize(const std::u32string& characters, const UIRect& rect, float pixelScale, int size) {
    Layout layout;
    layout.fontSize = size;
    Font* used = activeFont();
    if (!used || pixelScale <= 0.0f) return layout;
    const int pixels = PixelSize(size, pixelScale);
    const float unit = 1.0f / pixelScale;
    layout.lineHeight = used->lineHeight(pixels) * lineSpacing * unit;
    const float maxWidth = wrap ? rect.size.x : std::numeric_limits<float>::max();

    auto measure = [&](const std::u32string& line) {
        float width = 0.0f;
        size_t end = line.size();
        while (end > 0 && line[end - 1] == U' ') --end;
        for (size_t i = 0; i < end; ++i) {
            width += used->GetGlyph(line[i], pixels).advance;
            if (i + 1 < end) width += used->Kerning(line[i], line[i + 1], pixels);
        }
        return width * unit;
    };
    auto finishLine = [&](std::u32string line) {
        const float width = measure(line);
        layout.lines.push_back({std::move(line), width});
    };

    std::u32string line;
    for (char32_t character : characters) {
        if (character == U'\n') {
            finishLine(std::move(line));
            line.clear();
            continue;
        }
        if (character == U'\r') continue;
        line.push_back(character);
        if (character == U' ' || measure(line) <= maxWidth || line.size() == 1) continue;
        // Too wide: break after the last blank, or before this character when the word fills the line.
        const size_t blank = line.find_last_of(U' ', line.size() - 2);
        const size_t breakAt = blank == std::u32string::npos ? line.size() - 1 : blank + 1;
        std::u32string rest = line.substr(breakAt);
        line.resize(breakAt);
        finishLine(std::move(line));
        line = std::move(rest);
    }
    finishLine(std::move(line));

    float widest = 0.0f;
    for (const Line& each : layout.lines) widest = std::max(widest, each.width);
    layout.size = {widest, layout.lineHeight * static_cast<float>(layout.lines.size())};
    return layout;
}

void Text::PopulateMesh(UIMesh& mesh, const UIRect& rect, float pixelScale) {
    Font* used = activeFont();
    if (!used) return;
    // A full atlas starts over while glyphs are fetched; lay out once more so every glyph is current.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = used->atlasGeneration();
        const size_t vertexCount = mesh.vertices.size(), indexCount = mesh.indices.size();
        AddGlyphs(mesh, ComputeLayout(rect, pixelScale), rect, pixelScale);
        if (used->atlasGeneration() == generation) return;
        mesh.vertices.resize(vertexCount);
        mesh.indices.resize(indexCount);
    }
}

void Text::AddGlyphs(UIMesh& mesh, const Layout& layout, const UIRect& rect, float pixelScale) {
    Font* used = activeFont();
    const int pixels = PixelSize(layout.fontSize, pixelScale);
    const float unit = 1.0f / pixelScale;
    const glm::vec4 tint = vertexColor();
    const float ascent = used->ascent(pixels) * unit;
    const float top = rect.max().y - (rect.size.y - layout.size.y) * VerticalFactor(alignment);

    glm::vec2 pen{rect.min.x, top - ascent};
    for (size_t row = 0; row < layout.lines.size(); ++row) {
        const Line& line = layout.lines[row];
        pen.y = top - ascent - layout.lineHeight * static_cast<float>(row);
        pen.x = rect.min.x + (rect.size.x - line.width) * HorizontalFactor(alignment);
        for (size_t i = 0; i < line.characters.size(); ++i) {
            const Font::Glyph& glyph = used->GetGlyph(line.characters[i], pixels);
            if (glyph.size.x > 0.0f) {
                // Glyph corners snap to whole screen pixels so the atlas maps texel for texel.
                const glm::vec2 origin = glm::round((pen + glyph.offset * unit) * pixelScale) * unit;
                mesh.AddQuad({origin, glyph.size * unit}, glyph.uv, tint);
            }
            pen.x += glyph.advance * unit;
            if (i + 1 < line.characters.size()) pen.x += used->Kerning(line.characters[i], line.characters[i + 1], pixels) * unit;
        }
    }
    if (m_caretVisible) {
        const float caretWidth = std::max(2.0f * unit, layout.fontSize * 0.08f);
        const float descent = used->descent(pixels) * unit;
        mesh.AddQuad({{pen.x, pen.y + descent}, {caretWidth, ascent - descent}},
                     glm::vec4(used->solidUV(), used->solidUV()), m_caretColor);
    }
}

}  // namespace Cubrix
