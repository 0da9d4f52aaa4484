#pragma once
// A UTF-8 label: font size, colour, alignment in its rect, word wrapping, optional best fit and colour
// markup (see RichText).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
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
    // Reads colour tags; texts a player typed turn this off so they show as typed.
    bool richText = true;
    // Shown in the player's language (Translation); names and typed texts turn this off.
    bool translate = true;
    // Shrinks the size (between the two bounds) until the text fits its rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // In canvas units; `fontSize` is the size chosen, which best fit may have shrunk.
    using Line = TextLayout::Line;
    using Layout = TextLayout;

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
    // Everything a layout depends on; a label that keeps it is drawn from the layout it had.
    struct LayoutInputs {
        std::string shown;  // after translation
        const Font* font = nullptr;
        glm::vec2 rectSize{0.0f};
        float pixelScale = 0.0f;
        int fontSize = 0;
        float lineSpacing = 0.0f;
        bool wrap = false, richText = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        bool operator==(const LayoutInputs&) const = default;
    };

    Font* activeFont() const;
    std::string ShownText() const;
    Layout LayoutAtSize(const RichText& characters, const UIRect& rect, float pixelScale, int size);
    const Layout& CachedLayout(const UIRect& rect, float pixelScale);
    void AddGlyphs(UIMesh& mesh, const Layout& layout, const UIRect& rect, float pixelScale);

    bool m_caretVisible = false;
    glm::vec4 m_caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    LayoutInputs m_layoutInputs;
    std::optional<Layout> m_layout;
};

}  // namespace Cubrix
