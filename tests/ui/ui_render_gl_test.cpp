// Draws a UI panel with OpenGL ES under SDL's offscreen driver and looks at the pixels.
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 200, kHeight = 100;

// Pixels lie row after row, four bytes each, and row 0 is the bottom of the screen, so the
// coordinates match those of the UI rects. x and y must lie inside the picture, because the index
// is not checked.
glm::ivec4 PixelAt(const Texture& picture, int x, int y) {
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue only; alpha is dropped by the conversion to three components. Four
// steps of 255 per channel absorb rounding on the way through the renderer.
bool Near(glm::ivec4 actual, glm::ivec3 expected) {
    const glm::ivec3 diff = glm::abs(glm::ivec3(actual) - expected);
    return diff.x <= 4 && diff.y <= 4 && diff.z <= 4;
}

// With both anchors and the pivot at the parent's lower-left corner, the position is simply the
// offset of the rect's own lower-left corner, and sizeDelta is its full size. Test pixels can then
// be read straight off the numbers passed in.
RectTransform& Place(RectTransform& parent, const char* name, glm::vec2 min, glm::vec2 size) {
    RectTransform& rect = RectTransform::Create(name, &parent);
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return rect;
}

TEST(UiRenderGL, PanelWithTextAndRadialFill) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    // Screen has to take the window's size before the canvas is laid out, since the canvas scale
    // is derived from it.
    window->UpdateScreenSize();
    ASSERT_EQ(Screen::width(), kWidth);
    {
        Runtime runtime;
        UIRenderer ui;
        RendererGL renderer;
        runtime.AddSubsystem(ui);
        runtime.AddSubsystem(renderer);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        // Black differs from the blue of the panel, so a panel that was not drawn cannot pass for
        // one that was.
        eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};

        GameObject& root = GameObject::Create("Canvas");
        RectTransform& canvasRect = root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};  // one unit per pixel

        RectTransform& panel = Place(canvasRect, "Panel", {0, 0}, {kWidth, kHeight});
        panel.gameObject().AddComponent<Image>().color = {0, 0, 1, 1};
        // A quarter of a radial 360 fill from the bottom, clockwise: the lower-left quarter.
        Image& timer = Place(panel, "Timer", {10, 10}, {80, 80}).gameObject().AddComponent<Image>();
        timer.color = {1, 0, 0, 1};
        timer.type = ImageType::Filled;
        timer.fillMethod = FillMethod::Radial360;
        timer.fillAmount = 0.25f;
        Text& text = Place(panel, "Text", {110, 10}, {80, 80}).gameObject().AddComponent<Text>();
        text.text = "H";
        text.fontSize = 80;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = {1, 1, 1, 1};

        // One frame has to run before the capture, as this is what draws the scene that the pixels
        // are read from.
        runtime.RunFrame(0.02f, 0.02f);
        const std::shared_ptr<Texture> frame = ScreenCapture::CaptureToRGBA();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width, kWidth);

        // The timer covers 10 to 90 on both axes with its centre at (50, 50), so (30, 30), (70,
        // 30) and (30, 70) each lie in the middle of a different quarter. Where nothing is filled,
        // the blue panel shows through.
        EXPECT_TRUE(Near(PixelAt(*frame, 30, 30), {255, 0, 0})) << "filled quarter";
        EXPECT_TRUE(Near(PixelAt(*frame, 70, 30), {0, 0, 255})) << "lower right stays empty";
        EXPECT_TRUE(Near(PixelAt(*frame, 30, 70), {0, 0, 255})) << "upper left stays empty";
        EXPECT_TRUE(Near(PixelAt(*frame, 5, 95), {0, 0, 255})) << "panel";
        // The text rect starts at x = 110 and ends at y = 90, so this point is just inside its
        // upper-left corner. Blue here shows that the glyph is drawn by its shape and not as a
        // solid box.
        EXPECT_TRUE(Near(PixelAt(*frame, 112, 88), {0, 0, 255})) << "corner of the text rect";
        // The H's left stem crosses the middle row of the left part of the glyph.
        int white = 0;
        for (int x = 110; x < 190; ++x)
            if (Near(PixelAt(*frame, x, 50), {255, 255, 255})) ++white;
        // The row through the rect is 80 pixels wide. The lower bound demands a visible glyph, and
        // the upper one rejects a quad filled from edge to edge.
        EXPECT_GE(white, 10) << "text pixels on the middle row";
        EXPECT_LE(white, 70);

        // The subsystems are declared after the runtime and so are destroyed before it. They are
        // taken out first, in the reverse order of adding, so that the runtime does not outlive
        // subsystems it still lists.
        runtime.RemoveSubsystem(renderer);
        runtime.RemoveSubsystem(ui);
    }
}

TEST(UiRenderGL, ColourTagPaintsItsDigitsYellow) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();
    {
        Runtime runtime;
        UIRenderer ui;
        RendererGL renderer;
        runtime.AddSubsystem(ui);
        runtime.AddSubsystem(renderer);
        GameObject& eye = GameObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        GameObject& root = GameObject::Create("Canvas");
        RectTransform& canvasRect = root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
        Text& text = Place(canvasRect, "WonText", {0, 0}, {kWidth, kHeight}).gameObject().AddComponent<Text>();
        text.text = "<color=yellow>15</color>";
        text.fontSize = 80;
        text.alignment = TextAnchor::MiddleCenter;
        // White is the neutral factor, so the tag's yellow arrives unchanged, and a glyph that
        // missed its tag would show up as pure white.
        text.color = {1, 1, 1, 1};

        runtime.RunFrame(0.02f, 0.02f);
        const std::shared_ptr<Texture> frame = ScreenCapture::CaptureToRGBA();
        ASSERT_TRUE(frame);
        int yellow = 0, white = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::ivec4 pixel = PixelAt(*frame, x, y);
                // Smoothed edge pixels blend towards the black background and match neither
                // colour. The count therefore covers only the solid inside of the strokes, and the
                // test asks for a minimum instead of an exact number.
                if (Near(pixel, {255, 255, 0})) ++yellow;
                if (Near(pixel, {255, 255, 255})) ++white;
            }
        EXPECT_GE(yellow, 100) << "the digits";
        EXPECT_EQ(white, 0) << "no glyph keeps the plain colour";

        runtime.RemoveSubsystem(renderer);
        runtime.RemoveSubsystem(ui);
    }
}

}  // namespace
}  // namespace Cubrix
