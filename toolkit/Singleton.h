// Singleton<T>: the base of plain objects (not scene components) that exist once for a host's run.
// T derives from Singleton<T> and has a parameterless constructor that Singleton<T> can reach.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/HostState.h"

namespace TovariUtilities {

template <typename T>
class Singleton {
public:
    // Made on first use; the end of the host frees it, and the next use makes a fresh one. A reference
    // kept across the end of a host dangles: ask again.
    static T& Instance() {
        if (T* made = current.load(std::memory_order_acquire)) return *made;
        std::lock_guard lock(mutex);
        if (!owned) {
            owned.reset(new T());
            current.store(owned.get(), std::memory_order_release);
            static const engine::ResetWithHost resetWithHost{[] {
                std::unique_ptr<T> gone;
                {
                    std::lock_guard relock(mutex);
                    current.store(nullptr, std::memory_order_release);
                    gone = std::move(owned);
                }
                // Freed outside the lock: its destructor may reach for another singleton.
            }};
        }
        return *owned;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::mutex mutex;
    static inline std::atomic<T*> current{nullptr};
    static inline std::unique_ptr<T> owned;
};

}  // namespace TovariUtilities
