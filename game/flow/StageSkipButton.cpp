/*
 * Decides at each set-up whether the skip offer shows, and animates it while it does. Init asks
 * ShouldShowButton, then Show starts an endless pulse or Hide stops it. The failure count links
 * the calls: OnGameOver raises it, and a clear or a press of the button puts it back to 0.
 */
#include "game/flow/StageSkipButton.h"

#include "engine/math/Mathf.h"
#include "game/flow/MyAdManager.h"
#include "toolkit/RandomUtil.h"
#include "toolkit/ZubUtilities.h"

void StageSkipButton::Start() {
    auto* button = skipButton.Get();
    if (!button) return;
    engine::Ref<StageSkipButton> self(this);
    // The listener holds a Ref, not a bare this, so a press after the component is gone finds null
    // and does nothing.
    button->OnClick().AddListener([self] {
        auto* live = self.Get();
        if (!live) return;
        if (live->skipStage) live->skipStage();
        live->stageFaildCount = 0;
    });
}

void StageSkipButton::Init() {
    if (ShouldShowButton()) {
        Show();
    } else {
        Hide();
    }
}

bool StageSkipButton::ShouldShowButton() const {
    // The dice are rolled anew on each call, so two calls in the same state can disagree.
    return stageFaildCount > 0 && MyAdManager::Instance().IsRewardVideoLoaded() &&
           TovariUtilities::RandomUtil::GetRandomBool(stageFaildCount == 1 ? 50 : 80);
}

void StageSkipButton::Show() {
    if (auto* object = container.Get()) object->SetActive(true);
    StartRoutine(StartAnimation());
}

void StageSkipButton::Hide() {
    StopAllRoutines();
    if (auto* object = container.Get()) object->SetActive(false);
}

void StageSkipButton::OnGameOver() { ++stageFaildCount; }

void StageSkipButton::OnStageClear() {
    stageFaildCount = 0;
    Hide();
}

engine::Routine StageSkipButton::StartAnimation() {
    for (;;) {
        auto pulse = TovariUtilities::ZubUtilities::FloatLerp(animationDuration, [this](float t) {
            const float s = engine::Mathf::Clamp01(scaleAnimationCurve.Evaluate(t));
            // The curve's 0 to 1 becomes a scale of 1 to 1.3 on each axis.
            const engine::Vector3 scale = engine::Vector3::one() + engine::Vector3::one() * (0.3f * s);
            for (auto* part : {text.Get(), buttonImage.Get(), movieImage.Get()}) {
                if (part) part->SetLocalScale(scale);
            }
            // Curve value 0 gives -15 degrees, 0.5 gives 0 and 1 gives +15.
            if (auto* movie = movieImage.Get())
                movie->SetLocalEulerAngles({0, 0, -15 + 30 * rotateAnimationCurve.Evaluate(t)});
        });
        co_await pulse;
    }
}
