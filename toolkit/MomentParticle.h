// MomentParticle: a burst emitter. Play() bursts this emitter and every active one below it, each with
// its own count; Play(count) bursts only this, the effect's root emitter.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace TovariUtilities {

class MomentParticle : public engine::Behaviour {
public:
    // Scene data: particles per burst of this emitter.
    int burstCount = 30;
    // Scene data; when empty, the particle system on this object, found at first use.
    engine::Ref<engine::ParticleSystem> m_particleSystem;

    int BurstCount() const { return burstCount; }
    // nullptr only when the object has no particle system.
    engine::ParticleSystem* ParticleSystem();
    // This emitter first, then the active ones below it; gathered at first use.
    const std::vector<engine::Ref<MomentParticle>>& Particles();

    void Play();
    void Play(int count);

private:
    std::vector<engine::Ref<MomentParticle>> particles;
    bool gathered = false;
};

}  // namespace TovariUtilities
