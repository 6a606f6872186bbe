// RectTransform: the Transform of a screen-space UI object. Besides the pose it holds a rectangle
// placed against the parent's rectangle by anchors (fractions of the parent), a pivot (fraction of
// its own rect) and a size delta (size beyond the anchors' span). The local position stays the
// truth for the pose; the anchored position is the pivot's offset from the anchors' reference point
// and is kept when the parent's rectangle changes.
#pragma once

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // Anchors and pivot keep the anchored position and size delta, as the layout editor does.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right (screen pixels under a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect worldRect() const;

    // Sets the size on one axis by changing the size delta, whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, inset from it by `inset`, with the given size on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space; empty at the origin without a parent rect.
    Rect parentRect() const;

protected:
    void OnParentChanged() override;

private:
    friend class SceneObject;
    RectTransform() = default;

    Vector2 AnchorReference() const;
    // Keeps the anchored position after the anchors or pivot changed, then tells the children.
    void MoveToAnchors(Vector2 anchoredPosition);
    // The parent's rectangle changed: keep the anchored position against it.
    void ParentRectChanged();
    void ChildrenFollow();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 lastReference_{0, 0};  // the anchor reference the local position was last placed against
};

// A new object whose Transform is a RectTransform, under `parent` (which may be a plain Transform).
SceneObject& CreateUiObject(std::string name, Transform* parent = nullptr);
// The same, its rectangle set: anchors, pivot, size beyond the anchors and position from them.
SceneObject& CreateUiObject(std::string name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);
// The object's RectTransform; asserts when it has a plain Transform.
RectTransform& RectOf(const Component& component);
RectTransform& RectOf(const SceneObject& object);

namespace RectTransformUtility {
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// The point in the rectangle's local space (relative to its pivot).
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint);
}  // namespace RectTransformUtility

}  // namespace engine
