// MySlider: a slider paired with a number input, for tuning values by dragging or by typing. Either
// side writes the other; OnValueChanged hears every change, a typed number as typed (past the range
// too), after the slider's own limited value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/MyEvent.h"

namespace engine {
class InputField;
class Slider;
}  // namespace engine

class MySlider : public engine::Behaviour {
public:
    // Scene data, set before the component wakes.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::InputField> inputField;
    float maxValue = 1;
    float minValue = 0;
    float defaultValue = 0.5f;

    TovariUtilities::MyEvent<float> OnValueChanged;

    // The shortest decimal text that reads back as the value ("0.5", "10", "-2.25").
    static std::string DecimalText(float value);
    // A finite number written in full ("5", "-1.5", ".5"); nothing for other text ("", "1x", "inf").
    static std::optional<float> ParseNumber(std::string_view text);

protected:
    void Awake() override;

private:
    void OnSliderMoved(float value);
    void OnTextChanged(const std::string& text);
};
