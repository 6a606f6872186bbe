// ActorAnimationChanger: picks the animator state of an actor by animation name and variant count.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

enum class ActorAnimationName {
    Idle = 0,
    JumpUp = 1,
    JumpDown = 2,
    CrashRight = 3,
    CrashLeft = 4,
    JumpTrick = 5,
    Goal = 6
};

const char* ToString(ActorAnimationName name);

class ActorAnimationChanger : public engine::Behaviour {
public:
    ActorAnimationName CurrentAnimationName = ActorAnimationName::Idle;
    std::vector<std::function<void(ActorAnimationName, int)>> OnAnimationChanged;

    // The state is the name followed by a variant 1 … maxAnimationNumber − 1 when maxAnimationNumber > 0.
    void ChangeAnimation(ActorAnimationName name, int maxAnimationNumber, float duration);
    void ChangeAnimation(std::string_view stateName, float duration);
    void SetAnimator(engine::Animator* value);
    const std::string& LastState() const { return lastState; }

private:
    engine::Ref<engine::Animator> animator;
    std::string lastState;
};
