/*
 * Steps a host's tweens once a frame and lets callbacks add or kill tweens while the list is being
 * walked. Killing only sets the dead flag; Animate erases dead entries after its loop. While that
 * loop runs, new tweens wait in a second list, which is merged in afterwards.
 */
#include "engine/animation/detail/TweenSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/animation/detail/TweenState.h"

namespace engine {

TweenSystem& TweenSystem::Of(Host& host) {
    if (auto* existing = host.GetSystem<TweenSystem>()) return *existing;
    auto& added = host.AddSystem(std::make_unique<TweenSystem>());
    // Animate reads the clock through host, and this is where it gets set.
    added.host = &host;
    return added;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenState> tween) {
    (animating ? added : tweens).push_back(std::move(tween));
}

void TweenSystem::Animate() {
    assert(host && "make the tween system with TweenSystem::Of(host)");
    const auto& clock = host->clock();
    animating = true;
    // By index and through shared_ptr copies: callbacks may kill tweens or make new ones.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        auto tween = tweens[i];
        if (tween->dead) continue;
        if (tween->TargetGone()) {
            tween->dead = true;
            continue;
        }
        if (tween->paused) continue;
        tween->Advance(tween->unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    animating = false;
    std::erase_if(tweens, [](const auto& tween) { return tween->dead; });
    // The moves leave empty pointers behind, so added must be cleared before anything walks it
    // again.
    for (auto& tween : added) tweens.push_back(std::move(tween));
    added.clear();
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // A copy: completing a tween runs callbacks that may add or kill others.
    auto all = tweens;
    all.insert(all.end(), added.begin(), added.end());
    for (auto& tween : all) {
        // The dead check also skips tweens that a callback run by an earlier Finish in this loop
        // has killed, so they are not counted.
        if (tween->dead || !tween->hasTarget || tween->target.Get() != &target) continue;
        ++killed;
        if (complete) {
            tween->Finish();
        } else {
            tween->dead = true;
        }
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    auto alive = [](const auto& tween) { return !tween->dead; };
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), alive) +
                            std::count_if(added.begin(), added.end(), alive));
}

}  // namespace engine
