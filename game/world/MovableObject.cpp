#include "game/world/MovableObject.h"

#include "engine/math/Vector3.h"

void MovableObject::OnEnable() {
    auto* start = startPoint.Get();
    auto* end = endPoint.Get();
    if (!start || !end || !(speed > 0)) return;
    const float distance = engine::Vector3::Distance(start->position(), end->position());
    if (!(distance > 0)) return;
    transform().SetPosition(start->position());
    tween = engine::Tween::Move(transform(), end->position(), distance / speed)
                .SetEase(ease)
                .SetLoops(isLoop ? -1 : 1, loopType);
}
