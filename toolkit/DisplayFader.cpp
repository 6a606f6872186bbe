/*
 * Drives one overlay image through colour fades and flashes. FadeIn and FadeOut both go through
 * StartFade, which stops a fade still in progress, switches the overlay on and keeps the new
 * routine's handle in fadeRoutine; Flash starts its routine without keeping a handle. Both
 * routines look the overlay up afresh at each step, so if it is destroyed midway the colour
 * changes are skipped and the callback is still reached.
 */
#include "toolkit/DisplayFader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

using engine::Color;

namespace {
constexpr Color transparent{0, 0, 0, 0};
// White at alpha 0 rather than the black of transparent, so only alpha changes during a flash;
// blending up from black would show grey on the way.
constexpr Color flashStart{1, 1, 1, 0};
constexpr Color flashPeak{1, 1, 1, 0.75f};
}  // namespace

void DisplayFader::FadeIn(float duration, Color fadeColor, Action endCallback) {
    StartFade(fadeColor, transparent, duration, std::move(endCallback), false);
}

void DisplayFader::FadeOut(float duration, Color fadeColor, Action endCallback) {
    StartFade(transparent, fadeColor, duration, std::move(endCallback), true);
}

void DisplayFader::Flash(float duration) {
    if (!panel) {
        engine::Log::Warning("DisplayFader.Flash: no overlay image is set");
        return;
    }
    panel->gameObject().SetActive(true);
    StartRoutine(FlashRoutine(flashStart, flashPeak, duration, {}));
}

void DisplayFader::StartFade(Color start, Color end, float duration, Action callback, bool finishedActive) {
    if (fadeRoutine) StopRoutine(fadeRoutine);
    fadeRoutine = {};
    if (!panel) {
        engine::Log::Warning("DisplayFader: no overlay image is set; the fade is skipped");
        // Called at once, inside FadeIn or FadeOut, so a caller waiting for the end still goes on.
        if (callback) callback();
        return;
    }
    panel->gameObject().SetActive(true);
    fadeRoutine = StartRoutine(FadeRoutine(start, end, duration, std::move(callback), finishedActive));
}

engine::Routine DisplayFader::FadeRoutine(Color start, Color end, float duration, Action callback,
                                          bool finishedPanelActive) {
    if (auto* overlay = panel.Get()) {
        overlay->SetColor(start);
        overlay->gameObject().SetActive(true);
    }
    // InQuad starts slowly: at t = 0.5 the blend is 0.25, so a FadeOut to opaque black has alpha
    // 0.25 there.
    auto fade = ZubUtilities::FloatLerp(duration, [this, start, end](float t) {
        if (auto* overlay = panel.Get()) overlay->SetColor(Color::Lerp(start, end, Easing::InQuad(t)));
    });
    co_await fade;
    // Only a fade clears the handle, and a new fade stops this one first: the handle here is its own.
    fadeRoutine = {};
    if (auto* overlay = panel.Get()) overlay->gameObject().SetActive(finishedPanelActive);
    // Comes last, with the handle already cleared, so a fade started by the callback keeps its own
    // handle in fadeRoutine.
    if (callback) callback();
}

engine::Routine DisplayFader::FlashRoutine(Color start, Color end, float duration, Action callback) {
    if (auto* overlay = panel.Get()) {
        overlay->SetColor(start);
        overlay->gameObject().SetActive(true);
    }
    // OutQuad runs ahead of t, so the peak comes at about t = 0.29. At t = 0.5 it gives 0.75, Yoyo
    // turns that into 0.5, and alpha is 0.375.
    auto flash = ZubUtilities::FloatLerp(duration, [this, start, end](float t) {
        if (auto* overlay = panel.Get())
            overlay->SetColor(Color::Lerp(start, end, Easing::Yoyo(Easing::OutQuad(t))));
    });
    co_await flash;
    // A flash is never kept in fadeRoutine, so it leaves the handle alone: a fade still running must
    // stay cancellable by the next FadeIn or FadeOut.
    if (auto* overlay = panel.Get()) overlay->gameObject().SetActive(false);
    if (callback) callback();
}

}  // namespace TovariUtilities
