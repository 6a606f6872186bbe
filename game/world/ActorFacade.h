// ActorFacade: the entry point of an actor (the hero, a follower): its animation part and skin changer
// sit on the same object; its colour changer is the one of the skin it wears.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/SkinColorChanger.h"

class ActorSkinChanger;

class ActorFacade : public engine::Behaviour {
public:
    ActorAnimationChanger* AnimationChanger() {
        if (!animationChanger) animationChanger = GetComponent<ActorAnimationChanger>();
        return animationChanger.Get();
    }
    // The worn skin's changer, else one on the actor's own object.
    SkinColorChanger* ColorChanger() {
        if (!colorChanger) colorChanger = GetComponent<SkinColorChanger>();
        return colorChanger.Get();
    }
    void SetColorChanger(SkinColorChanger* value) { colorChanger = value; }
    ActorSkinChanger* SkinChanger();

private:
    engine::Ref<ActorAnimationChanger> animationChanger;
    engine::Ref<SkinColorChanger> colorChanger;
    engine::Ref<ActorSkinChanger> skinChanger;
};
