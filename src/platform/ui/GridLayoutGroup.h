#pragma once
// Places the active children of its widget in a grid of equal cells, row by row from the top left.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace Cubrix {

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    RectOffset padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Where the block of cells sits when it is smaller than the rect.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions the children inside `rect` (this widget's own rect); the UI walk calls it each frame.
    void ApplyLayout(const UIRect& rect);
    void ApplyLayout();
    int ColumnCount(float width, int childCount) const;
};

}  // namespace Cubrix
