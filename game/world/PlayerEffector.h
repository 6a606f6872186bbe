// PlayerEffector: the hero's feedback. Praise flips a word ("NICE!", "Near Miss!", "50% CLEAR!") in
// beside the hero, on the side toward the screen's centre; PlayFlashingAnimation makes the hero blink
// for 1.5 s after a hit it survived, and while it blinks near misses don't count.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/ActorEffector.h"
#include "toolkit/AbstractCanvasText.h"

class PlayerFacade;

class PlayerEffector : public ActorEffector<PlayerFacade> {
public:
    static constexpr float PraiseSide = 5;       // world units beside the hero
    static constexpr float PraiseHeight = 5;     // and above it
    static constexpr float PraiseAngle = 30;     // degrees, either way
    static constexpr float FlashSeconds = 1.5f;  // scaled time
    static constexpr int FramesPerBlink = 5;     // visibility switches once more frames than this passed

    // Scene data: a screen-space text under a parent of its own (the parent is placed and turned).
    engine::Ref<TovariUtilities::AbstractCanvasText> praiseText;
    // Taken on the first frame when not set.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> playerTransform;

    bool IsFlashAnimationPlaying() const { return isFlashAnimationPlaying; }

    // The hero's set-up: no praise on screen, no blinking.
    void Init() override;
    void Praise(const std::string& message);
    // Only while the hero is active.
    void PlayFlashingAnimation();

    // The screen point the praise word's parent goes to for a hero at this world position.
    static engine::Vector3 PraiseWorldPoint(engine::Vector3 heroPosition);

protected:
    void Start() override;

private:
    engine::Routine Flip(float angle);
    engine::Routine Flashing();
    // The hero's figure: every sprite under the hero.
    void SetVisibleAlpha(float alpha);
    engine::Camera* Camera();

    bool isFlashAnimationPlaying = false;
    engine::RoutineHandle flipRoutine;
    engine::RoutineHandle flashRoutine;
};
