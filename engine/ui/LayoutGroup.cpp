/*
 * Measures children and hands out space for row and column groups, one axis at a time. The
 * horizontal measure collects the children into a list, and each measure stores min, preferred and
 * flexible totals for its axis. Placing along the group's own direction compares those totals with
 * the group's real size. List and totals are reused as they stand, so an axis must be measured
 * before it is placed, and the horizontal measure comes before everything else. Rows and columns
 * share the same two routines, told apart by isVertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const { return RectOf(*this); }

LayoutFields LayoutGroup::layoutFields() const {
    LayoutFields fields;
    fields.values = {static_cast<float>(padding.left), static_cast<float>(padding.right),
                     static_cast<float>(padding.top), static_cast<float>(padding.bottom),
                     static_cast<float>(childAlignment)};
    return fields;
}

LayoutFields HorizontalOrVerticalLayoutGroup::layoutFields() const {
    LayoutFields fields = LayoutGroup::layoutFields();
    // One bit per switch, at most 31 in total, which a float holds exactly; force-expanded and
    // controlled width alone give 1 + 4 = 5.
    const float flags =
        static_cast<float>(childForceExpandWidth | childForceExpandHeight << 1 | childControlWidth << 2 |
                           childControlHeight << 3 | reverseArrangement << 4);
    fields.values[5] = spacing;
    fields.values[6] = flags;
    return fields;
}

LayoutFields LayoutElement::layoutFields() const {
    LayoutFields fields;
    fields.values = {minWidthValue,
                     minHeightValue,
                     preferredWidthValue,
                     preferredHeightValue,
                     flexibleWidthValue,
                     flexibleHeightValue,
                     static_cast<float>(priority),
                     ignoreLayoutFlag ? 1.0f : 0.0f};
    return fields;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list holds plain pointers and is rebuilt from the hierarchy on each horizontal measure.
    // Children without a RectTransform are skipped.
    children.clear();
    auto& own = rectTransform();
    for (int i = 0; i < own.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
        if (child && LayoutUtility::TakesPartInLayout(*child)) children.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().rect().size()[axis];
    const float surplus = available - required;
    // The alignment fraction decides how much of the surplus goes in front. With width 500, 10 of
    // padding on each side and 320 of content, the surplus is 160, and a fraction of 0.5 gives 10
    // + 80 = 90. Content that is too large makes the surplus negative and moves the start back.
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
    child.SetAnchors(Vector2::up(), Vector2::up());
    Vector2 anchored = child.anchoredPosition();
    const float size = child.sizeDelta()[axis];
    // The anchored position is that of the pivot, and y grows upward while position counts down
    // from the top: position 20, size 50 and pivot 0.5 give x = 45 or y = -45. The other axis
    // keeps its coordinate.
    anchored[axis] =
        axis == 0 ? position + size * child.pivot()[axis] : -position - size * (1 - child.pivot()[axis]);
    child.SetAnchoredPosition(anchored);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to children the group doesn't size as well: their cell grows but they don't, and the
    // placing pass aligns them inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the axis across the group: height in a row, width in a column.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (auto* child : rectChildren()) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, one more than there are gaps: three of 50 with spacing 10 and
    // padding 20 come to 20 + 180 - 10 = 190. An empty group keeps just its padding.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the range from min to preferred from turning negative, as the placing pass
    // interpolates over it.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().rect().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& list = rectChildren();
    const int count = static_cast<int>(list.size());
    auto childAt = [&](int i) -> RectTransform& {
        return *list[static_cast<std::size_t>(reverseArrangement ? count - 1 - i : i)];
    };
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            auto& child = childAt(i);
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, min, preferred, flexible);
            // A child without flexibility stops at its preferred size, a flexible one fills the
            // inner space, and neither goes below its min. With 80 inside, min 20 and preferred
            // 50, the cell is 50, or 80 when flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child.sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // GetStartOffset adds the padding itself, so it is taken out of the total here.
            position = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Surplus per flexible unit: 60 spare over a total of 3 gives 20, so a child with 2
            // gets 40 extra.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Children all sit at the same fraction between their own min and preferred: a size of 150
    // between totals of 100 and 200 gives 0.5. Below the min total it clamps to 0, so children
    // keep their min and overflow. Equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        auto& child = childAt(i);
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, position + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so a child smaller than its cell
        // leaves the rest empty.
        position += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: CalcAlongAxis reads the list this call fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
