// InputField: a single line of text the player types. A click focuses it; typed text comes in
// through TypeText (the input layer or a test injects it), is checked against the content type
// and the character limit, and shows in its text component (the placeholder while empty).
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // code points; 0 for no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    // Checked like typed text; raises onValueChanged when the text changes.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    bool isFocused() const { return focused; }
    void ActivateInputField();
    // Ends editing: raises onEndEdit with the text when the field was focused.
    void DeactivateInputField();

    // Typing into the focused field: each character that the content type and the limit allow is
    // appended, and onValueChanged follows each change. Ignored while not focused.
    void TypeText(std::string_view typed);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    // Appends the character (one UTF-8 sequence) to `into` when allowed; true when it did.
    bool Append(std::string& into, std::string_view character) const;
    void UpdateLabel();

    std::string value;
    bool focused = false;
};

}  // namespace engine
