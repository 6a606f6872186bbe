/*
 * Plays particle effects by name along two separate paths. A one-shot call finds the single
 * emitter kept for its name, poses it, bursts it and starts a timer that brings it back under the
 * manager. Because that emitter is shared, a second call moves it even while the first burst is
 * still running. A pooled call goes straight to the pool dictionary and hands the instance to the
 * caller. A one-shot name without a usable template plays nothing.
 */
#include "toolkit/ParticleManager.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/ParticleDefinition.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ParticleManager::RegisterTemplates() {
    ParticleTemplates::RegisterAll();
    engine::Templates::Register(std::string(singletonTemplateFolder) + "/" + std::string(singletonName),
                                [](engine::SceneObject& root) { root.AddComponent<ParticleManager>(); });
}

ParticleManager::ParticleManager() : particleDictionary(AssetFolder::Particles) {}

void ParticleManager::Awake() {
    // The base class runs first, so that the check below sees a destruction it may have started.
    SingletonComponent::Awake();
    // The game's effects are data: make sure their templates exist before the first request.
    if (!IsDestroying()) ParticleTemplates::RegisterAll();
}

// Returns the cached emitter while it is alive, otherwise clones the template and caches the
// clone. A failure is not cached, so a name that had no template is looked up again at the next
// call.
MomentParticle* ParticleManager::GetMomentParticle(std::string_view name) {
    if (auto found = momentParticleDictionary.find(name); found != momentParticleDictionary.end()) {
        auto* emitter = found->second.Get();
        // Both tests are needed: the handle can be empty, or it can still reach an object that is
        // already being destroyed.
        if (emitter && !emitter->IsDestroying()) return emitter;
        // Destroyed along with a parent it was following: a dead entry counts as missing.
        momentParticleDictionary.erase(found);
    }
    const auto* original =
        MyAssetStore::Instance().GetAsset<const engine::Template*>(name, AssetFolder::Particles);
    if (!original) return nullptr;
    auto& copy = engine::Instantiate(*original, &transform());
    auto* emitter = copy.GetComponent<MomentParticle>();
    if (!emitter) {
        engine::Log::Error("ParticleManager: the template {}{} has no MomentParticle on its root",
                           AssetFolder::Particles, name);
        // The clone is already under the manager at this point; left there, each failed call would
        // add one more useless object.
        engine::Destroy(copy);
        return nullptr;
    }
    // emplace does not overwrite an existing key, so this relies on the dead entry having been
    // erased above.
    momentParticleDictionary.emplace(std::string(name), emitter);
    return emitter;
}

// Bursts at 0 s and 0.3 s with a duration of 0.5 s set timers for 0.5 s and 0.8 s, so the emitter
// leaves the second call's parent after only 0.2 s.
void ParticleManager::SendHomeAfterBurst(MomentParticle& emitter) {
    auto* system = emitter.ParticleSystem();
    const float duration = system ? system->main.duration : 0.0f;
    // The callback holds handles instead of pointers, because the emitter or the manager may be
    // gone when the timer fires.
    engine::Ref<MomentParticle> handle(emitter);
    engine::Ref<ParticleManager> self(this);
    // Every call's timer sends the emitter home, also when a later call has given it another parent.
    ZubUtilities::Delay(
        duration,
        [handle, self] {
            auto* live = handle.Get();
            auto* manager = self.Get();
            if (live && manager && !live->IsDestroying())
                live->transform().SetParent(&manager->transform(), true);
        },
        *this);
}

// The pose is written in world space and the change of parent keeps it, so position and rotation
// are world values even when a parent is given.
void ParticleManager::Core(std::string_view name, Vector3 position, Quaternion rotation, Transform& parent) {
    auto* emitter = GetMomentParticle(name);
    if (!emitter) return;
    emitter->transform().SetPositionAndRotation(position, rotation);
    emitter->transform().SetParent(&parent, true);
    emitter->Play();
    SendHomeAfterBurst(*emitter);
}

// Takes the same steps as Core, but swaps the root system's start colour around the burst. The
// emitter is shared, so a colour left in place would tint later calls for the same name.
void ParticleManager::ColorCore(std::string_view name, Vector3 position, Quaternion rotation,
                                engine::Color color, Transform& parent) {
    auto* emitter = GetMomentParticle(name);
    if (!emitter) return;
    emitter->transform().SetPositionAndRotation(position, rotation);
    emitter->transform().SetParent(&parent, true);
    auto* system = emitter->ParticleSystem();
    if (!system) {
        emitter->Play();
    } else {
        // Particles take their start colour when emitted, so the effect's own is back at once.
        const engine::Color kept = system->main.startColor;
        system->main.startColor = color;
        emitter->Play();
        system->main.startColor = kept;
    }
    SendHomeAfterBurst(*emitter);
}

// Without a parent argument the manager's own transform is passed, which also takes the emitter
// away from a parent it was still following from an earlier call.
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position) {
    Core(name, position, Quaternion::identity(), transform());
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, Quaternion rotation) {
    Core(name, position, rotation, transform());
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, Transform& parent) {
    Core(name, position, Quaternion::identity(), parent);
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, Quaternion rotation,
                                  Transform& parent) {
    Core(name, position, rotation, parent);
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, engine::Color color) {
    ColorCore(name, position, Quaternion::identity(), color, transform());
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, Quaternion rotation,
                                  engine::Color color) {
    ColorCore(name, position, rotation, color, transform());
}
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, Quaternion rotation,
                                  engine::Color color, Transform& parent) {
    ColorCore(name, position, rotation, color, parent);
}

// Skips Core because the parent must not change: an emitter still following an earlier call's
// parent goes on following it from the new position.
void ParticleManager::PlayOneShot(std::string_view name, Vector3 position, int burstCount) {
    auto* emitter = GetMomentParticle(name);
    if (!emitter) return;
    emitter->transform().SetPosition(position);
    emitter->Play(burstCount);
    SendHomeAfterBurst(*emitter);
}

// The pose is local to the parent here, unlike PlayOneShot, which reads it as a world pose even
// when a parent is given.
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 localPosition,
                                         Quaternion localRotation, Transform& parent) {
    return particleDictionary.PlayLocal(name, localPosition, localRotation, parent, *this);
}
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 localPosition, Transform& parent) {
    return particleDictionary.PlayLocal(name, localPosition, Quaternion::identity(), parent, *this);
}
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 localPosition,
                                         Quaternion localRotation, float limitLife, Transform& parent) {
    auto* instance = particleDictionary.PlayLocal(name, localPosition, localRotation, parent, *this);
    EffectPoolDictionary::LimitLife(instance, limitLife, *this);
    return instance;
}
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 localPosition, float limitLife,
                                         Transform& parent) {
    return Play(name, localPosition, Quaternion::identity(), limitLife, parent);
}
// With no parent to be relative to, the pose is taken in world space.
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 position, Quaternion rotation) {
    return particleDictionary.PlayWorld(name, position, rotation, *this);
}
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 position) {
    return particleDictionary.PlayWorld(name, position, Quaternion::identity(), *this);
}
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 position, Quaternion rotation,
                                         float limitLife) {
    auto* instance = particleDictionary.PlayWorld(name, position, rotation, *this);
    EffectPoolDictionary::LimitLife(instance, limitLife, *this);
    return instance;
}
// A float as third argument limits the life of a pooled instance, while an int in the same place
// of PlayOneShot sets the burst count.
PoolableComponent* ParticleManager::Play(std::string_view name, Vector3 position, float limitLife) {
    return Play(name, position, Quaternion::identity(), limitLife);
}

}  // namespace TovariUtilities
