#include "game/world/CameraShake.h"

#include "engine/animation/Tween.h"
#include "engine/core/SceneObject.h"

void CameraShake::Shake() {
    // Unscaled: the giant hero's hit stop sets the time scale to 0 while this plays.
    engine::Tween::Shake(transform(), 0.2f, 2.5f, 50, 90, false, true).SetUpdate(true);
}
