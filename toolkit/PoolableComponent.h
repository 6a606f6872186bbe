// PoolableComponent: the base of every component a pool hands out; the pool calls Init at every hand-out.
#pragma once

#include "engine/core/Behaviour.h"

namespace TovariUtilities {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void Init() = 0;
};

class PoolableComponent : public engine::Behaviour, public IPoolObject {
public:
    void Init() override {}
};

}  // namespace TovariUtilities
