#include "game/scene/TextShadow.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void TextShadow::LateUpdate() {
    auto* text = source.Get();
    auto* own = GetComponent<engine::Text>();
    if (!text || !own) return;
    if (own->text() != text->text()) own->SetText(text->text());
    own->SetFontSize(text->fontSize());
    auto& from = engine::RectOf(*text);
    auto& rect = engine::RectOf(*this);
    rect.SetSizeDelta(from.sizeDelta());
    transform().SetLocalScale(from.localScale());
    transform().SetPosition(from.position() + engine::Vector3{offset.x, offset.y, 0});
    auto color = own->color();
    color.a = alpha * text->color().a;
    own->SetColor(color);
}
