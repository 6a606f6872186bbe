// MemoryPool<T> and MemoryPool<T, TParam>: a stack of idle objects reused instead of allocated anew.
// The pool owns every object it ever made, so one that is never handed back is not leaked; it grows
// without bound and never shrinks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace TovariUtilities {

template <typename T, typename... TParam>
class MemoryPool {
public:
    using SpawnAction = std::function<void(T&, TParam...)>;
    using DespawnAction = std::function<void(T&)>;

    explicit MemoryPool(SpawnAction onSpawn = {}, DespawnAction onDespawn = {})
        : _OnSpawn(std::move(onSpawn)), _OnDespawn(std::move(onDespawn)) {}
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // An idle object, else a new one; then the spawn action with it (and the parameter).
    T& Spawn(TParam... param) {
        T* object = nullptr;
        if (m_pool.empty()) {
            made.push_back(std::make_unique<T>());
            object = made.back().get();
        } else {
            object = m_pool.back();
            m_pool.pop_back();
        }
        if (_OnSpawn) _OnSpawn(*object, param...);
        return *object;
    }

    void Despawn(T& object) {
        if (_OnDespawn) _OnDespawn(object);
        m_pool.push_back(&object);
    }

    int IdleCount() const { return static_cast<int>(m_pool.size()); }
    int MadeCount() const { return static_cast<int>(made.size()); }

private:
    std::vector<std::unique_ptr<T>> made;
    std::vector<T*> m_pool;  // idle objects, used as a stack
    SpawnAction _OnSpawn;
    DespawnAction _OnDespawn;
};

}  // namespace TovariUtilities
