/*
 * Runs one catchable character through a cycle: Init resets the point and hangs a character from
 * the pool, NearCheck waits for the hero and starts Fall, and the cycle ends in OnHitPlayer or
 * OnHitNeedle. Both turn the trigger off, so the point can't be caught by touch again until the
 * next Init. Two sides move the point: the routines once per frame and OnTriggerStay2D once per
 * physics step. The seek range is static, so a change applies to all points at once.
 */
#include "game/world/MimicryCharacterPoint.h"

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/TagName.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/ParticleManager.h"

namespace {
// The seek range is the run's setting: a new host starts with the default.
const engine::ResetWithHost resetWithHost{[] { MimicryCharacterPoint::SetDefaultSeekRange(); }};
}  // namespace

namespace {

PlayerFacade* HeroOf(engine::Collider2D& other) {
    // The giant's trigger is a child of the hero.
    return other.gameObject().GetComponentInParent<PlayerFacade>();
}

// The walk starts at child, so a transform counts as under itself. Init uses this to tell a
// character still hanging here from one that OnHitPlayer has moved under the pool.
bool IsUnder(const engine::Transform& child, const engine::Transform& ancestor) {
    for (const auto* t = &child; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

}  // namespace

void MimicryCharacterPoint::Awake() {
    // Local values, so a reset puts the point back relative to its parent even after the parent
    // has been moved.
    startLocalPosition = transform().localPosition();
    startLocalRotation = transform().localRotation();
}

void MimicryCharacterPoint::Init() {
    // A fall or break left from the last game would go on moving the point after the reset below.
    StopAllRoutines();
    transform().SetLocalPosition(startLocalPosition);
    transform().SetLocalRotation(startLocalRotation);
    auto* pool = PlayerMimicryCharacterPool::Current();
    // A character still hanging here goes back first; one caught or reclaimed is the pool's business.
    if (auto* old = character.Get(); old && pool && IsUnder(old->transform(), transform()))
        pool->ReturnInstance(old);
    character.Reset();
    if (auto* trigger = col.Get()) {
        trigger->SetRadius(TriggerRadius);
        trigger->SetEnabled(true);
    }
    if (auto* canopy = parashoot.Get()) canopy->SetActive(true);
    if (pool) {
        if (auto* copy = pool->GetInstance()) {
            auto& hangAt = characterPos ? *characterPos.Get() : transform();
            copy->transform().SetParent(&transform(), false);
            copy->transform().SetPositionAndRotation(hangAt.position(), hangAt.rotation());
            character = copy;
        }
    }
    // Without a pool (scenes built without followers) the parachute hangs empty.
    StartRoutine(NearCheck());
}

engine::Routine MimicryCharacterPoint::NearCheck() {
    co_await engine::WaitUntil([] { return GameManager::Instance().currentState == GameState::InGame; });
    while (true) {
        if (!hero) hero = engine::FindObjectOfType<PlayerFacade>();
        if (auto* target = hero.Get()) {
            if (engine::Vector3::Distance(transform().position(), target->transform().position()) <=
                FallStartDistance) {
                StartRoutine(Fall());
                co_return;
            }
        }
        co_await engine::NextFrame();
    }
}

engine::Routine MimicryCharacterPoint::Fall() {
    // The tilt swings between the start angle and about 24 degrees to one side: 12 degrees per
    // second for 2 seconds, then the sign flips and it swings back.
    float sway = SwayDegreesPerSecond;
    while (true) {
        float elapsed = 0;
        while (elapsed < SwaySeconds) {
            const float dt = engine::Time::deltaTime();
            transform().Rotate({0, 0, sway * dt});
            // World space, so the point sinks straight down however far the sway has tilted it.
            transform().Translate({0, -fallSpeed * dt, 0}, engine::Space::World);
            // Needles are static, as is the point: no contact is ever raised between them, so the
            // sinking point looks for them itself.
            if (TouchesNeedle()) {
                OnHitNeedle();
                co_return;
            }
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
        }
        sway = -sway;
    }
}

bool MimicryCharacterPoint::TouchesNeedle() const {
    auto touches = [](engine::Vector3 centre, float radius) {
        for (auto* collider : engine::Physics2D::OverlapCircleAll({centre.x, centre.y}, radius)) {
            if (collider->CompareTag(TagName::Needle)) return true;
        }
        return false;
    };
    const auto* canopy = parashoot.Get();
    if (!canopy || !canopy->activeInHierarchy()) return false;
    const auto& hangAt = characterPos ? *characterPos.Get() : transform();
    return touches(canopy->transform().position(), CanopyReach) || touches(hangAt.position(), CharacterReach);
}

void MimicryCharacterPoint::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.CompareTag(TagName::Player)) return;
    auto* player = HeroOf(other);
    if (!player) return;
    const engine::Vector3 heroPosition = player->transform().position();
    // The trigger is only the outer bound: with the default range of 10, a hero touching it from
    // 15 units away does not draw the point.
    if (engine::Vector3::Distance(transform().position(), heroPosition) > seekRange) return;
    // The share of the remaining gap closed in one physics step. With a step of 0.02 s and
    // seekSpeed 10 it is 0.2, so towards a hero standing still 10 units away the gap goes 8, 6.4,
    // 5.12, 4.096, and the catch comes on the fourth step. The clamp prevents overshooting.
    const float pull = engine::Mathf::Clamp01(engine::Time::fixedDeltaTime() * seekSpeed);
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), heroPosition, pull));
    if (engine::Vector3::Distance(transform().position(), heroPosition) <= CatchDistance) {
        hero = player;
        OnHitPlayer();
    }
}

void MimicryCharacterPoint::OnHitPlayer() {
    if (OnAddHuman) OnAddHuman();
    if (!hero) hero = engine::FindObjectOfType<PlayerFacade>();
    auto* follower = character.Get();
    if (auto* player = hero.Get(); player && follower) player->AddChild(*follower);
    if (auto* trigger = col.Get()) trigger->SetEnabled(false);
    if (auto* canopy = parashoot.Get()) canopy->SetActive(false);
    StopAllRoutines();
    if (auto* data = TovariUtilities::MyUserDataManager::Instance()) data->AddCurrentHumanNum(1);
    // The follower moves under the pool with its world position kept, so it no longer goes where
    // this point goes. One already being destroyed is left alone.
    if (follower && !follower->IsDestroying()) {
        if (auto* pool = PlayerMimicryCharacterPool::Current())
            follower->transform().SetParent(&pool->transform(), true);
    }
}

void MimicryCharacterPoint::OnHitNeedle() {
    if (auto* trigger = col.Get()) trigger->SetEnabled(false);
    if (auto* canopy = parashoot.Get()) {
        if (auto* particles = TovariUtilities::ParticleManager::Instance())
            particles->PlayOneShot("ParashootBreakEff", canopy->transform().position());
        canopy->SetActive(false);
    }
    if (auto* follower = character.Get()) {
        if (auto* changer = follower->AnimationChanger())
            changer->ChangeAnimation(ActorAnimationName::JumpDown, 1, 0.5f);
    }
    // Break is a routine of its own because Fall returns right after this call. The character is
    // still a child of the point and drops with it; the next Init hands it back to the pool.
    StartRoutine(Break());
}

engine::Routine MimicryCharacterPoint::Break() {
    float elapsed = 0;
    while (elapsed < 0.35f) {
        // Self space, unlike in Fall, so the drop follows the tilt; 2 units per second for 0.35
        // seconds makes about 0.7 units.
        transform().Translate({0, -2 * engine::Time::deltaTime(), 0}, engine::Space::Self);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    StopAllRoutines();
}
