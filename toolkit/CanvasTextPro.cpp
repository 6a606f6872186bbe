#include "toolkit/CanvasTextPro.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "toolkit/TextUtil.h"

namespace TovariUtilities {

engine::Text* CanvasTextPro::Message() const {
    if (!message) message = GetComponent<engine::Text>();
    assert(message && "CanvasTextPro needs an engine::Text on its own object");
    return message.Get();
}

engine::Color CanvasTextPro::Color() const {
    auto* text = Message();
    return text ? text->color() : engine::Color::white();
}

void CanvasTextPro::SetColor(engine::Color value) {
    auto* text = Message();
    if (text && !(text->color() == value)) text->SetColor(value);
}

std::string CanvasTextPro::Text() const {
    auto* text = Message();
    return text ? text->text() : std::string();
}

void CanvasTextPro::SetText(const std::string& value) {
    auto* text = Message();
    if (text && text->text() != value) text->SetText(value);
}

int CanvasTextPro::FontSize() const {
    auto* text = Message();
    return text ? text->fontSize() : 0;
}

void CanvasTextPro::SetFontSize(int value) {
    auto* text = Message();
    if (text && text->fontSize() != value) text->SetFontSize(value);
}

int CanvasTextPro::AlignmentCode() const {
    auto* text = Message();
    return TextUtil::TextAnchorToTextOption(text ? text->alignment() : 0);
}

int CanvasTextPro::Alignment() const { return TextUtil::TextOptionToTextAnchor(AlignmentCode()); }

void CanvasTextPro::SetAlignment(int value) {
    auto* text = Message();
    if (!text || Alignment() == value) return;
    text->SetAlignment(TextUtil::TextOptionToTextAnchor(TextUtil::TextAnchorToTextOption(value)));
}

}  // namespace TovariUtilities
