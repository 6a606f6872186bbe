/*
 * Adds up scaled time and steps to the next sprite, wrapping at the end.
 */
#include "game/flow/SetRandomSprite.h"

#include "engine/core/Time.h"

void SetRandomSprite::Update() {
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime <= changeSpriteIntervalTime || sprites.empty()) return;
    // Steps before showing: three sprites appear as 1, 2, 0.
    currentIndex = (currentIndex + 1) % static_cast<int>(sprites.size());
    elapsedTime = 0;
    if (auto* target = image.Get()) target->SetSprite(sprites[static_cast<std::size_t>(currentIndex)]);
}
