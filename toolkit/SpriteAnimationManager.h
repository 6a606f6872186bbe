// SpriteAnimationManager: pooled sprite-animation objects by asset name from the resources folder
// "SpriteAnimations/". Each name's pool template is copied under the manager on first use and kept.
#pragma once

#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "toolkit/EffectPoolDictionary.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class SpriteAnimationManager : public SingletonComponent<SpriteAnimationManager> {
public:
    static constexpr std::string_view singletonName = "SpriteAnimationManager";
    // The stock template "Singletons/SpriteAnimationManager".
    static void RegisterTemplates();

    SpriteAnimationManager();

    // The instance, or nullptr when the name has no pool template. With limitLife it is deactivated after
    // that many seconds of scaled time but stays handed out by its pool.
    PoolableComponent* Play(std::string_view name, engine::Vector3 localPosition, engine::Transform& parent);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position);
    PoolableComponent* Play(std::string_view name, engine::Vector3 position, float limitLife);
    // Under parent, at position taken as a local position.
    PoolableComponent* Play(std::string_view name, engine::Vector3 position, float limitLife,
                            engine::Transform& parent);

    ObjectPool<>* GetSpriteAnimationPooler(std::string_view name) {
        return spriteAnimationDictionary.GetPooler(name, *this);
    }

private:
    EffectPoolDictionary spriteAnimationDictionary;
};

}  // namespace TovariUtilities
