/*
 * Makes one object trail another by a fixed lag, using two routines that both wait for LagSeconds.
 * SetTarget snaps the follower onto the leader and starts Follow, which first records poses and
 * then replays them through a ring buffer. The leader's animation event starts a CopyAnimation for
 * each change, so movement and animation stay equally late. Init and SetTarget stop all routines
 * before a new leader is taken on.
 */
#include "game/world/PlayerMimicryCharacterController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/world/ActorFacade.h"

namespace {
constexpr std::size_t ExpectedLagFrames = 32;  // room for the usual lag, so recording rarely allocates
}

ActorFacade* PlayerMimicryCharacterController::Owner() {
    // Looked up on first use, then kept; an owner set in the scene data is used as it is.
    if (!owner) owner = GetComponent<ActorFacade>();
    return owner.Get();
}

ActorAnimationChanger* PlayerMimicryCharacterController::AnimationChanger() {
    auto* facade = Owner();
    return facade ? facade->AnimationChanger() : nullptr;
}

void PlayerMimicryCharacterController::Init() {
    target.Reset();
    canMimicry = false;
    ClearQueues();
    StopAllRoutines();
    DisableTrail();
}

void PlayerMimicryCharacterController::SetTarget(ActorAnimationChanger* newTarget) {
    target = newTarget;
    // Ends the previous Follow and also the animation copies still waiting out their lag.
    StopAllRoutines();
    if (!newTarget) return;
    transform().SetPositionAndRotation(newTarget->transform().position(), newTarget->transform().rotation());
    targetPosition = newTarget->transform().position();
    targetRotation = newTarget->transform().rotation();
    // Replaced, not added to: each actor has one listener, the follower right behind it.
    engine::Ref<PlayerMimicryCharacterController> self = this;
    newTarget->OnAnimationChanged.clear();
    // The listener captures a Ref instead of a bare pointer, since the leader may call it after
    // this follower is gone. A follower without a target or inactive in the scene ignores the
    // event.
    newTarget->OnAnimationChanged.push_back([self](ActorAnimationName name, int variantCount) {
        auto* follower = self.Get();
        if (!follower || !follower->target || !follower->gameObject().activeInHierarchy()) return;
        follower->StartRoutine(follower->CopyAnimation(name, variantCount));
    });
    ClearQueues();
    canMimicry = false;
    StartRoutine(Follow());
}

void PlayerMimicryCharacterController::StartMimicry() {
    canMimicry = true;
    EnableTrail();
}

void PlayerMimicryCharacterController::EnableTrail() {
    if (auto* renderer = trail.Get()) {
        // Drops the points of an earlier run, so no streak is drawn from the old place to the new
        // one.
        renderer->Clear();
        renderer->SetEnabled(true);
    }
}

void PlayerMimicryCharacterController::DisableTrail() {
    if (auto* renderer = trail.Get()) renderer->SetEnabled(false);
}

void PlayerMimicryCharacterController::ClearQueues() {
    positionQueue.clear();
    rotationQueue.clear();
    queueHead = 0;
    // Both queues grow in step, so one capacity speaks for both. Clearing a vector keeps its
    // capacity, so a reused follower does not reserve again.
    if (positionQueue.capacity() < ExpectedLagFrames) {
        positionQueue.reserve(ExpectedLagFrames);
        rotationQueue.reserve(ExpectedLagFrames);
    }
}

void PlayerMimicryCharacterController::Record(const ActorAnimationChanger& leader) {
    positionQueue.push_back(leader.transform().position());
    rotationQueue.push_back(leader.transform().rotation());
}

engine::Routine PlayerMimicryCharacterController::Follow() {
    // Recording: the follower stands still while the leader moves off.
    const float lag = LagSeconds();
    float elapsed = 0;
    // The lag is counted in time but stored in frames: speed 10 gives 0.25 s, and at 0.1 s a frame
    // the loop records at 0, 0.1 and 0.2, which makes three poses. The ring keeps that length from
    // then on.
    while (elapsed < lag) {
        auto* leader = target.Get();
        if (!leader) co_return;
        Record(*leader);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    StartMimicry();
    // Replaying: the newest pose takes the slot of the oldest, which the follower takes on.
    while (canMimicry) {
        auto* leader = target.Get();
        // A lag of zero records nothing; leaving here also keeps the modulo below from dividing by
        // zero.
        if (!leader || positionQueue.empty()) co_return;
        // Copied out before the slot is overwritten. With poses A, B, C and queueHead 0, the
        // follower takes A, the leader's new pose D goes into slot 0, and queueHead moves to 1,
        // where B is now the oldest.
        const engine::Vector3 position = positionQueue[queueHead];
        const engine::Quaternion rotation = rotationQueue[queueHead];
        positionQueue[queueHead] = leader->transform().position();
        rotationQueue[queueHead] = leader->transform().rotation();
        queueHead = (queueHead + 1) % positionQueue.size();
        transform().SetPositionAndRotation(position, rotation);
        co_await engine::NextFrame();
    }
}

engine::Routine PlayerMimicryCharacterController::CopyAnimation(ActorAnimationName name, int variantCount) {
    co_await engine::Seconds(LagSeconds());
    // Fetched after the wait, so no pointer is held across the lag.
    if (auto* changer = AnimationChanger()) changer->ChangeAnimation(name, variantCount, AnimationTransition);
}
