// PopInAndFade: how a praise word or a combo picture comes and goes: it grows from nothing with a little
// overshoot while it turns from twelve times its angle to its angle (0.3 s), stays 0.2 s, fades out
// (0.3 s), and is put away at full alpha for its next show. It stops where it is if the part is destroyed.
// The caller sets it up first: shown, at scale zero, turned by twelve times the angle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "toolkit/Easing.h"

template <typename Part>  // a component with SetAlpha: a canvas image or a canvas text
engine::Routine PopInAndFade(engine::Ref<Part> part, float angle) {
    using TovariUtilities::Easing;
    constexpr float growSeconds = 0.3f;
    constexpr float holdSeconds = 0.2f;
    constexpr float fadeSeconds = 0.3f;
    for (float elapsed = 0;; elapsed += engine::Time::deltaTime()) {
        auto* live = part.Get();
        if (!live) co_return;
        const float t = engine::Mathf::Clamp01(elapsed / growSeconds);
        const float scale = Easing::OutBack(t, Easing::defaultOvershoot);
        live->transform().SetLocalScale({scale, scale, 1});
        const float turn = engine::Mathf::Lerp(12 * angle, angle, engine::Mathf::Clamp01(Easing::InQuad(t)));
        live->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, turn));
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(holdSeconds);
    for (float elapsed = 0;; elapsed += engine::Time::deltaTime()) {
        auto* live = part.Get();
        if (!live) co_return;
        const float t = engine::Mathf::Clamp01(elapsed / fadeSeconds);
        live->SetAlpha(1 - Easing::OutQuad(t));
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    if (auto* live = part.Get()) {
        live->gameObject().SetActive(false);
        live->SetAlpha(1);
    }
}
