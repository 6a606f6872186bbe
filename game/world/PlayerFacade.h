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
struct LineBounce;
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

    engine::Ref<GiantCollider> giantCollider;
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
    // The bounce the line controller worked out: a push along its direction for its hero push time.
    void OnHitLine(const LineBounce& bounce);
    // A bounce off a flat line for pushTime seconds: direction by level, power 3 while giant.
    void OnHitLine(float pushTime);
    // The push direction of a bounce by level, off a line with this upper normal and power multiplier:
    // (0, 1.2) on level 1, straight up on level 2 and on the first bounce of level 3, else the straight
    // down vector reflected off the line with its vertical part replaced by 1.5, normalised, times the power.
    engine::Vector3 BounceDirection(engine::Vector3 lineNormal, float linePower) const;
    // Whether the next bounce's direction follows the line's slope (see BounceDirection).
    bool BouncesOffTheSlope() const;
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
    engine::Ref<PlayerJumper> jumper;
    engine::Ref<PlayerPhysics> physics;
    engine::Ref<PlayerAnimationController> animationController;
    engine::Ref<PlayerEffector> effector;
};
