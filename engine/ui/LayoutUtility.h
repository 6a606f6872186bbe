// Layout: elements report minimum, preferred and flexible sizes; controllers (layout groups, size
// fitters) set rectangles from them. A canvas rebuilds its tree when something under it changed:
// sizes are gathered children first and set parents first, the horizontal axis before the vertical
// one, so that heights can depend on widths (wrapped text).
#pragma once

#include <array>

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative values mean "no opinion" and leave the decision to other elements.
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (a size fitter): runs before the controllers of its children.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// The public fields a layout reads, which code sets directly: a canvas compares them with what its
// last layout saw to notice a change, as a setter would have marked it.
struct LayoutFields {
    std::array<float, 12> values{};
    bool operator==(const LayoutFields&) const = default;
};

class ILayoutFields {
public:
    virtual ~ILayoutFields() = default;
    virtual LayoutFields layoutFields() const = 0;
};

namespace LayoutUtility {
// axis 0 is horizontal, 1 vertical.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);  // never below the minimum
float GetFlexibleSize(const RectTransform& rect, int axis);
// Whether a child takes part in its parent's layout group.
bool TakesPartInLayout(const RectTransform& rect);
// Gathers and sets every size below and at `root`.
void Rebuild(RectTransform& root);
}  // namespace LayoutUtility

}  // namespace engine
