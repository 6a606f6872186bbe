/*
 * Shows and hides the parts of the consent view: a backdrop, a panel with two buttons and a
 * turning indicator. Backdrop and panel go through Fade, which replaces the fade in progress,
 * moves alpha over time and leaves the final state to an end step. A part is activated before it
 * fades in and deactivated only once it has faded out. A part that is missing from the view is
 * skipped.
 */
#include "monetisation/consent/ConsentDialog.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/ComponentExtensions.h"
#include "framework/ScreenUtility.h"

namespace VirovIvevez {
namespace {

// A step of 30 degrees every 0.1 seconds makes a full turn in 12 steps, or 1.2 seconds.
constexpr float IndicatorStepDegrees = 30;
constexpr float IndicatorStepSeconds = 0.1f;

// Keeps a found part in the caller's Ref. One that was destroyed since, or not found before, is
// looked up again on the next call. An empty path means the root itself.
template <typename T>
T* Part(engine::Ref<T>& cached, engine::SceneObject& root, std::string_view path) {
    if (auto* live = cached.Get()) return live;
    auto* object = path.empty() ? &root : root.Find(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (found) cached = found;
    return found;
}

}  // namespace

engine::CanvasScaler* ConsentDialog::Scaler() { return Part(_scaler, gameObject(), ""); }
engine::CanvasGroup* ConsentDialog::Background() { return Part(_background, gameObject(), "Background"); }
engine::CanvasGroup* ConsentDialog::Panel() { return Part(_dialog, gameObject(), "Dialog"); }
engine::Button* ConsentDialog::PrivacyPolicyButton() {
    return Part(_privacyPolicyButton, gameObject(), "Dialog/PrivacyPolicy Button");
}
engine::Button* ConsentDialog::AcceptButton() {
    return Part(_acceptButton, gameObject(), "Dialog/Accept Button");
}
engine::RectTransform* ConsentDialog::Indicator() {
    if (auto* live = _indicator.Get()) return live;
    auto* object = gameObject().Find("Indicator");
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) _indicator = rect;
    return rect;
}

void ConsentDialog::Awake() {
    engine::KeepAcrossSceneLoads(gameObject());
    if (auto* scaler = Scaler()) {
        switch (ScreenUtility::GetScreenFormat()) {
            case ScreenFormat::Portrait: scaler->referenceResolution = ReferenceResolutionForPortrait; break;
            case ScreenFormat::Square: scaler->referenceResolution = ReferenceResolutionForSquare; break;
            case ScreenFormat::Landscape:
                scaler->referenceResolution = ReferenceResolutionForLandscape;
                break;
        }
    }
    // A duration of 0 hides the panel within this call, so it is not visible before the flow asks
    // for it.
    HideDialog(0);
    HideIndicator();
}

// The running handle is the same field the caller assigns the result to. The old routine is
// stopped first, since two fades would write the same alpha in turn.
engine::RoutineHandle ConsentDialog::Fade(engine::CanvasGroup& group, float from, float to, float duration,
                                          std::function<void()> end, engine::RoutineHandle& running) {
    if (running) StopRoutine(running);
    running = {};
    // Also keeps the division below away from zero. The end step runs before Fade returns, and the
    // empty handle tells the caller that no fade is running.
    if (duration <= 0) {
        group.alpha = to;
        if (end) end();
        return {};
    }
    group.alpha = from;
    engine::Ref<engine::CanvasGroup> target(&group);
    return ComponentExtensions::DoOnEveryUpdate(
        *this, duration,
        [target, from, to, duration](float elapsed) {
            // Fading from 1 to 0 over 0.5 seconds gives 0.5 at 0.25 seconds. A late frame at 0.6
            // would give -0.2, so the ratio is capped at 1.
            if (auto* live = target.Get())
                live->alpha = from + (to - from) * std::min(elapsed / duration, 1.0f);
        },
        std::move(end));
}

void ConsentDialog::ShowBackgrond(float duration) {
    auto* background = Background();
    if (!background) return;
    background->gameObject().SetActive(true);
    engine::Ref<engine::CanvasGroup> target(background);
    backgroundFade = Fade(
        *background, 0, 1, duration,
        [target] {
            if (auto* live = target.Get()) live->alpha = 1;
        },
        backgroundFade);
}

void ConsentDialog::HideBackground(float duration, bool destroys) {
    auto* background = Background();
    if (!background) {
        // There is nothing to fade, but a caller that asked for destruction still gets it.
        if (destroys) engine::Destroy(gameObject());
        return;
    }
    engine::Ref<engine::CanvasGroup> target(background);
    // The root is destroyed in the end step, so the view lasts until the fade is over. The Ref
    // covers the case that something else destroys it first.
    engine::Ref<engine::SceneObject> root(&gameObject());
    backgroundFade = Fade(
        *background, 1, 0, duration,
        [target, root, destroys] {
            if (auto* live = target.Get()) {
                live->alpha = 0;
                live->gameObject().SetActive(false);
            }
            if (auto* object = root.Get(); object && destroys) engine::Destroy(*object);
        },
        backgroundFade);
}

void ConsentDialog::ShowDialog(float duration) {
    auto* panel = Panel();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    // The buttons stay off until the end step, so a tap on a half-visible panel does nothing.
    SetButtonsInteractable(false);
    engine::Ref<engine::CanvasGroup> target(panel);
    engine::Ref<ConsentDialog> self(this);
    dialogFade = Fade(
        *panel, 0, 1, duration,
        [target, self] {
            if (auto* live = target.Get()) live->alpha = 1;
            if (auto* dialog = self.Get()) dialog->SetButtonsInteractable(true);
        },
        dialogFade);
}

void ConsentDialog::HideDialog(float duration) {
    auto* panel = Panel();
    if (!panel) return;
    // Switched off before the fade, so the player cannot press a button again while the panel
    // disappears.
    SetButtonsInteractable(false);
    engine::Ref<engine::CanvasGroup> target(panel);
    dialogFade = Fade(
        *panel, 1, 0, duration,
        [target] {
            if (auto* live = target.Get()) {
                live->alpha = 0;
                live->gameObject().SetActive(false);
            }
        },
        dialogFade);
}

void ConsentDialog::ShowIndicator() {
    // Without this stop, a second call would leave two routines turning the indicator, and
    // HideIndicator could stop only the newer one.
    if (rotateIndicator) StopRoutine(rotateIndicator);
    rotateIndicator = {};
    auto* indicator = Indicator();
    if (!indicator) return;
    indicator->gameObject().SetActive(true);
    engine::Ref<engine::RectTransform> target(indicator);
    rotateIndicator = ComponentExtensions::DoRepeatedly(*this, IndicatorStepSeconds, true, [target](int) {
        if (auto* live = target.Get()) live->Rotate({0, 0, IndicatorStepDegrees});
    });
}

void ConsentDialog::HideIndicator() {
    if (rotateIndicator) StopRoutine(rotateIndicator);
    rotateIndicator = {};
    if (auto* indicator = Indicator()) indicator->gameObject().SetActive(false);
}

void ConsentDialog::SetButtonsInteractable(bool interactable) {
    if (auto* button = PrivacyPolicyButton()) button->SetInteractable(interactable);
    if (auto* button = AcceptButton()) button->SetInteractable(interactable);
}

// True during a fade as soon as alpha is above 0, and until the end step of a fade-out; false at
// the very start of a fade-in.
bool ConsentDialog::IsBackgroundShown() {
    auto* background = Background();
    return background && background->gameObject().activeSelf() && background->alpha > 0;
}

bool ConsentDialog::IsDialogShown() {
    auto* panel = Panel();
    return panel && panel->gameObject().activeSelf() && panel->alpha > 0;
}

// The indicator is switched on and off without a fade, so its active flag alone decides.
bool ConsentDialog::IsIndicatorShown() {
    auto* indicator = Indicator();
    return indicator && indicator->gameObject().activeSelf();
}

}  // namespace VirovIvevez
