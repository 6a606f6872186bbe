// Ref<T>: a weak handle to a scene object, a component, or an interface one of them implements.
// It reads as empty ("absent") once its target has been destroyed; it never keeps the target alive.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From a live object (or an interface of one). The object must derive from engine::Object.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* target) {
        if (target) {
            pointer = target;
            anchor = AnchorOf(target);
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U& target) : Ref(&target) {}

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : pointer(other.pointer), anchor(other.anchor) {}

    // The target, or nullptr when it is absent.
    T* Get() const { return anchor && anchor->alive ? pointer : nullptr; }
    T* operator->() const {
        T* target = Get();
        // A crash here means a destroyed object was used: test the handle with Get() first.
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        pointer = nullptr;
        anchor.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Get() == b.Get();
    }
    template <typename U>
    friend bool operator==(const Ref& a, const U* b) {
        return a.Get() == b;
    }

private:
    template <typename>
    friend class Ref;

    template <typename U>
    static std::shared_ptr<detail::Anchor> AnchorOf(U* target) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return target->GetAnchor();
        } else {
            // An interface: the concrete object behind it must be an engine::Object.
            auto* object = dynamic_cast<const Object*>(target);
            return object ? object->GetAnchor() : nullptr;
        }
    }

    T* pointer = nullptr;
    std::shared_ptr<detail::Anchor> anchor;
};

}  // namespace engine
