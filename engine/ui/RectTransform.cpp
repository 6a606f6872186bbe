/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the local position in step with
 * them. The shared state is lastReference_, the anchor point the local position was last placed
 * against; the anchored position is not stored but is the difference between the two. Setters that
 * change the rectangle's shape store the new values, mark the layout as changed, place the pivot
 * again where needed and then pass the change down through the child rectangles. The free
 * functions at the end create UI objects and test screen points against rectangles.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Host.h"

namespace engine {

// This and rect() call each other up the chain of RectTransforms, so the cost grows with depth.
// Under a plain Transform the anchors add nothing and the size is just the size delta.
Rect RectTransform::parentRect() const {
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) return parentRect->rect();
    return {};
}

// The pivot picks a point within the anchors' span. In a parent 200 wide whose rectangle starts at
// -100, anchors 0 to 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = parentRect();
    const Vector2 min = p.min() + anchorMin_ * p.size();
    const Vector2 max = p.min() + anchorMax_ * p.size();
    return min + (max - min) * pivot_;
}

// Measured against the stored reference, not a fresh one: after the parent's rectangle changes,
// this still yields the old offset until ParentRectChanged moves the pose.
Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    return Vector2(local.x, local.y) - lastReference_;
}

Rect RectTransform::rect() const {
    const Vector2 parentSize = parentRect().size();
    const Vector2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return {-pivot_ * size, size};
}

// The anchors' span cancels out, leaving the distance from the lower anchor to the lower corner.
// Position 10, size delta 40 and pivot 0.5 give -10 here and 30 for offsetMax.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2::one() - pivot_);
}

// Children need no update: their references depend on this rectangle's size and pivot, not on
// where it stands.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Refreshed even if the pose turns out unchanged, since new anchors may put the reference
    // elsewhere and anchoredPosition() subtracts it.
    lastReference_ = AnchorReference();
    const Vector3 local = localPosition();
    const Vector3 placed{lastReference_.x + value.x, lastReference_.y + value.y, local.z};
    // Unchanged values leave the change version alone: layout re-applies them every frame.
    if (placed.x != local.x || placed.y != local.y) SetLocalPosition(placed);
}

void RectTransform::MoveToAnchors(Vector2 anchoredPosition) {
    SetAnchoredPosition(anchoredPosition);
    ChildrenFollow();
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min.ExactlyEquals(anchorMin_) && max.ExactlyEquals(anchorMax_)) return;
    // Must be read before MoveToAnchors replaces the reference. The size delta stays too, so the
    // size may change: under a parent 200 wide, a delta of 100 gives 100 with both anchors at 0.5
    // but 300 with anchors 0 to 1.
    const Vector2 kept = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    MarkHierarchyChanged(HierarchyChange::Layout);
    MoveToAnchors(kept);
}

// With both anchors at one point the pivot stays put and the rectangle slides around it: at width
// 100, going from pivot 0.5 to 0 turns the local span -50 to 50 into 0 to 100.
void RectTransform::SetPivot(Vector2 value) {
    if (value.ExactlyEquals(pivot_)) return;
    const Vector2 kept = anchoredPosition();
    pivot_ = value;
    MarkHierarchyChanged(HierarchyChange::Layout);
    MoveToAnchors(kept);
}

// This object's own reference does not depend on its size, so only the children have to follow.
void RectTransform::SetSizeDelta(Vector2 value) {
    if (sizeDelta_.ExactlyEquals(value)) return;
    sizeDelta_ = value;
    MarkHierarchyChanged(HierarchyChange::Layout);
    ChildrenFollow();
}

// The upper corner stays where it is. From position 10, size delta 40 and pivot 0.5 (offsets -10
// and 30), setting 0 gives delta 30 and position 15, so offsetMax is still 30.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    MarkHierarchyChanged(HierarchyChange::Layout);
    MoveToAnchors(anchoredPosition() + offset * (Vector2::one() - pivot_));
}

// The mirror case: the position moves by the pivot's share of the growth, which holds the lower
// corner still.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    MarkHierarchyChanged(HierarchyChange::Layout);
    MoveToAnchors(anchoredPosition() + offset * pivot_);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

// For a rotated rectangle this is larger than the rectangle itself: an unscaled 100 by 100 square
// turned by 45 degrees gives about 141 by 141.
Rect RectTransform::worldRect() const {
    const auto corners = GetWorldCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const auto& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = sizeDelta_;
    // Solves the size formula of rect() for the delta: for size 150 in a parent 200 wide with
    // anchors 0 to 1, it is 150 - 200 = -50.
    delta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_;
    // Both anchors meet at the edge, so the span on this axis is zero and the size delta is the
    // size itself. The other axis keeps its values.
    min[i] = anchor;
    max[i] = anchor;
    Vector2 delta = sizeDelta_;
    delta[i] = size;
    Vector2 position = anchoredPosition();
    // The pivot sits inside the edge by the inset plus its own share of the size. For the right
    // edge with inset 10, size 40 and pivot 0.25 that is -10 - 40 * 0.75 = -40, which leaves the
    // rectangle's right side at -10.
    position[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    // Layout groups place their children with this every time: only a real change counts.
    if (!min.ExactlyEquals(anchorMin_) || !max.ExactlyEquals(anchorMax_) || !delta.ExactlyEquals(sizeDelta_))
        MarkHierarchyChanged(HierarchyChange::Layout);
    // Written directly rather than through the setters, so the children follow once, after all
    // three are in place.
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = delta;
    MoveToAnchors(position);
}

void RectTransform::ParentRectChanged() {
    const Vector2 reference = AnchorReference();
    if (!reference.ExactlyEquals(lastReference_)) {
        const Vector3 local = localPosition();
        // Shifting by the reference's own movement keeps the offset: if it goes from 100 to 150, a
        // local 120 becomes 170 and the anchored position stays 20.
        const Vector2 moved = Vector2(local.x, local.y) + (reference - lastReference_);
        lastReference_ = reference;
        SetLocalPosition({moved.x, moved.y, local.z});
    }
    // Needed even when the reference stood still: a centred, stretched rectangle keeps its
    // reference while its size grows with the parent.
    ChildrenFollow();
}

// Stops at a child with a plain Transform, because rectangles below that one do not see this
// rectangle as their parent's.
void RectTransform::ChildrenFollow() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->ParentRectChanged();
    }
}

// Since the pose stays and the reference changes, the anchored position can read differently under
// the new parent.
void RectTransform::OnParentChanged() {
    // The pose was already worked out by the move; only the reference point is new.
    lastReference_ = AnchorReference();
    ChildrenFollow();
}

SceneObject& CreateUiObject(std::string name, Transform* parent) {
    auto& object = Host::Current().CreateObject(std::move(name), parent);
    auto& rect = object.AddComponent<RectTransform>();
    // Puts the pivot on the anchor reference and records that reference, which a new RectTransform
    // holds as zero.
    rect.SetAnchoredPosition({0, 0});
    return object;
}

SceneObject& CreateUiObject(std::string name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                            Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition) {
    auto& object = CreateUiObject(std::move(name), &parent);
    auto& rect = RectOf(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return object;
}

RectTransform& RectOf(const SceneObject& object) {
    auto* rect = ComponentCast<RectTransform>(&object.transform());
    assert(rect &&
           "this object has a plain Transform: create UI objects with CreateUiObject or "
           "AddComponent<RectTransform>()");
    return *rect;
}

RectTransform& RectOf(const Component& component) { return RectOf(component.gameObject()); }

namespace RectTransformUtility {
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint) {
    const Vector3 local = rect.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {local.x, local.y};
}

// Tested in local space, so a rotated rectangle is matched by its true shape and not by its world
// bounds.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const Rect r = rect.rect();
    const Vector2 p = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    // Closed on every edge: a touch on the rectangle's border counts as inside.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}
}  // namespace RectTransformUtility

}  // namespace engine
