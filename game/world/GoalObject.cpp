#include "game/world/GoalObject.h"

void GoalObject::Init() {
    if (auto* collider = trigger.Get()) collider->SetEnabled(true);
    if (auto* collider = col.Get()) collider->SetEnabled(false);
}
