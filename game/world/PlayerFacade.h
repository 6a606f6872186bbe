// PlayerFacade: the hero. Game set-up (Init), start and end, the bounce off a line (OnHitLine) and the
// giant mode started by a star, and the chain of followers it gathers. Its parts sit on the same object;
// the giant trigger on a child.
#pragma once

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/world/ActorFacade.h"

class CameraController;
class GiantCollider;
class LineController;
class PlayerAnimationController;
class PlayerJumper;
class PlayerEffector;
class PlayerMimicryCharacterController;
class PlayerPhysics;

namespace engine {
class TrailRenderer;
}

class PlayerFacade : public ActorFacade {
public:
    static constexpr const char* SkinGroupID = "Character";

    GiantCollider* giantCollider = nullptr;
    engine::Ref<engine::TrailRenderer> trail;
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Ref<LineController> lineController;
    // The follow camera the giant takes over while it grows; the scene's, when not set.
    engine::Ref<CameraController> cameraController;
    engine::Vector3 startPosition;
    float giantMass = 10000;

    bool IsInvincible = false;
    int JumpCount = 0;
    // The followers in chain order: each copies the one before it, the first copies the hero.
    std::vector<engine::Ref<PlayerMimicryCharacterController>> Children;
    int ChildrenCount = 0;  // followers gained this game, those absorbed by the giant included

    PlayerJumper* Jumper();
    PlayerPhysics* Physics();
    PlayerAnimationController* AnimationController();
    // The praise and blinking part; nullptr on a hero built without one.
    PlayerEffector* Effector();

    void Init();
    void OnGameStart();
    void OnGameEnd();
    void OnHitLine(float pushTime);
    // The push direction of the next bounce, by level (see OnHitLine).
    engine::Vector3 BounceDirection();
    void Giant();
    bool IsGiant() const;
    bool CanGiant(int childNum) const;
    // Joins the follower to the end of the chain; the giant sends it back to the pool instead.
    void AddChild(PlayerMimicryCharacterController& follower);
    void EnableTrail();
    void DisableTrail();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine GiantRoutine();
    engine::Routine Pulses();
    PlayerJumper* jumper = nullptr;
    PlayerPhysics* physics = nullptr;
    PlayerAnimationController* animationController = nullptr;
    PlayerEffector* effector = nullptr;
};
