#include "game/world/GoalObject.h"

#include "engine/core/SceneObject.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "toolkit/ZubUtilities.h"

void GoalObject::Init() {
    StopAllRoutines();  // a solid collider still due from the last attempt stays off
    if (auto* collider = trigger.Get()) collider->SetEnabled(true);
    if (auto* collider = col.Get()) collider->SetEnabled(false);
}

void GoalObject::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* body = other.gameObject().GetComponent<PlayerPhysics>();
    if (!body) return;
    // Copied: a listener may change the list while it is being called.
    const auto listeners = body->OnHitGoal;
    for (const auto& listener : listeners) listener();
    if (auto* collider = trigger.Get()) collider->SetEnabled(false);
    TovariUtilities::ZubUtilities::Delay(
        SolidDelaySeconds,
        [this] {
            if (auto* collider = col.Get()) collider->SetEnabled(true);
        },
        *this);
}
