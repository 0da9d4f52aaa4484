/*
 * Checks how anchors, pivot, position and size become screen pixels, and that hits follow a turned
 * shape. SetUp gives the shared Screen 1920 x 1080, where a canvas unit is one pixel; tests then
 * resize the screen or move a parent. No frame is stepped before the checks, so placement must
 * follow the current values at once.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace Cubrix {
namespace {

struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UIRect at1080p;   // screen pixels on 1920x1080
    // The canvas still measures 1920 x 1080 units here, so these are the 1080p numbers times 2/3.
    UIRect at720p;    // screen pixels on 1280x720 (canvas scale 2/3)
};

// Top-right case: the pivot lands at (1920 - 20, 1080 - 10) and the box reaches 100 left and 50
// down, giving (1800, 1020).
const AnchorCase kAnchorCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{860, 490}, {200, 100}},
     {{640 - 200 / 3.0f, 360 - 100 / 3.0f}, {400 / 3.0f, 200 / 3.0f}}},
    {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50}, {{1800, 1020}, {100, 50}},
     {{1280 - 120 * 2 / 3.0f, 720 - 60 * 2 / 3.0f}, {200 / 3.0f, 100 / 3.0f}}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {{20, 10}, {1880, 1060}},
     {{40 / 3.0f, 20 / 3.0f}, {1280 - 80 / 3.0f, 720 - 40 / 3.0f}}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {{0, 30}, {1920, 120}}, {{0, 20}, {1280, 80}}},
};

// UiTestScene is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AnchoredRects : public UiTestScene, public ::testing::WithParamInterface<AnchorCase> {};

void ExpectRect(const UIRect& actual, const UIRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f);
}

TEST_P(AnchoredRects, FollowTheScreenAtTwoSizes) {
    const AnchorCase& c = GetParam();
    RectTransform& rect = RectTransform::Create(c.name, canvasRect);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;

    ExpectRect(rect.placement().ScreenBounds(), c.at1080p);
    Screen::SetSize(1280, 720);
    ExpectRect(rect.placement().ScreenBounds(), c.at720p);
}

// Tests are named by index because the case names hold blanks and commas, which gtest does not
// accept.
INSTANTIATE_TEST_SUITE_P(Cases, AnchoredRects, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(UiTestScene, ChildRectFollowsItsParent) {
    RectTransform& panel = RectTransform::Create("Panel", canvasRect);
    panel.anchoredPosition = {100, 0};
    panel.sizeDelta = {400, 300};
    RectTransform& child = RectTransform::Create("Info", &panel);
    child.SetAnchors({0, 1}, {1, 1});
    child.pivot = {0.5f, 1};
    child.sizeDelta = {-20, 50};

    // The centred panel spans x 860 to 1260 with its top at 690. The child is 400 - 20 wide, so 10
    // in, and hangs 50 down from the top.
    ExpectRect(child.placement().ScreenBounds(), {{860 + 10, 690 - 50}, {380, 50}});
    panel.anchoredPosition = {0, 0};
    ExpectRect(child.placement().ScreenBounds(), {{770, 640}, {380, 50}});
}

// The whole reference layout fits: by the height on a long phone, by the width on a tablet, and the
// canvas units still cover the screen.
TEST_F(UiTestScene, ScaleFitsTheShorterSide) {
    // The smaller ratio wins: 2400 / 1920 = 1.25 against 1080 / 1080 = 1.
    Screen::SetSize(2400, 1080);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    const UIRect bounds = canvasRect->placement().ScreenBounds();
    EXPECT_NEAR(bounds.size.x, 2400.0f, 0.01f);
    EXPECT_NEAR(bounds.size.y, 1080.0f, 0.01f);
    Screen::SetSize(2048, 1536);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2048.0f / 1920.0f);
    Screen::SetSize(960, 540);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

TEST_F(UiTestScene, RotatedWidgetHitsByItsOwnShape) {
    RectTransform& bar = RectTransform::Create("Wheel", canvasRect);
    bar.sizeDelta = {400, 40};
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // Turned by 90 degrees, the bar reaches 200 up and down but 20 to the sides.
    EXPECT_TRUE(bar.ContainsScreenPoint({960, 540 + 150}));
    EXPECT_FALSE(bar.ContainsScreenPoint({960 + 150, 540}));
}

}  // namespace
}  // namespace Cubrix
