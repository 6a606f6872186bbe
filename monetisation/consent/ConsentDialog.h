// ConsentDialog: the screen through which the player is asked for the publisher's consent, and which shows
// that the game is busy while the ad network's consent is settled. Three layers: a full-screen background
// that keeps touches from the game, the dialog panel with the consent text and two buttons (the privacy
// policy, accept), and a spinning busy indicator. The texts belong to the template; the component finds
// its parts by path, fades layers in and out, switches the buttons and spins the indicator. What the
// buttons do is attached by the consent manager.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace VirovIvevez {

class ConsentDialog : public engine::Behaviour {
public:
    // Template settings, by the screen's format. The portrait one is wide on purpose: the layout is drawn
    // for it.
    engine::Vector2 ReferenceResolutionForPortrait{800, 450};
    engine::Vector2 ReferenceResolutionForSquare{900, 900};
    engine::Vector2 ReferenceResolutionForLandscape{1600, 900};

    void Awake() override;

    // Durations in seconds of scaled time; 0 or less finishes inside the call.
    void ShowBackgrond(float duration);
    void HideBackground(float duration, bool destroys);
    void ShowDialog(float duration);
    void HideDialog(float duration);
    // Turns the indicator 30 degrees at once and then every 0.1 s until hidden.
    void ShowIndicator();
    void HideIndicator();

    engine::Button* PrivacyPolicyButton();
    engine::Button* AcceptButton();

    // What the player sees now.
    bool IsBackgroundShown();
    bool IsDialogShown();
    bool IsIndicatorShown();
    // The scaler the canvas is laid out by (its reference resolution follows the screen's format).
    engine::CanvasScaler* Scaler();

private:
    engine::CanvasGroup* Background();
    engine::CanvasGroup* Panel();
    engine::RectTransform* Indicator();
    void SetButtonsInteractable(bool interactable);
    // Fades the group from one opacity to another, then runs the end; a new fade of a layer stops the last.
    engine::RoutineHandle Fade(engine::CanvasGroup& group, float from, float to, float duration,
                               std::function<void()> end, engine::RoutineHandle& running);

    engine::Ref<engine::CanvasScaler> _scaler;
    engine::Ref<engine::CanvasGroup> _background;
    engine::Ref<engine::CanvasGroup> _dialog;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::RectTransform> _indicator;
    engine::RoutineHandle rotateIndicator;
    engine::RoutineHandle backgroundFade;
    engine::RoutineHandle dialogFade;
};

}  // namespace VirovIvevez
