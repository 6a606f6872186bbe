#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float RubberDelta(float overStretching, float viewSize) {
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (auto* view = viewport.Get()) return *view;
    return RectOf(*this);
}

void ScrollRect::UpdateBounds() const {
    auto& view = viewRect();
    const Rect r = view.rect();
    viewBounds = {r.min(), r.max()};
    auto* target = content.Get();
    if (!target) {
        contentBounds = {};
        return;
    }
    // The content's corners in the viewport's space.
    Vector2 min{Mathf::Infinity, Mathf::Infinity}, max{-Mathf::Infinity, -Mathf::Infinity};
    for (const auto& corner : target->GetWorldCorners()) {
        const Vector3 local = view.InverseTransformPoint(corner);
        min = Vector2::Min(min, {local.x, local.y});
        max = Vector2::Max(max, {local.x, local.y});
    }
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    const Vector2 pivot = target->pivot();
    const Vector2 excess = viewBounds.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.size()[axis];
        }
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset = Vector2::zero();
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds.min, max = contentBounds.max;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        min[axis] += delta[axis];
        max[axis] += delta[axis];
        const float maxOffset = viewBounds.max[axis] - max[axis];
        const float minOffset = viewBounds.min[axis] - min[axis];
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    auto* target = content.Get();
    if (!target) return;
    const Vector2 current = target->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (!position.ExactlyEquals(current)) {
        target->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds.size().x - viewBounds.size().x;
    if (hidden <= 0.001f) return viewBounds.min.x > contentBounds.min.x ? 1.0f : 0.0f;
    return (viewBounds.min.x - contentBounds.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds.size().y - viewBounds.size().y;
    if (hidden <= 0.001f) return viewBounds.min.y > contentBounds.min.y ? 1.0f : 0.0f;
    return (viewBounds.min.y - contentBounds.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    auto* target = content.Get();
    if (!target) return;
    // Sizes set by layout this frame must be in place before the position is worked out.
    if (auto* canvas = Canvas::RootCanvasOf(gameObject())) canvas->Refresh();
    UpdateBounds();
    const float hidden = contentBounds.size()[axis] - viewBounds.size()[axis];
    const float wantedMin = viewBounds.min[axis] - value * hidden;
    Vector3 local = target->localPosition();
    const float moved = (axis == 0 ? local.x : local.y) + wantedMin - contentBounds.min[axis];
    if (std::abs((axis == 0 ? local.x : local.y) - moved) > 0.01f) {
        (axis == 0 ? local.x : local.y) = moved;
        target->SetLocalPosition(local);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content.Get()) return;
    UpdateBounds();
    pointerStartLocalCursor =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position);
    contentStartPosition = content->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !isActiveAndEnabled() || !content.Get()) return;
    const Vector2 localCursor =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position);
    UpdateBounds();
    Vector2 position = contentStartPosition + (localCursor - pointerStartLocalCursor);
    // Pulled past an edge: an elastic view gives way less and less.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds.size()[axis]);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnDisable() {
    dragging = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    auto* target = content.Get();
    if (!target) return;
    UpdateBounds();
    const float deltaTime = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (deltaTime > 0 && !dragging && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
        Vector2 position = target->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                float smoothTime = elasticity;
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   smoothTime, deltaTime, Mathf::Infinity);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - target->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && deltaTime > 0) {
        const Vector2 newVelocity = (target->anchoredPosition() - prevPosition) / deltaTime;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
    }
    if (!hasPrevData || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        !(target->anchoredPosition() == prevPosition)) {
        const bool first = !hasPrevData;
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition = content.Get() ? content->anchoredPosition() : Vector2::zero();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrevData = true;
}

}  // namespace engine
