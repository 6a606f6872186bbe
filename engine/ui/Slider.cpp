#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    float clamped = Mathf::Clamp(value, min, max);
    if (whole) clamped = std::round(clamped);
    return clamped;
}

void Slider::SetMinValue(float value) {
    min = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    max = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    if (current == clamped) return;
    current = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(min, max)) return 0;
    return Mathf::InverseLerp(min, max, current);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(min, max, value)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int i = axis();
    const float n = normalizedValue();
    if (auto* fill = fillRect.Get()) {
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->SetFillAmount(n);
        } else {
            Vector2 anchorMin = fill->anchorMin(), anchorMax = fill->anchorMax();
            anchorMin[i] = reversed() ? 1 - n : 0;
            anchorMax[i] = reversed() ? 1 : n;
            fill->SetAnchors(anchorMin, anchorMax);
        }
    }
    if (auto* handle = handleRect.Get()) {
        Vector2 anchorMin = handle->anchorMin(), anchorMax = handle->anchorMax();
        anchorMin[i] = anchorMax[i] = reversed() ? 1 - n : n;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The track is the handle's or the fill's parent; without either, the slider's own rectangle.
    const RectTransform* track = &RectOf(*this);
    if (auto* handle = handleRect.Get(); handle && dynamic_cast<RectTransform*>(handle->parent())) {
        track = static_cast<RectTransform*>(handle->parent());
    } else if (auto* fill = fillRect.Get(); fill && dynamic_cast<RectTransform*>(fill->parent())) {
        track = static_cast<RectTransform*>(fill->parent());
    }
    const Rect area = track->rect();
    if (area.size()[axis()] <= 0) return;
    const Vector2 local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position) - handleOffset;
    const float along = Mathf::Clamp01((local[axis()] - area.position()[axis()]) / area.size()[axis()]);
    SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    handleOffset = Vector2::zero();
    auto* handle = handleRect.Get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition)) {
        // Pressed on the handle: keep the point under the finger where it is.
        handleOffset =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition) -
            handle->rect().center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
