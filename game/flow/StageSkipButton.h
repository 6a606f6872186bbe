// StageSkipButton: the offer to skip a level for a rewarded video. It appears at a set-up only after
// failures since the last clear or skip (half the time after one, four in five after more) and only
// while a rewarded video is loaded; while shown, its parts pulse and the film icon rocks.
#pragma once

#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "toolkit/CanvasButton.h"

class StageSkipButton : public engine::Behaviour {
public:
    // Scene data.
    engine::AnimationCurve scaleAnimationCurve = UpAndBack();
    engine::AnimationCurve rotateAnimationCurve = UpAndBack();
    float animationDuration = 0.5f;  // seconds of scaled time per pulse
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::Transform> text;
    engine::Ref<engine::Transform> buttonImage;
    engine::Ref<engine::Transform> movieImage;
    engine::Ref<TovariUtilities::CanvasButton> skipButton;
    // The loop's skip (a rewarded video, then the next level); set by whoever builds the scene.
    std::function<void()> skipStage;

    int stageFaildCount = 0;  // failures since the last clear or skip; not saved

    // At every set-up: shown or hidden by ShouldShowButton.
    void Init();
    bool ShouldShowButton() const;
    void Show();
    void Hide();
    void OnGameOver();
    void OnStageClear();
    engine::Routine StartAnimation();

    // 0 to 1 at the middle and back to 0: one pulse, one rock of the film icon.
    static engine::AnimationCurve UpAndBack() {
        auto curve = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
        curve.AddKey(1, 0);
        return curve;
    }

protected:
    void Start() override;
};
