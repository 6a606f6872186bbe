/*
 * Reads and writes the color, string and font size of an engine text through one cached reference.
 * The accessors get the text from Message(); without one, getters answer white, an empty string or
 * 0, and setters do nothing. A value equal to the current one is not written again.
 */
#include "toolkit/AbstractCanvasText.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::Text* AbstractCanvasText::Message() const {
    if (!message) message = GetComponent<engine::Text>();
    // With NDEBUG defined the assert vanishes and a missing text is returned as null, so callers
    // test the pointer.
    assert(message && "a canvas text part needs an engine::Text on its own object");
    return message.Get();
}

engine::Color AbstractCanvasText::Color() const {
    auto* text = Message();
    return text ? text->color() : engine::Color::white();
}

void AbstractCanvasText::SetColor(engine::Color value) {
    auto* text = Message();
    if (text && !(text->color() == value)) text->SetColor(value);
}

std::string AbstractCanvasText::Text() const {
    auto* text = Message();
    return text ? text->text() : std::string();
}

void AbstractCanvasText::SetText(const std::string& value) {
    auto* text = Message();
    if (text && text->text() != value) text->SetText(value);
}

int AbstractCanvasText::FontSize() const {
    auto* text = Message();
    return text ? text->fontSize() : 0;
}

void AbstractCanvasText::SetFontSize(int value) {
    auto* text = Message();
    if (text && text->fontSize() != value) text->SetFontSize(value);
}

}  // namespace TovariUtilities
