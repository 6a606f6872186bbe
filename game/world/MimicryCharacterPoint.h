// MimicryCharacterPoint: a character hanging under a parachute in a stage part. Once the hero is near
// it sinks, swaying; while the hero is inside its wide trigger and within the seek range it is drawn
// to the hero, and close enough it joins the hero's followers. A needle breaks the parachute.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/world/Obstacle.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class SceneObject;
class Transform;
}  // namespace engine

class PlayerFacade;
class PlayerMimicryCharacterController;

class MimicryCharacterPoint : public Obstacle {
public:
    static constexpr float defaultSeekRange = 10;
    static constexpr float feverSeekRange = 20;
    static constexpr float TriggerRadius = 20;
    static constexpr float FallStartDistance = 70;  // from the hero
    static constexpr float CatchDistance = 4.5f;
    static constexpr float SwayDegreesPerSecond = 12;
    static constexpr float SwaySeconds = 2;
    static constexpr float CanopyReach = 1.6f;     // needles this near the canopy's centre break it
    static constexpr float CharacterReach = 1.0f;  // and this near the hanging character

    // Scene data.
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<engine::SceneObject> parashoot;
    engine::Ref<engine::Transform> characterPos;
    float fallSpeed = 3.5f;  // units per second
    float seekSpeed = 10;

    engine::Ref<PlayerMimicryCharacterController> character;
    // Set by the owning CharacterPart.
    std::function<void()> OnAddHuman;

    static float SeekRange() { return seekRange; }
    static void SetDefaultSeekRange() { seekRange = defaultSeekRange; }
    static void SetFeverSeekRange() { seekRange = feverSeekRange; }

    // Every game set-up: back where it was placed, a fresh character from the stage's pool, trigger and
    // parachute on, waiting for the hero to come near.
    void Init() override;
    void OnHitPlayer();
    void OnHitNeedle();

protected:
    void Awake() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    engine::Routine NearCheck();
    engine::Routine Fall();
    engine::Routine Break();
    // A needle touches the canopy or the character hanging under it.
    bool TouchesNeedle() const;

    inline static float seekRange = defaultSeekRange;
    engine::Vector3 startLocalPosition;
    engine::Quaternion startLocalRotation;
    engine::Ref<PlayerFacade> hero;
};
