#pragma once
// A UTF-8 label: font size, colour, alignment in its rect, word wrapping and optional best fit.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace Cubrix {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;  // none: the default font
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // Shrinks the size (between the two bounds) until the text fits its rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    struct Line {
        std::u32string characters;
        float width = 0.0f;  // canvas units, trailing blanks excluded
    };
    struct Layout {
        std::vector<Line> lines;
        int fontSize = 0;
        float lineHeight = 0.0f;  // canvas units
        glm::vec2 size{0.0f};
    };

    // How the text breaks into lines inside `rect` at `pixelScale` screen pixels per unit.
    Layout ComputeLayout(const UIRect& rect, float pixelScale);
    void PopulateMesh(UIMesh& mesh, const UIRect& rect, float pixelScale) override;
    std::shared_ptr<Texture> mainTexture() const override;

    // The input field draws its caret after the last character.
    void SetCaret(bool visible, glm::vec4 caretColor) {
        m_caretVisible = visible;
        m_caretColor = caretColor;
    }

private:
    Font* activeFont() const;
    Layout LayoutAtSize(const std::u32string& characters, const UIRect& rect, float pixelScale, int size);
    void AddGlyphs(UIMesh& mesh, const Layout& layout, const UIRect& rect, float pixelScale);

    bool m_caretVisible = false;
    glm::vec4 m_caretColor{0.2f, 0.2f, 0.2f, 1.0f};
};

}  // namespace Cubrix
