/*
 * Init places and rearms the marker; Update then compares heights until the hero is level with it.
 */
#include "game/world/HelfPoint.h"

#include "engine/core/SceneObject.h"
#include "game/world/PlayerEffector.h"

void HelfPoint::Init() {
    const float goalHeight = stage ? stage->GoalPosition().y : 0.0f;
    // Strictly higher: a goal at exactly 200, or no stage (height 0), hides the marker.
    gameObject().SetActive(goalHeight > MinGoalHeight);
    isReached = false;
    auto position = transform().position();
    position.y = goalHeight * 0.5f;
    transform().SetPosition(position);
}

void HelfPoint::Update() {
    auto* hero = playerTransform.Get();
    if (isReached || !hero || hero->position().y < transform().position().y) return;
    isReached = true;
    if (auto* effector = hero->gameObject().GetComponent<PlayerEffector>()) effector->Praise("50% CLEAR!");
}
