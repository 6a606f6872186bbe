/*
 * Plays sprite animations by handing each request to one EffectPoolDictionary, passing the manager
 * itself along with each call. The overloads with a parent place the instance in local
 * coordinates, the others in world coordinates, all with the identity rotation. A life limit is
 * added as a second step, after the instance has been obtained.
 */
#include "toolkit/SpriteAnimationManager.h"

#include <string>

#include "engine/core/Scenes.h"
#include "toolkit/MyAssetStore.h"

namespace TovariUtilities {

using engine::Quaternion;

void SpriteAnimationManager::RegisterTemplates() {
    // The path is the one SingletonComponent builds from singletonName, so Instance can create the
    // manager when no tagged object holds one; registration therefore has to come before that
    // first lookup.
    engine::Templates::Register(
        std::string(singletonTemplateFolder) + "/" + std::string(singletonName),
        [](engine::SceneObject& root) { root.AddComponent<SpriteAnimationManager>(); });
}

SpriteAnimationManager::SpriteAnimationManager() : spriteAnimationDictionary(AssetFolder::SpriteAnimations) {}

PoolableComponent* SpriteAnimationManager::Play(std::string_view name, engine::Vector3 localPosition,
                                                engine::Transform& parent) {
    return spriteAnimationDictionary.PlayLocal(name, localPosition, Quaternion::identity(), parent, *this);
}

PoolableComponent* SpriteAnimationManager::Play(std::string_view name, engine::Vector3 position) {
    return spriteAnimationDictionary.PlayWorld(name, position, Quaternion::identity(), *this);
}

PoolableComponent* SpriteAnimationManager::Play(std::string_view name, engine::Vector3 position,
                                                float limitLife) {
    auto* instance = spriteAnimationDictionary.PlayWorld(name, position, Quaternion::identity(), *this);
    EffectPoolDictionary::LimitLife(instance, limitLife, *this);
    return instance;
}

PoolableComponent* SpriteAnimationManager::Play(std::string_view name, engine::Vector3 position,
                                                float limitLife, engine::Transform& parent) {
    auto* instance =
        spriteAnimationDictionary.PlayLocal(name, position, Quaternion::identity(), parent, *this);
    EffectPoolDictionary::LimitLife(instance, limitLife, *this);
    return instance;
}

}  // namespace TovariUtilities
