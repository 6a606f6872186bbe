#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

int CodePoints(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

template <typename Fn>
void ForEachCharacter(std::string_view text, Fn&& fn) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        fn(text.substr(i, length));
        i += length;
    }
}

}  // namespace

bool InputField::Append(std::string& into, std::string_view character) const {
    if (character.empty() || character == "\n" || character == "\r" || character == std::string_view("\0", 1))
        return false;
    if (characterLimit > 0 && CodePoints(into) >= characterLimit) return false;
    const char c = character.size() == 1 ? character[0] : '\0';
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::Standard: break;
        case ContentType::IntegerNumber:
            if (!digit && !(c == '-' && into.empty())) return false;
            break;
        case ContentType::DecimalNumber:
            if (!digit && !(c == '-' && into.empty()) && !(c == '.' && into.find('.') == std::string::npos))
                return false;
            break;
        case ContentType::Alphanumeric:
            if (!digit && !std::isalpha(static_cast<unsigned char>(c))) return false;
            break;
    }
    into += character;
    return true;
}

void InputField::Assign(std::string_view text, bool notify) {
    std::string checked;
    ForEachCharacter(text, [&](std::string_view character) { Append(checked, character); });
    if (checked == value) return;
    value = std::move(checked);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::TypeText(std::string_view typed) {
    if (!focused || !IsInteractable()) return;
    ForEachCharacter(typed, [&](std::string_view character) {
        if (!Append(value, character)) return;
        UpdateLabel();
        onValueChanged.Invoke(value);
    });
}

void InputField::Backspace() {
    if (!focused || !IsInteractable() || value.empty()) return;
    std::size_t cut = value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    value.erase(cut);
    UpdateLabel();
    onValueChanged.Invoke(value);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::UpdateLabel() {
    if (auto* label = textComponent.Get()) label->SetText(value);
    if (auto* hint = placeholder.Get()) hint->SetEnabled(value.empty());
}

}  // namespace engine
