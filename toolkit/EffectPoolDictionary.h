// EffectPoolDictionary: the pooled effects of one manager, by asset name. A pool template from the
// manager's resource folder is copied under the manager on the first request of its name and kept;
// a name with no template is asked for again at the next request. Shared by ParticleManager and
// SpriteAnimationManager.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/ObjectPool.h"

namespace TovariUtilities {

class EffectPoolDictionary {
public:
    explicit EffectPoolDictionary(std::string_view folder) : folder(folder) {}

    // The pool for name, made under owner on first use; nullptr when the name has no pool template.
    ObjectPool<>* GetPooler(std::string_view name, engine::Behaviour& owner);

    // Under parent at the local pose (the world pose kept through the re-parenting, then replaced).
    PoolableComponent* PlayLocal(std::string_view name, engine::Vector3 localPosition,
                                 engine::Quaternion localRotation, engine::Transform& parent,
                                 engine::Behaviour& owner);
    // Under its pool at the world pose.
    PoolableComponent* PlayWorld(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                                 engine::Behaviour& owner);
    // Deactivates the instance after limitLife seconds of scaled time (a timer on owner); it stays
    // handed out: returning it to its pool is the caller's business.
    static void LimitLife(PoolableComponent* instance, float limitLife, engine::Behaviour& owner);

    const std::map<std::string, engine::Ref<ObjectPool<>>, std::less<>>& Pools() const { return pools; }

private:
    std::string folder;
    std::map<std::string, engine::Ref<ObjectPool<>>, std::less<>> pools;
};

}  // namespace TovariUtilities
