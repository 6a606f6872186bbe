/*
 * Turns the end of a needle's contact into praise and a coin pop, provided this area is still
 * active and the hero is not flashing.
 */
#include "game/world/NearMissArea.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/ICoinPickupPresenter.h"
#include "game/world/PlayerEffector.h"
#include "game/world/TagName.h"

PlayerEffector* NearMissArea::Effector() {
    // Looked up on first use and then kept; while no effector is found, each call searches the
    // parents again.
    if (!effector) effector = GetComponentInParent<PlayerEffector>();
    return effector.Get();
}

void NearMissArea::OnTriggerExit2D(engine::Collider2D& other) {
    // The hero's own end (deactivated on death) ends its contacts too; that is no near miss.
    if (!isActiveAndEnabled() || !other.CompareTag(TagName::Needle)) return;
    auto* hero = Effector();
    if (!hero || hero->IsFlashAnimationPlaying()) return;
    hero->Praise("Near Miss!");
    if (auto* presenter = engine::FindObjectOfType<ICoinPickupPresenter>()) {
        presenter->PlayShortAnimation(1, other.transform().position(), CoinPopSeconds);
    }
}
