#include "game/world/MovableObject.h"

#include "engine/math/Vector3.h"

void MovableObject::OnEnable() {
    auto* start = startPoint.Get();
    auto* end = endPoint.Get();
    if (!start || !end || !(speed > 0)) return;
    const float distance = engine::Vector3::Distance(start->position(), end->position());
    if (!(distance > 0)) return;
    // In the parent's space: a stage part is placed after its objects wake, and the path goes with it.
    auto* parent = transform().parent();
    const auto local = [parent](const engine::Transform& point) {
        return parent ? parent->InverseTransformPoint(point.position()) : point.position();
    };
    transform().SetLocalPosition(local(*start));
    tween = engine::Tween::LocalMove(transform(), local(*end), distance / speed)
                .SetEase(ease)
                .SetLoops(isLoop ? -1 : 1, loopType);
}
