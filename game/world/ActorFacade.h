// ActorFacade: the entry point of an actor; its animation part sits on the same object.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/world/ActorAnimationChanger.h"

class ActorFacade : public engine::Behaviour {
public:
    ActorAnimationChanger* AnimationChanger() {
        if (!animationChanger) animationChanger = GetComponent<ActorAnimationChanger>();
        return animationChanger;
    }

private:
    ActorAnimationChanger* animationChanger = nullptr;
};
