// PlayerMimicryCharacterController: a follower. Joined to an actor (SetTarget), it records the actor's
// path for a short lag, then replays it that many frames late, and copies the actor's animations after
// the same lag: a chain of followers snakes behind the hero, each copying the one before it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/world/ActorAnimationChanger.h"
#include "toolkit/PoolableComponent.h"

namespace engine {
class TrailRenderer;
}

class ActorFacade;

class PlayerMimicryCharacterController : public TovariUtilities::PoolableComponent {
public:
    static constexpr float LagPerSpeed = 0.025f;  // seconds of lag per unit of speed
    static constexpr float AnimationTransition = 0.3f;

    // Scene data.
    float speed = 10;  // the lag is speed x 0.025 s of scaled time
    engine::Ref<ActorFacade> owner;
    engine::Ref<engine::TrailRenderer> trail;

    ActorFacade* Owner();
    ActorAnimationChanger* AnimationChanger();
    ActorAnimationChanger* Target() const { return target.Get(); }
    bool CanMimicry() const { return canMimicry; }
    float LagSeconds() const { return speed * LagPerSpeed; }
    // Poses recorded and not yet replayed: the lag in frames once replaying has begun.
    int QueuedFrames() const { return static_cast<int>(positionQueue.size()); }

    // Back to idle: no target, nothing recorded, no routines, trail off. At every hand-out and loss.
    void Init() override;
    // Follows this actor from its current pose on; none only stops following.
    void SetTarget(ActorAnimationChanger* newTarget);
    void StartMimicry();
    void EnableTrail();
    void DisableTrail();

private:
    engine::Routine Follow();
    engine::Routine CopyAnimation(ActorAnimationName name, int variantCount);
    void Record(const ActorAnimationChanger& leader);
    void ClearQueues();

    engine::Ref<ActorAnimationChanger> target;
    engine::Vector3 targetPosition;
    engine::Quaternion targetRotation;
    // A ring once replaying starts: the oldest pose is at queueHead and the newest takes its slot, so
    // following allocates nothing.
    std::vector<engine::Vector3> positionQueue;
    std::vector<engine::Quaternion> rotationQueue;
    std::size_t queueHead = 0;
    bool canMimicry = false;
};
