#include "game/flow/MySlider.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

std::string MySlider::DecimalText(float value) { return fmt::format("{}", value); }

std::optional<float> MySlider::ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading plus; a typed "+2" is still a number.
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void MySlider::Awake() {
    auto* bar = slider.Get();
    auto* input = inputField.Get();
    // The widgets may sit on other objects and outlive this component.
    engine::Ref<MySlider> self = this;
    if (bar) {
        bar->SetMaxValue(maxValue);
        bar->SetMinValue(minValue);
        bar->SetValueWithoutNotify(defaultValue);
        bar->onValueChanged.AddListener([self](float value) {
            if (auto* live = self.Get()) live->OnSliderMoved(value);
        });
    }
    if (input) {
        input->SetTextWithoutNotify(DecimalText(defaultValue));
        input->onValueChanged.AddListener([self](const std::string& text) {
            if (auto* live = self.Get()) live->OnTextChanged(text);
        });
    }
}

void MySlider::OnSliderMoved(float value) {
    // Without notice: the text's own change would set the slider again.
    if (auto* input = inputField.Get()) input->SetTextWithoutNotify(DecimalText(value));
    OnValueChanged.Invoke(value);
}

void MySlider::OnTextChanged(const std::string& text) {
    const auto typed = ParseNumber(text);
    if (!typed) return;  // half-typed ("-", "1e") or not a number: the slider stays
    if (auto* bar = slider.Get()) bar->SetValue(*typed);
    OnValueChanged.Invoke(*typed);
}
