/*
 * Praises the hero at most once per Init, when a collider tagged as the player leaves.
 */
#include "game/world/PraiseTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerEffector.h"
#include "game/world/TagName.h"

void PraiseTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (wasShown || !other.CompareTag(TagName::Player)) return;
    auto* hero = other.gameObject().GetComponentInParent<PlayerEffector>();
    if (!hero) return;
    // Set only after a hero is found, so other exits don't use up the praise.
    wasShown = true;
    hero->Praise("NICE!");
}
