/*
 * Lays the line out once at start, then each frame copies only the target's y, while a touch sets
 * a sag that the rubber line's own spring brings back.
 */
#include "game/world/SideLine.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/RubberLine.h"
#include "game/world/TagName.h"
#include "toolkit/TransformExtentions.h"

void SideLine::Start() {
    auto* rubber = rubberLine.Get();
    if (!rubber) return;
    const engine::Vector3 position = transform().position();
    // The lower end goes first; at y 10 with lineLength 2.5 the ends are 7.5 and 12.5.
    rubber->Init(position - engine::Vector3::up() * lineLength,
                 position + engine::Vector3::up() * lineLength);
    rubber->SetPower(0);  // straight until touched
}

void SideLine::Update() {
    if (auto* followed = target.Get()) {
        TovariUtilities::TransformExtentions::SetPositionY(transform(), followed->position().y);
    }
}

void SideLine::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    if (auto* rubber = rubberLine.Get()) rubber->SetPower(HitPower);
}
