/*
 * Keeps each shadow text in step with its source text every frame, and builds a text together with
 * its outline copies. AddOutlinedText creates the copies first and links them to the text
 * afterwards; from then on LateUpdate carries string, font size, box, pose and alpha over to each
 * copy.
 */
#include "game/scene/TextShadow.h"

#include <array>
#include <vector>

#include "engine/core/SceneObject.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/UiBuild.h"

// The component refs are looked up on first use and kept. Without a source nothing is touched, so
// a copy may exist before its text does.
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
        // Both versions are read after the writes above; otherwise this copy's own move would
        // count as a change in the next frame.
        copiedFrom = followed->changeVersion();
        copiedTo = placed->changeVersion();
    }
    auto color = shadow->color();
    // The two alphas multiply, so the shadow fades with its text: 0.32 under a text at 0.5 gives
    // 0.16.
    color.a = alpha * text->color().a;
    shadow->SetColor(color);
}

TovariUtilities::AbstractCanvasText& AddOutlinedText(const std::string& name, engine::Transform& parent,
                                                     engine::Vector2 anchor, engine::Vector2 size,
                                                     engine::Vector2 position, const std::string& content,
                                                     int fontSize, engine::Color color, bool outlined) {
    using TovariUtilities::UiBuild::Place;
    // Kept until the text exists: the copies have to be placed before it to be drawn behind it, so
    // their source can only be set at the end.
    std::vector<engine::Ref<TextShadow>> shadows;
    if (outlined) {
        constexpr std::array<engine::Vector2, 4> offsets{
            {{-1.5f, -1.5f}, {1.5f, -1.5f}, {-1.5f, 1.5f}, {1.5f, -3}}};
        for (auto offset : offsets) {
            auto& shadowObject = Place(name + "Outline", parent, anchor, size, position);
            TovariUtilities::UiBuild::AddText(shadowObject, content, fontSize, TextOutlineColor);
            auto& follow = shadowObject.AddComponent<TextShadow>();
            follow.offset = offset;
            follow.alpha = TextOutlineColor.a;
            shadows.push_back(follow);
        }
    }
    auto& object = Place(name, parent, anchor, size, position);
    auto& text = TovariUtilities::UiBuild::AddText(object, content, fontSize, color);
    for (auto& shadow : shadows) shadow->source = text;
    return object.AddComponent<TovariUtilities::CanvasTextBasic>();
}
