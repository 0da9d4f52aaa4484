/*
 * Checks where a grid layout puts its children and how many columns it chooses. One parameterised
 * test applies the layout directly and compares every cell's screen rectangle with the computed
 * place, one asks for the column count alone, and the last lets a hit test trigger the layout by
 * itself.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Cubrix {
namespace {

class GridLayout : public UiTestScene, public ::testing::WithParamInterface<int> {};

// Content 1000 wide: 4 columns of 200 x 100 cells, 20 apart, inside a padding of 30 left and 10 top.
TEST_P(GridLayout, FillsRowsOfFourFromTheTopLeft) {
    const int childCount = GetParam();
    RectTransform& content = RectTransform::Create("Content", canvasRect);
    content.sizeDelta = {1000, 800};
    GridLayoutGroup& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 100};
    grid.spacing = {20, 20};
    grid.padding = {30, 0, 10, 0};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < childCount; ++i) cells.push_back(&RectTransform::Create("Cell_" + std::to_string(i), &content));
    RectTransform::Create("Hidden", &content).gameObject().SetActive(false);

    grid.ApplyLayout();
    const UIRect area = content.placement().ScreenBounds();
    for (int i = 0; i < childCount; ++i) {
        // Rows are counted from the top while screen y grows upwards, so the vertical distance is
        // taken between the upper edges. Cell 6, for example, is in column 2 of row 1: 30 + 2 x
        // 220 = 470 from the left and 10 + 120 = 130 from the top.
        const UIRect cell = cells[i]->placement().ScreenBounds();
        const int column = i % 4, row = i / 4;
        EXPECT_NEAR(cell.min.x - area.min.x, 30 + column * 220, 0.01f) << "cell " << i;
        EXPECT_NEAR(area.max().y - cell.max().y, 10 + row * 120, 0.01f) << "cell " << i;
        EXPECT_NEAR(cell.size.x, 200, 0.01f);
        EXPECT_NEAR(cell.size.y, 100, 0.01f);
    }
}

// 3 leaves the first row unfinished; 13 fills three rows and puts one cell in a fourth.
INSTANTIATE_TEST_SUITE_P(ChildCounts, GridLayout, ::testing::Values(3, 13));

TEST_F(UiTestScene, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    GridLayoutGroup grid;
    grid.cellSize = {200, 100};
    grid.spacing = {20, 0};
    EXPECT_EQ(grid.ColumnCount(1000, 13), 4);  // 4 x 200 + 3 x 20 = 860; a fifth needs 1080
    EXPECT_EQ(grid.ColumnCount(1080, 13), 5);
    // There are never more columns than children, and at least one even when the width is less
    // than a single cell.
    EXPECT_EQ(grid.ColumnCount(1080, 2), 2);
    EXPECT_EQ(grid.ColumnCount(100, 13), 1);
}

TEST_F(UiTestScene, UiWalkLaysOutTheGridBeforeHitTesting) {
    RectTransform& content = RectTransform::Create("Content", canvasRect);
    content.sizeDelta = {400, 400};
    content.gameObject().AddComponent<GridLayoutGroup>().cellSize = {200, 200};
    ImageWidget("Cell_0", {{0, 0}, {10, 10}}, &content);
    ImageWidget("Cell_1", {{0, 0}, {10, 10}}, &content);
    // The content covers 400 x 400 around the screen centre (960, 540), so this point lies in its
    // upper right quarter, the second cell. ApplyLayout() is not called here; the hit test has to
    // do the layout first.
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll({960 + 100, 540 + 100});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Cell_1");
}

}  // namespace
}  // namespace Cubrix
