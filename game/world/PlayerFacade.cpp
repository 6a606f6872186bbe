/*
 * Runs the hero through a game: Init puts it back at the start, OnGameStart turns on physics and
 * trail, line hits become jumps, and OnGameEnd stops the motion. Followers form a chain in
 * Children, which AddChild extends and giant mode empties. Giant mode is one long routine that
 * holds the hero still while it grows, moves the camera along and then launches it. The trigger
 * object's active state is the flag for that mode, and Init can cut the routine short at any of
 * its waits.
 */
#include "game/world/PlayerFacade.h"

#include "engine/animation/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/CameraController.h"
#include "game/world/GameManager.h"
#include "game/world/GiantCollider.h"
#include "game/world/ISkinCatalog.h"
#include "game/world/LineController.h"
#include "game/world/PlayerAnimationController.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/PlayerPhysics.h"
#include "toolkit/AudioManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/ParticleManager.h"
#include "toolkit/SwipeGetter.h"

using TovariUtilities::MyVibrationManager;
using TovariUtilities::VibrationType;

namespace {

// Touch is off while the giant grows and comes back however the growth ends: a level change stops
// the routine part-way (Init), and the player must still be able to draw in the next game.
class TouchPause {
public:
    explicit TouchPause(TovariUtilities::SwipeGetter* swipe) : swipe(swipe) {
        if (swipe) swipe->CanTouch = false;
    }
    ~TouchPause() { Resume(); }
    // A copy would turn touch back on when it died, while the first pause was still meant to hold.
    TouchPause(const TouchPause&) = delete;
    TouchPause& operator=(const TouchPause&) = delete;
    void Resume() {
        if (auto* live = swipe.Get()) live->CanTouch = true;
        // Forgetting the target makes Resume work once: after an explicit call the destructor does
        // nothing, so it cannot undo a later change to CanTouch.
        swipe = nullptr;
    }

private:
    engine::Ref<TovariUtilities::SwipeGetter> swipe;
};

}  // namespace

// The parts are looked up on first use, so they can be asked for before Start has run. Jumper and
// Physics are used below without a null check, so a hero must have both; the animation controller
// and effector may be missing.
PlayerJumper* PlayerFacade::Jumper() {
    if (!jumper) jumper = GetComponent<PlayerJumper>();
    return jumper.Get();
}

PlayerPhysics* PlayerFacade::Physics() {
    if (!physics) physics = GetComponent<PlayerPhysics>();
    return physics.Get();
}

PlayerAnimationController* PlayerFacade::AnimationController() {
    if (!animationController) animationController = GetComponent<PlayerAnimationController>();
    return animationController.Get();
}

PlayerEffector* PlayerFacade::Effector() {
    if (!effector) effector = GetComponent<PlayerEffector>();
    return effector.Get();
}

void PlayerFacade::Awake() { startPosition = transform().position(); }

void PlayerFacade::Start() {
    if (!lineController) lineController = GameManager::Instance().lineController;
    auto* changer = SkinChanger();
    // Without a skin changer, a catalog or a selected skin, the hero keeps the look it has.
    auto* skins = changer ? engine::FindObjectOfType<ISkinCatalog>() : nullptr;
    if (auto* skin = skins ? skins->GetCurrentSelectSkin(SkinGroupID) : nullptr) changer->SetSkin(*skin);
}

void PlayerFacade::Init() {
    // A growth still under way would go on scaling the hero and moving the camera after the reset,
    // so it has to end first.
    StopAllRoutines();
    if (auto* changer = AnimationChanger()) changer->StopAllRoutines();
    // This is what ends giant mode, as IsGiant reads the object's active state.
    if (auto* giant = giantCollider.Get()) giant->gameObject().SetActive(false);
    transform().SetLocalScale(engine::Vector3::one());
    transform().SetPosition(startPosition);
    Physics()->DisablePhysics();
    // The giant launch raised the mass; every game starts with the normal one.
    Physics()->Init();
    if (auto* animation = AnimationController()) animation->Init();
    Jumper()->Init();
    if (auto* effects = Effector()) effects->Init();
    IsInvincible = false;
    JumpCount = 0;
    // The follower objects themselves are reclaimed by the pool at the stage's set-up.
    Children.clear();
    ChildrenCount = 0;
    gameObject().SetActive(true);
}

void PlayerFacade::OnGameStart() {
    Physics()->EnablePhysics();
    EnableTrail();
}

void PlayerFacade::OnGameEnd() {
    Physics()->DisablePhysics();
    Physics()->StopAllRoutines();
    Jumper()->CancelJump();
    DisableTrail();
}

void PlayerFacade::EnableTrail() {
    if (auto* renderer = trail.Get()) {
        // Old points must go first, or the trail would start with a streak from where it was last
        // drawn.
        renderer->Clear();
        renderer->SetEnabled(true);
    }
}

void PlayerFacade::DisableTrail() {
    if (auto* renderer = trail.Get()) renderer->SetEnabled(false);
}

void PlayerFacade::AddChild(PlayerMimicryCharacterController& follower) {
    // Followers that join outside a running game do so without the particle effect.
    if (GameManager::Instance().currentState == GameState::InGame) {
        if (auto* particles = TovariUtilities::ParticleManager::Instance())
            particles->PlayOneShot("CharacterGetEff", transform().position());
    }
    MyVibrationManager::Instance().Vibrate(VibrationType::ImpactMedium);
    if (IsGiant()) {
        if (auto* pool = PlayerMimicryCharacterPool::Current()) pool->ReturnInstance(&follower);
    } else {
        // The newcomer copies the last in line: after A and B, C follows B. When the chain is
        // empty or its last entry is gone, it follows the hero directly.
        ActorAnimationChanger* leader = nullptr;
        if (!Children.empty()) {
            if (auto* last = Children.back().Get()) leader = last->AnimationChanger();
        }
        if (!leader) leader = AnimationChanger();
        follower.SetTarget(leader);
        Children.emplace_back(&follower);
    }
    // Absorbed followers count too, so this number can be larger than the size of Children.
    ChildrenCount += 1;
}

// The level 3 case rests on JumpCount still being 0 at the first bounce, so the direction has to
// be worked out before OnHitLine raises the count.
bool PlayerFacade::BouncesOffTheSlope() const {
    const int level = GameManager::Instance().CurrentLevel;
    return level != 1 && level != 2 && !(level == 3 && JumpCount <= 0);
}

engine::Vector3 PlayerFacade::BounceDirection(engine::Vector3 lineNormal, float linePower) const {
    const int level = GameManager::Instance().CurrentLevel;
    if (level == 1) return {0, 1.2f, 0};
    if (!BouncesOffTheSlope()) return {0, 1, 0};
    const engine::Vector3 down = engine::Vector3::down();
    // For a flat line with normal (0, 1) the dot product is -1 and the result is (0, 1). For a 45
    // degree slope with normal (-0.71, 0.71) it is (-1, 0), which becomes (-1, 1.5) and,
    // normalised, about (-0.55, 0.83). With a unit normal the sideways part never exceeds 1, so
    // the fixed 1.5 keeps every bounce steeper than 56 degrees.
    const engine::Vector3 reflected = down - lineNormal * (2 * engine::Vector3::Dot(down, lineNormal));
    const engine::Vector3 direction = engine::Vector3{reflected.x, 1.5f, reflected.z}.normalized();
    return direction * linePower;
}

void PlayerFacade::OnHitLine(const LineBounce& bounce) {
    // Physics may be off when the line is hit, so it is enabled before the jump is started.
    Physics()->EnablePhysics();
    Jumper()->Jump(bounce.direction, bounce.heroPushTime);
    JumpCount += 1;
}

void PlayerFacade::OnHitLine(float pushTime) {
    LineBounce bounce;
    bounce.linePower = IsGiant() ? 3.0f : 1.0f;
    // The normal keeps its default here. On levels where the slope does not count, the power has
    // no effect on the direction either.
    bounce.direction = BounceDirection(bounce.normal, bounce.linePower);
    bounce.heroPushTime = pushTime;
    OnHitLine(bounce);
}

bool PlayerFacade::IsGiant() const {
    const auto* giant = giantCollider.Get();
    return giant && giant->gameObject().activeSelf();
}

// True at 8, 18, 28 and so on. The lower bound is needed because -2 would also pass the remainder
// test.
bool PlayerFacade::CanGiant(int childNum) const {
    return GameManager::Instance().currentState == GameState::InGame && !IsGiant() && childNum >= 8 &&
           (childNum - 8) % 10 == 0;
}

// CanGiant is not asked here; that is up to the caller.
void PlayerFacade::Giant() { StartRoutine(GiantRoutine()); }

// Runs beside the growth and waits in real time, so the pulses come 0.5, 1 and 1.5 s after the
// start whatever the time scale.
engine::Routine PlayerFacade::Pulses() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::RealSeconds(0.5f);
        MyVibrationManager::Instance().Vibrate(VibrationType::NotificationSuccess, true);
    }
}

engine::Routine PlayerFacade::GiantRoutine() {
    // The giant absorbs the whole chain.
    auto* pool = PlayerMimicryCharacterPool::Current();
    for (auto& entry : Children) {
        auto* follower = entry.Get();
        if (!follower) continue;
        // Each follower is reset before it goes back to the pool, and the chain is cleared
        // afterwards so that it holds no follower the pool may hand out again.
        follower->Init();
        if (pool) pool->ReturnInstance(follower);
    }
    Children.clear();
    // From here on IsGiant is true, so a follower gained during the growth goes straight to the
    // pool.
    if (auto* giant = giantCollider.Get()) {
        giant->Init();
        giant->gameObject().SetActive(true);
    }
    // The hero has to hang still while it grows, since the camera's target height is taken from
    // its position once, below.
    Jumper()->CancelJump();
    Physics()->DisablePhysics();
    TouchPause touchPause(TovariUtilities::SwipeGetter::Instance());
    if (auto* lines = lineController.Get()) lines->Init();
    if (auto* changer = AnimationChanger()) changer->ChangeAnimation("Goal2", 1.5f);
    if (auto* audio = TovariUtilities::AudioManager::Instance()) audio->PlayOneShot("PowerUp", 1, 1);

    // The camera stops following and rises to look at the growing giant from below.
    if (!cameraController) cameraController = engine::FindObjectOfType<CameraController>();
    auto* camera = cameraController.Get();
    if (camera) camera->canUpdate = false;
    const float cameraFromY = camera ? camera->transform().position().y : 0;
    // A hero at y = 30 makes the camera end at y = 50.
    const float cameraToY = transform().position().y + 20;

    // The scale grows from the start; the shake and the first pulse come 0.2 s in.
    const float growTime = 1.5f;
    float elapsed = 0;
    bool shaken = false;
    while (elapsed < growTime) {
        // The reference is read again each frame, as the camera may be destroyed while the routine
        // waits.
        if (auto* rig = cameraController.Get()) {
            auto position = rig->transform().position();
            position.y = cameraFromY + (cameraToY - cameraFromY) * engine::Mathf::Clamp01(elapsed / growTime);
            rig->transform().SetPosition(position);
        }
        if (!shaken && elapsed >= 0.2f) {
            shaken = true;
            if (auto* camera = engine::Camera::main()) {
                engine::Tween::Shake(camera->transform(), 1, 0.5f, 1000, 90, false, true);
            }
            MyVibrationManager::Instance().Vibrate(VibrationType::NotificationSuccess, true);
            StartRoutine(Pulses());
        }
        // A curve value of 0.5 gives a scale of 5.5. Clamping keeps a curve that overshoots within
        // 1 to 10.
        const float scale = 1 + 9 * engine::Mathf::Clamp01(scaleAnimationCurve.Evaluate(elapsed / growTime));
        transform().SetLocalScale({scale, scale, scale});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last pass of the loop runs before the full time is reached, so the final scale and
    // camera height are set outright.
    transform().SetLocalScale({10, 10, 10});
    if (auto* rig = cameraController.Get()) {
        auto position = rig->transform().position();
        position.y = cameraToY;
        rig->transform().SetPosition(position);
        // The new distance is in place before following resumes, so the camera's next update
        // already uses it.
        rig->StartDistanceY = -14;
        rig->canUpdate = true;
    }
    co_await engine::Seconds(0.5f);

    if (auto* changer = AnimationChanger()) changer->ChangeAnimation("JumpUp3", 0.1f);
    // The routine ends with the launch but giant mode does not: the trigger object stays active,
    // so IsGiant remains true until it is switched off, as Init does.
    Physics()->EnablePhysics();
    Physics()->Body()->SetMass(giantMass);
    Physics()->SetVelocity({0, 300, 0});
    touchPause.Resume();
}
