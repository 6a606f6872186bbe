/*
 * Measures and places equal cells in four steps: the two measuring steps report a width and a
 * height, and the two placing steps then write to the children. All of them use the child list
 * that the horizontal measure rebuilds, so it must run first. In flexible mode the height depends
 * on the group's actual width, so that width has to be settled before the vertical measure.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

LayoutFields GridLayoutGroup::layoutFields() const {
    LayoutFields fields = LayoutGroup::layoutFields();
    // Slots 0 to 4 hold the base group's values, so the grid's own start at 5.
    fields.values[5] = cellSize.x;
    fields.values[6] = cellSize.y;
    fields.values[7] = spacing.x;
    fields.values[8] = spacing.y;
    // Packs three enums into separate bits: corner in bits 0 and 1, axis in bit 2, constraint from
    // bit 3. LowerLeft, Vertical and FixedRowCount give 2 + 4 + 16 = 22.
    fields.values[9] = static_cast<float>(static_cast<int>(startCorner) | static_cast<int>(startAxis) << 2 |
                                          static_cast<int>(constraint) << 3);
    fields.values[10] = static_cast<float>(constraintCount);
    return fields;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns; the 0.001 keeps a quotient a hair above a whole number from
        // adding one more. Seven children in 3 rows give 2.333 and so 3 columns.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column brings one spacing and the last one's is taken off: 3 columns of 100 with
    // spacing 10 need 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        const float width = rectTransform().rect().width;
        // The added spacing makes up for the last column having no gap after it: a 320 wide group
        // without padding fits 330 / 110 = 3 cells of 100 spaced by 10. The 0.001 stops rounding
        // from losing the third, and a narrow group still gets one column.
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                              (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float size = static_cast<float>(padding.vertical()) +
                       (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(size, size, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; the positions of both axes need the vertical pass's sizes and come then.
        for (auto* child : children) {
            child->SetAnchors(Vector2::up(), Vector2::up());
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    const Vector2 size = rectTransform().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell plus spacing of zero or less puts no limit on the count and can't be divided by;
        // the clamps below bring INT_MAX down to what the children need.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                  (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                  (cellSize.y + spacing.y))));
    }
    // The corner's number splits into a right and a lower flag: LowerLeft is 2, giving 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0, actualCellCountX = 0, actualCellCountY = 0;
    // std::clamp needs an upper bound no lower than its 1, even with no children.
    const int atLeastOne = std::max(1, count);
    if (startAxis == Axis::Horizontal) {
        // Child indices are divided by the full line length, while the clamped counts size the
        // block: 2 children in 5 columns are aligned as a block 2 wide.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, atLeastOne);
        actualCellCountY =
            std::clamp(cellCountY, 1,
                       std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                              static_cast<float>(cellsPerMainAxis)))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, atLeastOne);
        actualCellCountX =
            std::clamp(cellCountX, 1,
                       std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) /
                                                              static_cast<float>(cellsPerMainAxis)))));
    }
    // Padding is left out because GetStartOffset adds it.
    const Vector2 required{static_cast<float>(actualCellCountX) * cellSize.x +
                               static_cast<float>(actualCellCountX - 1) * spacing.x,
                           static_cast<float>(actualCellCountY) * cellSize.y +
                               static_cast<float>(actualCellCountY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int positionX = 0, positionY = 0;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per line, child 5 lands in column 2 of row 1; filled vertically, it
            // lands in column 1 of row 2.
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block, so with 3 columns child 0 moves to column 2.
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        auto& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(positionX),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(positionY),
                          cellSize.y);
    }
}

}  // namespace engine
