// JumpEff: a bounce particle that plays only during the combo fever, each time its object is enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

class JumpEff : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;  // scene data

protected:
    void OnEnable() override;
};
