/*
 * Lets the hero take the star once, by switching it off, until Init puts it back.
 */
#include "game/world/Star.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/PlayerFacade.h"
#include "game/world/TagName.h"

void Star::Init() {
    isTracking = false;
    transform().SetLocalPosition(initialPos);
    // Undoes the switch-off in OnTriggerEnter2D, so a star already taken can be taken again.
    gameObject().SetActive(true);
    if (auto* system = particle.Get()) system->Play();
    StopAllRoutines();
}

void Star::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* hero = other.gameObject().GetComponent<PlayerFacade>();
    if (!hero) return;
    hero->Giant();
    gameObject().SetActive(false);
}
