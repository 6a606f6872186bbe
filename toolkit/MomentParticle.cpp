/*
 * Fires particle bursts through a list of emitters that is gathered once and then reused, each
 * emitter looking up its own particle system when first asked for it.
 */
#include "toolkit/MomentParticle.h"

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::ParticleSystem* MomentParticle::ParticleSystem() {
    if (!m_particleSystem) m_particleSystem = GetComponent<engine::ParticleSystem>();
    return m_particleSystem.Get();
}

// Once a search has found something the list is kept, so an emitter added or activated below this
// one later does not join it.
const std::vector<engine::Ref<MomentParticle>>& MomentParticle::Particles() {
    if (!gathered) {
        for (auto* emitter : GetComponentsInChildren<MomentParticle>()) particles.emplace_back(emitter);
        gathered = !particles.empty();  // an inactive object finds none: look again next time
    }
    return particles;
}

void MomentParticle::Play() {
    for (const auto& entry : Particles()) {
        auto* emitter = entry.Get();
        if (!emitter) continue;
        if (auto* system = emitter->ParticleSystem()) system->Emit(emitter->burstCount);
    }
}

void MomentParticle::Play(int count) {
    const auto& emitters = Particles();
    if (emitters.empty()) return;
    if (auto* root = emitters.front().Get()) {
        if (auto* system = root->ParticleSystem()) system->Emit(count);
    }
}

}  // namespace TovariUtilities
