#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/ui/ImageFill.h"

namespace Cubrix {
namespace {

// A 2 x 2 square centred on the origin.
const UIRect kSquare{{-1.0f, -1.0f}, {2.0f, 2.0f}};

float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i], b = triangles[i + 2] - triangles[i];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

bool Covers(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        const float d1 = side(triangles[i], triangles[i + 1], p), d2 = side(triangles[i + 1], triangles[i + 2], p),
                    d3 = side(triangles[i + 2], triangles[i], p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

float TanDegrees(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 180.0f); }

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    float area;         // of the 2 x 2 square (total 4)
    glm::vec2 inside;   // a point the fill must cover (ignored when area is 0)
    glm::vec2 outside;  // a point it must leave empty (ignored when the fill is full)
};

// Radial fills go clockwise. Radial 360 from the bottom sweeps toward the left first; radial 90
// from the bottom-left corner starts along the left edge; radial 180 from the bottom starts at the left.
const FillCase kFillCases[] = {
    {FillMethod::Horizontal, 0, 0.0f, 0.0f, {}, {0, 0}},
    {FillMethod::Horizontal, 0, 0.25f, 1.0f, {-0.9f, 0}, {-0.4f, 0}},
    {FillMethod::Horizontal, 0, 0.51f, 2.04f, {0.01f, 0}, {0.1f, 0}},
    {FillMethod::Horizontal, 1, 0.75f, 3.0f, {0.9f, 0.9f}, {-0.6f, 0}},
    {FillMethod::Horizontal, 0, 1.0f, 4.0f, {0.99f, 0.99f}, {}},
    {FillMethod::Vertical, 0, 0.0f, 0.0f, {}, {0, 0}},
    {FillMethod::Vertical, 0, 0.25f, 1.0f, {0, -0.9f}, {0, -0.4f}},
    {FillMethod::Vertical, 0, 0.51f, 2.04f, {0, 0.01f}, {0, 0.1f}},
    {FillMethod::Vertical, 1, 0.75f, 3.0f, {0, 0.9f}, {0, -0.6f}},
    {FillMethod::Vertical, 0, 1.0f, 4.0f, {0.99f, 0.99f}, {}},
    {FillMethod::Radial90, 0, 0.0f, 0.0f, {}, {0, 0}},
    // From the left edge clockwise by 22.5 degrees about the bottom-left corner.
    {FillMethod::Radial90, 0, 0.25f, 2.0f * TanDegrees(22.5f), {-0.9f, 0.9f}, {0.9f, 0.9f}},
    // Past the diagonal: the upper-left half plus a sliver below it.
    {FillMethod::Radial90, 0, 0.51f, 2.0f + 2.0f * (1.0f - TanDegrees(44.1f)), {-0.5f, 0.5f}, {0.9f, -0.9f}},
    {FillMethod::Radial90, 0, 0.75f, 4.0f - 2.0f * TanDegrees(22.5f), {0.9f, 0.1f}, {0.99f, -0.99f}},
    {FillMethod::Radial90, 0, 1.0f, 4.0f, {0.99f, -0.99f}, {}},
    {FillMethod::Radial180, 0, 0.0f, 0.0f, {}, {0, 0}},
    // About the bottom middle, from the left: 45 degrees is half of the lower-left quarter.
    {FillMethod::Radial180, 0, 0.25f, 0.5f, {-0.9f, -0.5f}, {-0.5f, 0.9f}},
    {FillMethod::Radial180, 0, 0.51f, 2.0f + 2.0f * TanDegrees(1.8f), {-0.5f, 0.9f}, {0.5f, 0.5f}},
    {FillMethod::Radial180, 0, 0.75f, 3.5f, {0.5f, 0.9f}, {0.9f, -0.5f}},
    {FillMethod::Radial180, 0, 1.0f, 4.0f, {0.99f, -0.9f}, {}},
    {FillMethod::Radial360, 0, 0.0f, 0.0f, {}, {0, 0}},
    {FillMethod::Radial360, 0, 0.25f, 1.0f, {-0.5f, -0.5f}, {0.5f, -0.5f}},
    {FillMethod::Radial360, 0, 0.51f, 2.0f + 0.5f * TanDegrees(3.6f), {-0.5f, 0.5f}, {0.5f, 0.5f}},
    {FillMethod::Radial360, 0, 0.75f, 3.0f, {0.5f, 0.5f}, {0.5f, -0.5f}},
    {FillMethod::Radial360, 0, 1.0f, 4.0f, {0.5f, -0.5f}, {}},
    // The other direction and another origin: from the top, counter-clockwise, a quarter is top-left.
    {FillMethod::Radial360, 2, 0.25f, 1.0f, {-0.5f, 0.5f}, {0.5f, 0.5f}},
};

class ImageFillGeometry : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillGeometry, CoversTheExpectedPart) {
    const FillCase& c = GetParam();
    const bool clockwise = !(c.method == FillMethod::Radial360 && c.origin == 2);
    const std::vector<glm::vec2> triangles = ImageFill::Triangles(kSquare, c.method, c.origin, c.amount, clockwise);
    EXPECT_NEAR(Area(triangles), c.area, 1e-3f);
    if (c.area > 0.0f) {
        EXPECT_TRUE(Covers(triangles, c.inside));
    }
    if (c.amount < 1.0f) {
        EXPECT_FALSE(Covers(triangles, c.outside));
    }
    for (const glm::vec2& point : triangles)
        EXPECT_LT(glm::length(point - glm::clamp(point, kSquare.min, kSquare.max())), 1e-5f) << "outside the rect";
}

std::string CaseName(const ::testing::TestParamInfo<FillCase>& info) {
    static const char* const methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    return std::string(methods[static_cast<int>(info.param.method)]) + "_origin" + std::to_string(info.param.origin) +
           "_" + std::to_string(static_cast<int>(info.param.amount * 100.0f + 0.5f)) + "percent";
}

INSTANTIATE_TEST_SUITE_P(Methods, ImageFillGeometry, ::testing::ValuesIn(kFillCases), CaseName);

TEST(ImageFill, AmountOutsideTheRangeIsClamped) {
    EXPECT_TRUE(ImageFill::Triangles(kSquare, FillMethod::Radial360, 0, -0.5f, true).empty());
    EXPECT_NEAR(Area(ImageFill::Triangles(kSquare, FillMethod::Radial360, 0, 3.0f, true)), 4.0f, 1e-4f);
}

}  // namespace
}  // namespace Cubrix
