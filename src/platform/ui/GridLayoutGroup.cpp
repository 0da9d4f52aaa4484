/*
 * Arranges the active children of a widget in rows of equal cells by overwriting their anchors,
 * sizes and positions. ColumnCount picks the number of columns from the constraint, and
 * ApplyLayout derives the rows, aligns the whole block and places the cells in child order. The
 * canvas walk calls it with the placed rectangle before it visits the children.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Cubrix {

int GridLayoutGroup::ColumnCount(float width, int childCount) const {
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = constraintCount; break;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The max keeps a zero
            // constraint from dividing by zero.
            columns = (childCount + std::max(constraintCount, 1) - 1) / std::max(constraintCount, 1);
            break;
        case Constraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // One extra spacing is added because the last column has none after it: width 320 with
            // cells of 100 and spacing 10 gives 330 / 110 = 3.
            const float room = width - padding.left - padding.right + spacing.x;
            // The small addition stops rounding errors from losing a column that fits exactly. A
            // step of zero or less puts all children in one row.
            columns = step > 0.0f ? static_cast<int>(std::floor(room / step + 0.001f)) : childCount;
            break;
        }
    }
    // At least one column is guaranteed, so the division for the rows is valid.
    return std::clamp(columns, 1, std::max(childCount, 1));
}

void GridLayoutGroup::ApplyLayout() {
    if (auto* own = GetComponent<RectTransform>()) ApplyLayout(own->rect());
}

void GridLayoutGroup::ApplyLayout(const UIRect& rect) {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyPending())
            if (auto* cell = child->gameObject().GetComponent<RectTransform>()) cells.push_back(cell);
    if (cells.empty()) return;

    const int count = static_cast<int>(cells.size());
    const int columns = ColumnCount(rect.size.x, count);
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 used(columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    const glm::vec2 room(rect.size.x - padding.left - padding.right, rect.size.y - padding.top - padding.bottom);
    // The alignment value is read as row * 3 + column, so 5 gives 1.0 across and 0.5 down.
    const float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
    const float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
    const glm::vec2 start(padding.left + (room.x - used.x) * alignX, padding.top + (room.y - used.y) * alignY);

    for (int i = 0; i < count; ++i) {
        RectTransform& cell = *cells[i];
        // Offsets from the parent's top-left corner, y growing downward.
        const glm::vec2 offset = start + glm::vec2(i % columns, i / columns) * (cellSize + spacing);
        cell.anchorMin = cell.anchorMax = {0.0f, 1.0f};
        cell.sizeDelta = cellSize;
        // Moves from the cell's corner to its pivot and flips y: offset (110, 0) with a 100x100
        // cell and a centred pivot gives (160, -50).
        cell.anchoredPosition = {offset.x + cellSize.x * cell.pivot.x, -(offset.y + cellSize.y * (1.0f - cell.pivot.y))};
    }
}

}  // namespace Cubrix
