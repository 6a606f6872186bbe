// Object: the base of everything that lives in a scene (scene objects and their components).
// Its lifetime is observed through an anchor that handles share, so a destroyed object reads as absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
// Shared between an object and every handle to it; cleared when the object is freed.
struct Anchor {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique per process, increasing in creation order.
    std::uint64_t GetInstanceID() const { return instanceId; }
    // True between Destroy() and the end of the frame, when the object is freed.
    bool IsDestroying() const { return destroying; }
    // A component; otherwise a scene object.
    bool IsComponent() const { return componentFlag; }

    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return anchor; }

protected:
    bool componentFlag = false;  // set by Component, so the engine tells the two kinds apart without a cast

private:
    friend class Host;
    std::shared_ptr<detail::Anchor> anchor;
    std::uint64_t instanceId;
    bool destroying = false;
};

}  // namespace engine
