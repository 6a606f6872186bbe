/*
 * Plays pooled effects by name. PlayLocal and PlayWorld get the name's pool from GetPooler, take
 * an instance, place it and switch it on; they answer nullptr when there is no pool or no
 * instance. LimitLife can then put a time limit on what they return.
 */
#include "toolkit/EffectPoolDictionary.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

ObjectPool<>* EffectPoolDictionary::GetPooler(std::string_view name, engine::Behaviour& owner) {
    if (auto found = pools.find(name); found != pools.end()) {
        // A pool already marked for destruction may still be reachable through its Ref, so both
        // checks are needed.
        auto* pool = found->second.Get();
        if (pool && !pool->IsDestroying()) return pool;
        // The dead entry has to go: emplace below leaves an existing key untouched and would keep
        // the old Ref.
        pools.erase(found);  // destroyed by someone else: made again below
    }
    const auto* original = MyAssetStore::Instance().GetAsset<const engine::Template*>(name, folder);
    if (!original) return nullptr;
    auto& copy = engine::Instantiate(*original, &owner.transform());
    auto* pool = copy.GetComponent<ObjectPool<>>();
    if (!pool) {
        engine::Log::Error("{}: the template {}{} has no ObjectPool on its root", owner.name(), folder, name);
        engine::Destroy(copy);
        return nullptr;
    }
    pools.emplace(std::string(name), pool);
    return pool;
}

PoolableComponent* EffectPoolDictionary::PlayLocal(std::string_view name, engine::Vector3 localPosition,
                                                   engine::Quaternion localRotation,
                                                   engine::Transform& parent, engine::Behaviour& owner) {
    auto* pool = GetPooler(name, owner);
    if (!pool) return nullptr;
    auto* instance = pool->GetInstance();
    if (!instance) return nullptr;
    auto& place = instance->transform();
    place.SetParent(&parent, true);
    place.SetLocalPosition(localPosition);
    place.SetLocalRotation(localRotation);
    // Activated only after the pose is set, so an instance that was still inactive starts at its
    // new place.
    instance->gameObject().SetActive(true);
    return instance;
}

PoolableComponent* EffectPoolDictionary::PlayWorld(std::string_view name, engine::Vector3 position,
                                                   engine::Quaternion rotation, engine::Behaviour& owner) {
    auto* pool = GetPooler(name, owner);
    if (!pool) return nullptr;
    auto* instance = pool->GetInstance();
    if (!instance) return nullptr;
    auto& place = instance->transform();
    // An instance played earlier by PlayLocal may still sit under that caller's parent; this
    // brings it back under the pool.
    place.SetParent(&pool->transform(), true);
    place.SetPositionAndRotation(position, rotation);
    instance->gameObject().SetActive(true);
    return instance;
}

void EffectPoolDictionary::LimitLife(PoolableComponent* instance, float limitLife, engine::Behaviour& owner) {
    // Null is accepted, so the result of PlayLocal or PlayWorld can be passed on unchecked.
    if (!instance) return;
    // The timer holds a Ref, not the pointer, because the instance may be destroyed before the
    // time is up.
    engine::Ref<PoolableComponent> handle(instance);
    ZubUtilities::Delay(
        limitLife,
        [handle] {
            if (auto* live = handle.Get()) live->gameObject().SetActive(false);
        },
        owner);
}

}  // namespace TovariUtilities
