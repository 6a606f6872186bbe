/*
 * Shows the bonus title only when the screen opens on a bonus stage, growing it for one second and
 * then fading it for another.
 */
#include "game/flow/InGamePanel.h"

#include "engine/core/SceneObject.h"
#include "toolkit/Easing.h"
#include "toolkit/ZubUtilities.h"

void InGamePanel::Activate() {
    GameStatePanel::Activate();
    auto* facade = stage.Get();
    const bool bonus = facade && facade->IsBonusStage();
    auto* group = bonusStageTextGroup.Get();
    if (!group) return;
    group->gameObject().SetActive(bonus);
    if (bonus) StartRoutine(BonusAnimation());
}

engine::Routine InGamePanel::BonusAnimation() {
    engine::Ref<engine::CanvasGroup> group = bonusStageTextGroup;
    // An earlier fade took alpha down, so without this the title would stay unseen at the next
    // bonus stage.
    if (auto* live = group.Get()) live->alpha = 1;
    auto grow = TovariUtilities::ZubUtilities::FloatLerp(1, [group](float t) {
        if (auto* live = group.Get())
            live->transform().SetLocalScale(engine::Vector3::one() *
                                            (2 * TovariUtilities::Easing::OutBounce(t)));
    });
    // The fade starts only after the growth is over, at twice the normal scale.
    co_await grow;
    auto fade = TovariUtilities::ZubUtilities::FloatLerp(1, [group](float t) {
        if (auto* live = group.Get()) live->alpha = 1 - t;
    });
    co_await fade;
}
