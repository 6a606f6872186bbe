#include "engine/ui/InputField.h"

#include <utf8.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Calls fn with each UTF-8 sequence of the text, one code point each. Bytes that are not valid UTF-8
// (a stray continuation byte, a cut or overlong sequence, a surrogate) are dropped, so the field's text
// stays valid for the font renderer and for whatever stores it; returns how many were dropped.
template <typename Fn>
std::size_t ForEachCharacter(std::string_view text, Fn&& fn) {
    std::size_t dropped = 0;
    auto at = text.begin();
    while (at != text.end()) {
        const auto invalid = utf8::find_invalid(at, text.end());
        while (at != invalid) {
            const auto start = at;
            utf8::unchecked::next(at);
            fn(std::string_view(start, at));
        }
        if (at != text.end()) {
            ++at;
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace

bool InputField::Append(std::string& into, std::string_view character) const {
    if (character.empty() || character == "\n" || character == "\r" || character == std::string_view("\0", 1))
        return false;
    if (characterLimit > 0 && utf8::unchecked::distance(into.begin(), into.end()) >= characterLimit)
        return false;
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
    const auto dropped =
        ForEachCharacter(text, [&](std::string_view character) { Append(checked, character); });
    if (dropped > 0) Log::Warning("InputField: dropped {} bytes of text that are not UTF-8", dropped);
    if (checked == value) return;
    value = std::move(checked);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::TypeText(std::string_view typed) {
    if (!focused || !IsInteractable()) return;
    const auto dropped = ForEachCharacter(typed, [&](std::string_view character) {
        if (!Append(value, character)) return;
        UpdateLabel();
        onValueChanged.Invoke(value);
    });
    if (dropped > 0) Log::Warning("InputField: dropped {} typed bytes that are not UTF-8", dropped);
}

void InputField::Backspace() {
    if (!focused || !IsInteractable() || value.empty()) return;
    // The text is valid UTF-8 (only whole sequences go in), so the last code point starts here.
    auto last = value.end();
    utf8::unchecked::prior(last);
    value.erase(last, value.end());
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
