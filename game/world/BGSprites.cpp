/*
 * Stacks active copies of a piece upward from this object's world position; every call adds a full
 * new set.
 */
#include "game/world/BGSprites.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void BGSprites::GenerateSprites() {
    if (!original) return;
    if (interval <= 0) {
        engine::Log::Warning("BGSprites.GenerateSprites: interval {} is not positive; no copies made",
                             interval);
        return;
    }
    // Rounded up so the column covers the whole length: interval 100 gives 12 copies, 700 gives 2.
    const int count = static_cast<int>(std::ceil(stageMaxLength / interval));
    const engine::Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& copy = engine::Instantiate(*original, &transform());
        copy.transform().SetPosition(origin + engine::Vector3{0, interval * static_cast<float>(i), 0});
        copy.SetActive(true);
    }
}
