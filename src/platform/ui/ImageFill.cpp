/*
 * Computes the filled part of a rect as a flat list of points, three per triangle. Straight fills
 * become one Quad that grows from an edge. Radial fills pick a centre, a start angle and a signed
 * sweep, and RadialFan joins the centre to the outline between two BoundaryPoint results. Angles
 * are in radians, counterclockwise from the positive x axis with y pointing up.
 */
#include "platform/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Cubrix {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kAngleEpsilon = 1e-5f;

// Where a ray from `center` (inside or on the rect) at `angle` leaves the rect.
glm::vec2 BoundaryPoint(const UIRect& rect, glm::vec2 center, float angle) {
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    float distance = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis the ray doesn't move along can't limit it. Rounding makes the sine of kPi
        // slightly negative, so a leftward ray from the middle of the bottom edge would otherwise
        // meet that edge at distance 0 and collapse onto the centre.
        if (std::abs(direction[axis]) < 1e-6f) continue;
        const float edge = direction[axis] > 0.0f ? rect.max()[axis] : rect.min[axis];
        distance = std::min(distance, std::max(0.0f, (edge - center[axis]) / direction[axis]));
    }
    return center + direction * distance;
}

// A fan around `center` from `start` sweeping `sweep` radians (negative: clockwise),
// bending round the corners of the rect that the sweep passes.
std::vector<glm::vec2> RadialFan(const UIRect& rect, glm::vec2 center, float start, float sweep) {
    std::vector<glm::vec2> outline{BoundaryPoint(rect, center, start)};
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    const float span = std::abs(sweep);

    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 corner : {rect.min, glm::vec2(rect.min.x, rect.max().y), rect.max(), glm::vec2(rect.max().x, rect.min.y)}) {
        const glm::vec2 offset = corner - center;
        // A Radial90 fill is centred on a corner, and that corner has no direction from itself.
        if (glm::length(offset) < 1e-6f) continue;
        float along = direction * (std::atan2(offset.y, offset.x) - start);
        // Measures the corner's angle along the sweep, from 0 up to a full turn. Seen from the top
        // right of a square, the bottom left corner is at -3/4 pi; with a counterclockwise start
        // of pi the difference is -7/4 pi, which wraps to 1/4 pi.
        along = std::fmod(along, 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        // Corners on the first or last ray are already in the outline as boundary points; adding
        // them again would make triangles without area.
        if (along > kAngleEpsilon && along < span - kAngleEpsilon) corners.emplace_back(along, corner);
    }
    // The fan needs the corners in the order the sweep meets them, not the fixed order of the loop
    // above.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [along, corner] : corners) outline.push_back(corner);
    outline.push_back(BoundaryPoint(rect, center, start + sweep));

    std::vector<glm::vec2> triangles;
    // A Radial360 fill of 0.5 passes two corners, so its four outline points give three triangles.
    for (size_t i = 0; i + 1 < outline.size(); ++i) triangles.insert(triangles.end(), {center, outline[i], outline[i + 1]});
    return triangles;
}

std::vector<glm::vec2> Quad(glm::vec2 lo, glm::vec2 hi) {
    return {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}};
}

}  // namespace

std::vector<glm::vec2> ImageFill::Triangles(const UIRect& rect, FillMethod method, int origin, float amount,
                                            bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return {};
    const glm::vec2 lo = rect.min, hi = rect.max(), mid = rect.center();

    switch (method) {
        case FillMethod::Horizontal: {
            const float width = rect.size.x * amount;
            return origin == static_cast<int>(OriginHorizontal::Right) ? Quad({hi.x - width, lo.y}, hi)
                                                                         : Quad(lo, {lo.x + width, hi.y});
        }
        case FillMethod::Vertical: {
            const float height = rect.size.y * amount;
            return origin == static_cast<int>(OriginVertical::Top) ? Quad({lo.x, hi.y - height}, hi)
                                                                     : Quad(lo, {hi.x, lo.y + height});
        }
        case FillMethod::Radial90: {
            // Each corner with the quarter of directions that point into the rect, lowest angle first.
            static const float lowAngles[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
            const glm::vec2 centers[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
            const int index = std::clamp(origin, 0, 3);
            const float low = lowAngles[index], range = 0.5f * kPi;
            // A clockwise sweep starts at the high end of the quarter and runs down, so both
            // directions cover the same area at amount 1.
            return clockwise ? RadialFan(rect, centers[index], low + range, -range * amount)
                             : RadialFan(rect, centers[index], low, range * amount);
        }
        case FillMethod::Radial180: {
            static const float lowAngles[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
            const glm::vec2 centers[4] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
            const int index = std::clamp(origin, 0, 3);
            const float low = lowAngles[index], range = kPi;
            return clockwise ? RadialFan(rect, centers[index], low + range, -range * amount)
                             : RadialFan(rect, centers[index], low, range * amount);
        }
        case FillMethod::Radial360: {
            static const float startAngles[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
            const float start = startAngles[std::clamp(origin, 0, 3)];
            const float sweep = 2.0f * kPi * amount;
            return RadialFan(rect, mid, start, clockwise ? -sweep : sweep);
        }
    }
    return {};
}

}  // namespace Cubrix
