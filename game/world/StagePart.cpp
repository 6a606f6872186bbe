/*
 * Gathers the obstacles beneath a part, inactive ones included, and resets those still alive when
 * the part is set up.
 */
#include "game/world/StagePart.h"

#include "engine/core/SceneObject.h"
#include "game/world/Obstacle.h"

void StagePart::FindObstacles() {
    obstacles.clear();
    for (auto* obstacle : gameObject().GetComponentsInChildren<Obstacle>(true))
        obstacles.emplace_back(obstacle);
}

void StagePart::Init() {
    for (auto& obstacle : obstacles) {
        if (auto* live = obstacle.Get()) live->Init();
    }
}

void StagePart::SetXPos(engine::random::Generator& rand) {
    if (xPosArray.empty()) return;
    auto position = transform().localPosition();
    // Range includes both ends here, hence the size minus 1. Only x changes; the height in the
    // column stays.
    position.x = xPosArray[static_cast<std::size_t>(rand.Range(0, static_cast<int>(xPosArray.size()) - 1))];
    transform().SetLocalPosition(position);
}
