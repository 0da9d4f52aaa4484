#pragma once
// The part of a rect that a filled image covers, as triangles (three points each).

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UIRect.h"

namespace Cubrix {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins per method, as numbered for Image::fillOrigin.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

struct ImageFill {
    // Radial fills sweep an angle of amount x (90, 180 or 360 degrees) from the origin's edge.
    static std::vector<glm::vec2> Triangles(const UIRect& rect, FillMethod method, int origin, float amount,
                                            bool clockwise);
};

}  // namespace Cubrix
