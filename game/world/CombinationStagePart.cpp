/*
 * Gathers the nested stage parts in FindObstacles, then forwards Init and SetXPos to those still
 * alive.
 */
#include "game/world/CombinationStagePart.h"

#include "engine/core/SceneObject.h"

void CombinationStagePart::FindObstacles() {
    parts.clear();
    for (auto* part : gameObject().GetComponentsInChildren<StagePart>(true)) {
        // The search also finds this part; keeping it would make Init call itself without end.
        if (part != this) parts.emplace_back(part);
    }
}

void CombinationStagePart::Init() {
    for (auto& part : parts) {
        if (auto* live = part.Get()) live->Init();
    }
}

void CombinationStagePart::SetXPos(engine::random::Generator& rand) {
    for (auto& part : parts) {
        if (auto* live = part.Get()) live->SetXPos(rand);
    }
}
