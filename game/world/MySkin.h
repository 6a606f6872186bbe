// MySkin: the root of a skin's visual, copied under an actor by its skin changer: the animator that
// poses it and the colour changer of its sprites.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/SkinColorChanger.h"

namespace engine {
class Animator;
}

class MySkin : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Animator> animator;
    engine::Ref<SkinColorChanger> skinColorChanger;

    engine::Animator* Animator() const { return animator.Get(); }
    SkinColorChanger* GetSkinColorChanger() const { return skinColorChanger.Get(); }
};
