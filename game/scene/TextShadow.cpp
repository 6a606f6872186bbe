#include "game/scene/TextShadow.h"

#include "engine/core/SceneObject.h"

void TextShadow::LateUpdate() {
    auto* text = source.Get();
    if (!text) return;
    if (!own) own = GetComponent<engine::Text>();
    if (!from) from = &engine::RectOf(*text);
    if (!rect) rect = &engine::RectOf(*this);
    auto* shadow = own.Get();
    auto* followed = from.Get();
    auto* placed = rect.Get();
    if (!shadow || !followed || !placed) return;
    // Each copy is made only on a change: a set value, even an equal one, would have the canvas laid
    // out again every frame.
    if (shadow->text() != text->text()) shadow->SetText(text->text());
    shadow->SetFontSize(text->fontSize());
    placed->SetSizeDelta(followed->sizeDelta());
    // The pose follows when either side (or a parent) moved since the last copy.
    if (!copied || followed->changeVersion() != copiedFrom || placed->changeVersion() != copiedTo) {
        placed->SetLocalScale(followed->localScale());
        placed->SetPosition(followed->position() + engine::Vector3{offset.x, offset.y, 0});
        copied = true;
        copiedFrom = followed->changeVersion();
        copiedTo = placed->changeVersion();
    }
    auto color = shadow->color();
    color.a = alpha * text->color().a;
    shadow->SetColor(color);
}
