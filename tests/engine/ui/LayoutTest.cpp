#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::ExpectRectNear;

namespace {

class LayoutTest : public engine::testing::UiFixture {
protected:
    std::vector<RectTransform*> Children(RectTransform& parent, int count) {
        std::vector<RectTransform*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(&Box("Cell" + std::to_string(i), {0, 0, 10, 10}, &parent));
        return made;
    }
};

TEST_F(LayoutTest, GridPlacesCellsFromItsStartCornerAlongItsStartAxis) {
    // A 400×300 grid at (100, 100); cells 100×50, spacing 10×5, padding 20 left, 30 top; two columns.
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        Vector2 fourthCellLowerLeft;  // of five cells: index 3
        Vector2 fifthCellLowerLeft;
    } cases[] = {
        // Rows run down from the top padding: 320..370, 265..315, 210..260.
        // Rows first: cell 3 is row 1, column 1; cell 4 row 2, column 0.
        {"upper left, rows",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {230, 265},
         {120, 210}},
        {"upper right, rows",
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {120, 265},
         {230, 210}},
        // From the lower corner the rows are numbered upwards: cell 4 takes the first row.
        {"lower left, rows",
         GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::Axis::Horizontal,
         {230, 265},
         {120, 320}},
        // Columns first, three rows high: cell 3 opens column 1.
        {"upper left, columns",
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {230, 320},
         {230, 265}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& grid = Box(c.what, {100, 100, 400, 300});
        auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
        layout.cellSize = {100, 50};
        layout.spacing = {10, 5};
        layout.padding = {20, 0, 30, 0};
        layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        layout.constraintCount = 2;
        layout.startCorner = c.corner;
        layout.startAxis = c.axis;
        const auto cells = Children(grid, 5);
        world.Step();
        ExpectRectNear(cells[3]->worldRect(), {c.fourthCellLowerLeft, {100, 50}});
        ExpectRectNear(cells[4]->worldRect(), {c.fifthCellLowerLeft, {100, 50}});
        Destroy(grid.gameObject());
        world.Step();
    }
}

TEST_F(LayoutTest, GridChildAlignmentCentresTheBlockAndAFitterSizesTheContent) {
    auto& grid = Box("Grid", {0, 0, 400, 300});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 100};
    layout.childAlignment = TextAnchor::MiddleCenter;
    const auto cells = Children(grid, 3);  // flexible: 4 columns fit, 3 cells make one row
    world.Step();
    ExpectRectNear(cells[0]->worldRect(), {50, 100, 100, 100});
    ExpectRectNear(cells[2]->worldRect(), {250, 100, 100, 100});

    // A scroll content that grows with its rows: anchored at the top, fitted to its preferred height.
    auto& content = Place("Content", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
    auto& tiles = content.gameObject().AddComponent<GridLayoutGroup>();
    tiles.cellSize = {300, 200};
    tiles.spacing = {0, 20};
    tiles.padding = {0, 0, 10, 40};
    tiles.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    tiles.constraintCount = 3;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Children(content, 7);  // three rows
    world.Step();
    EXPECT_NEAR(content.rect().height, 10 + 3 * 200 + 2 * 20 + 40, 1e-3f);
    ExpectRectNear(content.worldRect(), {0, 2208 - 690, 1242, 690});
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopSharingSpareHeight) {
    auto& column = Box("Column", {0, 0, 200, 400});
    auto& layout = column.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.padding = {10, 10, 20, 20};
    layout.spacing = 10;
    const auto rows = Children(column, 3);
    auto& label = rows[0]->gameObject().AddComponent<Text>();
    label.SetFontSize(50);  // preferred height 60
    label.SetText("x");
    layout.childForceExpandHeight = false;
    world.Step();
    // The text row gets its 60; the empty rows prefer 0 and, without forced expansion, stay 0.
    ExpectRectNear(rows[0]->worldRect(), {10, 400 - 20 - 60, 180, 60});
    EXPECT_NEAR(rows[1]->worldRect().yMax(), 400 - 20 - 60 - 10, 1e-3f);

    layout.childForceExpandHeight = true;  // the 290 spare units go to the three rows alike
    world.Step();
    const float spare = (400 - 40 - 20 - 60) / 3.0f;
    ExpectRectNear(rows[0]->worldRect(), {10, 400 - 20 - 60 - spare, 180, 60 + spare}, 1e-2f);
    ExpectRectNear(rows[2]->worldRect(), {10, 20, 180, spare}, 1e-2f);
}

TEST_F(LayoutTest, HorizontalGroupWithoutSizeControlPlacesChildrenByTheirOwnSizes) {
    auto& row = Box("Row", {0, 0, 500, 100});
    auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    layout.spacing = 20;
    layout.childAlignment = TextAnchor::MiddleRight;
    const auto items = Children(row, 2);
    items[0]->SetSizeDelta({100, 40});
    items[1]->SetSizeDelta({50, 60});
    world.Step();
    ExpectRectNear(items[0]->worldRect(), {330, 30, 100, 40});
    ExpectRectNear(items[1]->worldRect(), {450, 20, 50, 60});
}

}  // namespace
