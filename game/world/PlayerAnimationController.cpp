/*
 * Turns the hero's vertical speed into a rising or falling animation and lets wall and windmill
 * hits take over for a moment. The hits arrive through callbacks added to the physics part in
 * Start. They clear CanUpdateAnimation, which silences Update, and the routine they start sets it
 * again when the reaction is over.
 */
#include "game/world/PlayerAnimationController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"

ActorAnimationChanger* PlayerAnimationController::Changer() {
    return owner() ? owner()->AnimationChanger() : nullptr;
}

// Routines stop first, since a recovery or spin left running would later change the animation or
// rotation set here. With the direction back at Center, the first speed beyond 1 either way counts
// as a change.
void PlayerAnimationController::Init() {
    ActorBehaviour::Init();
    StopAllRoutines();
    if (auto* changer = Changer()) changer->ChangeAnimation(ActorAnimationName::Idle, 0, 0);
    currentVelocityDirection = Direction::Center;
    transform().SetLocalRotation(engine::Quaternion::identity());
    CanUpdateAnimation = true;
}

void PlayerAnimationController::Start() {
    auto* physics = owner() ? owner()->Physics() : nullptr;
    if (!physics) return;
    physics->OnHitWall.push_back([this](engine::Transform& wall) { OnHitWall(wall); });
    physics->OnHitWindmill.push_back([this] { OnHitWindmill(); });
}

void PlayerAnimationController::Update() {
    auto* physics = CanUpdateAnimation && owner() ? owner()->Physics() : nullptr;
    if (!physics) return;
    const float vy = physics->Velocity().y;
    // Speeds from -1 to 1 keep the last direction, so the animation does not flicker at the top of
    // a jump: going from 5 to 0.4 stays Up, and -1.2 turns it Down.
    Direction next = currentVelocityDirection;
    if (vy > 1)
        next = Direction::Up;
    else if (vy < -1)
        next = Direction::Down;
    if (next == currentVelocityDirection) return;
    currentVelocityDirection = next;
    auto* changer = Changer();
    if (!changer) return;
    if (next == Direction::Down)
        changer->ChangeAnimation(ActorAnimationName::JumpDown, 3, 0.3f);
    else
        changer->ChangeAnimation(ActorAnimationName::JumpUp, 5, 0.1f);
}

void PlayerAnimationController::OnHitWall(engine::Transform& wall) {
    CanUpdateAnimation = false;
    if (auto* changer = Changer()) {
        changer->ChangeAnimation(
            wall.position().x < 0 ? ActorAnimationName::CrashLeft : ActorAnimationName::CrashRight, 0, 0);
    }
    // A spin may be cut off at any angle, so the rotation is put upright here.
    StopAllRoutines();
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (gameObject().activeInHierarchy()) StartRoutine(RecoverFromWall());
}

// The direction stays as it was before the hit, so the trick animation plays on until the speed
// calls for the other direction.
engine::Routine PlayerAnimationController::RecoverFromWall() {
    co_await engine::Seconds(0.2f);
    CanUpdateAnimation = true;
    if (auto* changer = Changer()) changer->ChangeAnimation(ActorAnimationName::JumpTrick, 0, 0.1f);
}

void PlayerAnimationController::OnHitWindmill() {
    if (!gameObject().activeInHierarchy()) return;
    CanUpdateAnimation = false;
    if (auto* changer = Changer()) changer->ChangeAnimation(ActorAnimationName::JumpTrick, 0, 0.1f);
    StopAllRoutines();
    StartRoutine(Spin());
}

// At 1000 degrees per second, 0.75 s makes about 750 degrees, a little over two turns; the reset
// at the end takes away the remainder.
engine::Routine PlayerAnimationController::Spin() {
    float elapsed = 0;
    while (elapsed < 0.75f) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        transform().Rotate({0, 0, 1000 * engine::Time::deltaTime()});
    }
    CanUpdateAnimation = true;
    transform().SetLocalRotation(engine::Quaternion::identity());
}
