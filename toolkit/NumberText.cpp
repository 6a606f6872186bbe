/*
 * Both classes remember the integer and rewrite the text only when it differs or isUpdate forces
 * it. The text part is looked up once and then reused.
 */
#include "toolkit/NumberText.h"

#include <cassert>
#include <string>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

AbstractCanvasText* NumberText::TextPart() {
    if (!text) text = GetComponent<AbstractCanvasText>();
    assert(text && "NumberText needs a canvas text part on its own object");
    return text.Get();
}

void NumberText::SetValue(int newValue, bool isUpdate) {
    // The value starts at 0, so showing 0 on a fresh object needs isUpdate.
    if (!isUpdate && newValue == value) return;
    value = newValue;
    if (auto* part = TextPart()) part->SetText(std::to_string(value));
}

void ScoreText::SetValue(int newValue, bool isUpdate) {
    if (!isUpdate && newValue == value) return;
    value = newValue;
    // Pads to maxDigit characters: 42 with 7 gives 0000042. A longer number is shown whole.
    if (auto* part = TextPart()) part->SetText(fmt::format("{:0>{}}", std::to_string(value), maxDigit));
}

}  // namespace TovariUtilities
