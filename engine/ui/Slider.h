// Slider: a value between a minimum and a maximum, set by pressing or dragging along its track.
// The fill rectangle stretches to the value and the handle sits at it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min; }
    float maxValue() const { return max; }
    bool wholeNumbers() const { return whole; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return current; }
    // Limited to the range (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateDrag(const PointerEventData& eventData);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;

    float min = 0;
    float max = 1;
    bool whole = false;
    float current = 0;
    Vector2 handleOffset;  // where in the handle the press took it, so it does not jump
};

}  // namespace engine
