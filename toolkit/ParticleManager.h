// ParticleManager: visual effects by asset name from the resources folder "Particles/".
//
// One-shot effects (PlayOneShot) share one burst emitter per name: each call moves that emitter, bursts
// it, and after the root system's duration (scaled time) puts it back under the manager, keeping its
// world pose. Given a parent, the emitter follows that parent meanwhile. An emitter destroyed with a
// parent is made again at the next call. Pooled effects (Play) hand out copies from a pool per name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/EffectPoolDictionary.h"
#include "toolkit/MomentParticle.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class ParticleManager : public SingletonComponent<ParticleManager> {
public:
    static constexpr std::string_view singletonName = "ParticleManager";
    // The stock template "Singletons/ParticleManager", and the game's effects "Particles/<Name>" from
    // their definitions (ParticleTemplates::RegisterAll).
    static void RegisterTemplates();

    ParticleManager();

    void PlayOneShot(std::string_view name, engine::Vector3 position);
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Quaternion rotation);
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Transform& parent);
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                     engine::Transform& parent);
    // The root emitter's particles of this burst take the colour; child emitters keep theirs, and the
    // effect's own start colour is back for the next call.
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Color color);
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                     engine::Color color);
    void PlayOneShot(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                     engine::Color color, engine::Transform& parent);
    // Only the root emitter bursts, burstCount particles; rotation and parent stay as they are.
    void PlayOneShot(std::string_view name, engine::Vector3 position, int burstCount);

    // Pooled: the instance, or nullptr when the name has no pool template. With limitLife it is
    // deactivated after that many seconds of scaled time but stays handed out by its pool.
    PoolableComponent* Play(std::string_view name, engine::Vector3 localPosition,
                            engine::Quaternion localRotation, engine::Transform& parent);
    PoolableComponent* Play(std::string_view name, engine::Vector3 localPosition, engine::Transform& parent);
    PoolableComponent* Play(std::string_view name, engine::Vector3 localPosition,
                            engine::Quaternion localRotation, float limitLife, engine::Transform& parent);
    PoolableComponent* Play(std::string_view name, engine::Vector3 localPosition, float limitLife,
                            engine::Transform& parent);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position, engine::Quaternion rotation);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                            float limitLife);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position, float limitLife);

    // The emitter for name, made under the manager on first use (and again if it was destroyed);
    // nullptr when the name has no template or its template has no MomentParticle on the root.
    MomentParticle* GetMomentParticle(std::string_view name);
    ObjectPool<>* GetParticlePooler(std::string_view name) {
        return particleDictionary.GetPooler(name, *this);
    }

protected:
    void Awake() override;

private:
    void Core(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
              engine::Transform& parent);
    void ColorCore(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                   engine::Color color, engine::Transform& parent);
    void SendHomeAfterBurst(MomentParticle& emitter);

    EffectPoolDictionary particleDictionary;
    std::map<std::string, engine::Ref<MomentParticle>, std::less<>> momentParticleDictionary;
};

}  // namespace TovariUtilities
