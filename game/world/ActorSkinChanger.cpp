/*
 * Swaps the figure an actor wears: the old copy is switched off and destroyed, a new one is
 * instantiated under the changer and fitted to the actor, then the facade's animation and colour
 * parts are pointed at it.
 */
#include "game/world/ActorSkinChanger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/ActorFacade.h"
#include "game/world/ISkinCatalog.h"

void ActorSkinChanger::SetSkin(ISkin& skinInfo) {
    const engine::Template* original = skinInfo.Template();
    // Checked before the old skin is touched, so the actor keeps what it wears.
    if (!original) return;
    if (auto* old = currentSkin.Get()) {
        // Off at once: the old figure would show for the rest of the frame beside the new one.
        old->gameObject().SetActive(false);
        engine::Destroy(old->gameObject());
    }
    auto& copy = engine::Instantiate(*original, &transform());
    copy.SetLayer(gameObject().layer());
    copy.transform().SetLocalPosition(offset);
    copy.transform().SetLocalScale(engine::Vector3::one() * scale);
    // The offset is added rather than assigned, which keeps the order among the skin's own
    // sprites: 1 and 3 with an offset of 10 become 11 and 13. Inactive sprites are included.
    if (sortingOrderOffset != 0) {
        for (auto* sprite : copy.GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->sortingOrder += sortingOrderOffset;
    }
    auto* newSkin = copy.GetComponent<MySkin>();
    if (!newSkin) {
        engine::Log::Error("skin {}: its template holds no MySkin", skinInfo.FullID());
        return;
    }
    currentSkin = newSkin;
    auto* facade = owner();
    if (!facade) return;
    if (auto* changer = facade->AnimationChanger()) {
        auto* animator = newSkin->Animator();
        // The animation part must let go of the old skin's animator, which goes away with the old
        // copy.
        changer->SetAnimator(animator);
        // The actor keeps its pose across a change of clothes.
        if (animator && !changer->LastState().empty() && animator->HasState(changer->LastState()))
            animator->Play(changer->LastState());
    }
    facade->SetColorChanger(newSkin->GetSkinColorChanger());
}
