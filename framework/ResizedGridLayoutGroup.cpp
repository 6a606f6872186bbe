/*
 * Recomputes the grid's cell size from its own rectangle before handing each of the four layout
 * passes to the base class. Resizing comes first so that the base pass runs with cells that fit
 * the rectangle as it is at that moment.
 */
#include "framework/ResizedGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace VirovIvevez {

void ResizedGridLayoutGroup::ResizeCells() {
    const engine::Rect own = rectTransform().rect();
    const float count = static_cast<float>(constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        float width = own.width - static_cast<float>(padding.left) - static_cast<float>(padding.right);
        // The gaps between cells come off before dividing: 320 wide with padding 10 + 10, spacing
        // 6 and 3 columns gives (300 - 12) / 3 = 96. A count of 0 skips the division.
        if (constraintCount > 0) width = (width - spacing.x * (count - 1)) / count;
        // The ratio comes from the current cellSize, which the next line replaces: 100 × 50
        // becomes 96 × 48, and a second run at the same width gives 96 × 48 again.
        const float height = cellSize.x != 0 ? width * (cellSize.y / cellSize.x) : 0.0f;
        cellSize = {width, height};
    } else if (constraint == Constraint::FixedRowCount) {
        float height = own.height - static_cast<float>(padding.top) - static_cast<float>(padding.bottom);
        if (constraintCount > 0) height = (height - spacing.y * (count - 1)) / count;
        const float width = cellSize.y != 0 ? height * (cellSize.x / cellSize.y) : 0.0f;
        cellSize = {width, height};
    }
}

void ResizedGridLayoutGroup::CalculateLayoutInputHorizontal() {
    ResizeCells();
    GridLayoutGroup::CalculateLayoutInputHorizontal();
}
void ResizedGridLayoutGroup::CalculateLayoutInputVertical() {
    ResizeCells();
    GridLayoutGroup::CalculateLayoutInputVertical();
}
void ResizedGridLayoutGroup::SetLayoutHorizontal() {
    ResizeCells();
    GridLayoutGroup::SetLayoutHorizontal();
}
void ResizedGridLayoutGroup::SetLayoutVertical() {
    ResizeCells();
    GridLayoutGroup::SetLayoutVertical();
}

}  // namespace VirovIvevez
