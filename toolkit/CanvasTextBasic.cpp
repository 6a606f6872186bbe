#include "toolkit/CanvasTextBasic.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::Text* CanvasTextBasic::Message() const {
    if (!message) message = GetComponent<engine::Text>();
    assert(message && "CanvasTextBasic needs an engine::Text on its own object");
    return message.Get();
}

engine::Color CanvasTextBasic::Color() const {
    auto* text = Message();
    return text ? text->color() : engine::Color::white();
}

void CanvasTextBasic::SetColor(engine::Color value) {
    auto* text = Message();
    if (text && !(text->color() == value)) text->SetColor(value);
}

std::string CanvasTextBasic::Text() const {
    auto* text = Message();
    return text ? text->text() : std::string();
}

void CanvasTextBasic::SetText(const std::string& value) {
    auto* text = Message();
    if (text && text->text() != value) text->SetText(value);
}

int CanvasTextBasic::FontSize() const {
    auto* text = Message();
    return text ? text->fontSize() : 0;
}

void CanvasTextBasic::SetFontSize(int value) {
    auto* text = Message();
    if (text && text->fontSize() != value) text->SetFontSize(value);
}

int CanvasTextBasic::Alignment() const {
    auto* text = Message();
    return text ? text->alignment() : 0;
}

void CanvasTextBasic::SetAlignment(int value) {
    auto* text = Message();
    if (text && text->alignment() != value) text->SetAlignment(value);
}

}  // namespace TovariUtilities
