// TweenSystem: the engine system that advances every tween of a host once a frame (in Animate) and
// drops the ones that completed, were killed or lost their target.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Host.h"

namespace engine {

namespace detail {
struct TweenState;
}

class TweenSystem : public EngineSystem {
public:
    // The host's tween system, added on first use.
    static TweenSystem& Of(Host& host);

    void Animate() override;

    // Tweens made while the system advances (in a callback) start advancing in the next frame.
    void Add(std::shared_ptr<detail::TweenState> tween);
    int KillTweensOf(const Object& target, bool complete);
    int ActiveCount() const;

private:
    Host* host = nullptr;
    std::vector<std::shared_ptr<detail::TweenState>> tweens;
    std::vector<std::shared_ptr<detail::TweenState>> added;
    bool animating = false;
};

}  // namespace engine
