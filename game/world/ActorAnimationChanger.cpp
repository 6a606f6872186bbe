/*
 * Turns an animation name and variant count into a state name and cross-fades the animator to it.
 * The overload taking a name builds the string and hands it to the one taking a state, which does
 * the playing.
 */
#include "game/world/ActorAnimationChanger.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"

const char* ToString(ActorAnimationName name) {
    switch (name) {
        case ActorAnimationName::Idle: return "Idle";
        case ActorAnimationName::JumpUp: return "JumpUp";
        case ActorAnimationName::JumpDown: return "JumpDown";
        case ActorAnimationName::CrashRight: return "CrashRight";
        case ActorAnimationName::CrashLeft: return "CrashLeft";
        case ActorAnimationName::JumpTrick: return "JumpTrick";
        case ActorAnimationName::Goal: return "Goal";
    }
    return "Idle";
}

void ActorAnimationChanger::SetAnimator(engine::Animator* value) { animator = value; }

void ActorAnimationChanger::ChangeAnimation(ActorAnimationName name, int maxAnimationNumber, float duration) {
    if (name != CurrentAnimationName) {
        // Listeners run before CurrentAnimationName is assigned, so they can still read the
        // previous animation from it. Repeating the same name calls none of them.
        for (auto& listener : OnAnimationChanged) listener(name, maxAnimationNumber);
    }
    CurrentAnimationName = name;
    std::string state = ToString(name);
    if (maxAnimationNumber > 0) state += std::to_string(engine::Random::Range(1, maxAnimationNumber));
    ChangeAnimation(state, duration);
}

void ActorAnimationChanger::ChangeAnimation(std::string_view stateName, float duration) {
    // Stored even without a live animator: ActorSkinChanger::SetSkin reads it to resume the state
    // on the next skin's animator.
    lastState = std::string(stateName);
    auto* live = animator.Get();
    if (live && !live->CrossFade(stateName, duration)) engine::Log::Warning("don't has {}", stateName);
}
