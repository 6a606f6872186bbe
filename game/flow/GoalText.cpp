/*
 * Makes a row of texts hop in turn: each gets its own routine with a longer delay than the one
 * before, and Init sets them back to local height 0.
 */
#include "game/flow/GoalText.h"

#include "engine/core/SceneObject.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

void GoalText::Init() {
    for (auto& ref : texts) {
        if (auto* text = ref.Get()) {
            auto local = text->transform().localPosition();
            local.y = 0;
            text->transform().SetLocalPosition(local);
        }
    }
}

void GoalText::StartAnimation() {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // With duration 0.5 the texts start at 0, 0.25 and 0.5 seconds and each jump takes 1
        // second, so neighbouring jumps overlap.
        StartRoutine(Jump(texts[i], duration * 0.5f * static_cast<float>(i)));
    }
}

engine::Routine GoalText::Jump(engine::Ref<TovariUtilities::AbstractCanvasText> text, float delaySeconds) {
    auto* live = text.Get();
    if (!live) co_return;
    // Read before the delay; the jump starts from this world height.
    const float start = live->transform().position().y;
    const float end = start + height;
    co_await engine::RealSeconds(delaySeconds);
    auto jump = TovariUtilities::ZubUtilities::FloatLerp(
        duration * 2,
        [text, start, end](float t) {
            if (auto* target = text.Get()) {
                auto position = target->transform().position();
                position.y = start + (end - start) * TovariUtilities::Easing::Yoyo(t);
                target->transform().SetPosition(position);
            }
        },
        false);
    co_await jump;
}
