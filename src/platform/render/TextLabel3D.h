#pragma once
// Text drawn in the world, in the object's local x-y plane, read from its -z side (a camera looking
// along +z sees it upright). An optional outline of eight offset copies sits behind the glyphs.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Cubrix {

class Font;

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    glm::vec2 min, max;  // font pixels, x right, y up
    glm::vec2 uvMin, uvMax;
};

class TextLabel3D : public Component {
public:
    std::string text;  // UTF-8; '\n' starts a new line; shown as typed, markup included
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // font pixels; 0: no outline
    int fontSize = 32;          // font pixels per line
    float characterSize = 1.0f; // a line is fontSize * characterSize / 10 units high
    TextAlignment alignment = TextAlignment::Center;

    float lineHeight() const { return static_cast<float>(fontSize) * characterSize * 0.1f; }

    // Glyphs in the world are rasterised at this size and scaled to each label's.
    static constexpr int kRasterPixels = 40;
    // Quads for `utf8` at `fontSize` pixels per line; each line aligned about x = 0, and the block of
    // lines centred vertically about y = 0.
    static std::vector<GlyphQuad> Layout(Font& font, const std::string& utf8, float fontSize, TextAlignment alignment);

    // Enabled labels of active objects, for the renderer.
    static const std::vector<TextLabel3D*>& all() { return s_all; }
    void OnEnable() override { s_all.push_back(this); }
    void OnDisable() override { std::erase(s_all, this); }

private:
    static inline std::vector<TextLabel3D*> s_all;
};

}  // namespace Cubrix
