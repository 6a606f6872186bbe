/*
 * Replaces the obstacle in this slot at each Init: the old copy is destroyed, a template is drawn
 * at random, and its copy becomes a child of this object.
 */
#include "game/world/RandomObstacle.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

void RandomObstacle::Init() {
    if (auto* current = obstacle.Get()) engine::Destroy(*current);
    // Cleared before the early returns, so an empty list or a missing template leaves the slot
    // empty.
    obstacle = nullptr;
    if (obstacles.empty()) {
        engine::Log::Warning("RandomObstacle '{}': no obstacle templates to choose from",
                             gameObject().name());
        return;
    }
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(obstacles.size())));
    const auto* original = obstacles[index];
    if (!original) {
        engine::Log::Warning("RandomObstacle '{}': obstacle template {} is missing", gameObject().name(),
                             index);
        return;
    }
    auto& copy = engine::Instantiate(*original, &transform());
    copy.SetActive(true);
    obstacle = &copy;
}
