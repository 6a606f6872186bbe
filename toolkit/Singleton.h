// Singleton<T>: the base of plain objects (not scene components) that exist once for the whole run.
// T derives from Singleton<T> and has a parameterless constructor that Singleton<T> can reach.
#pragma once

namespace TovariUtilities {

template <typename T>
class Singleton {
public:
    // Made on first use, never replaced.
    static T& Instance() {
        static T instance;
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace TovariUtilities
