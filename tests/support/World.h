// A headless engine host stepped frame by frame, for tests.
#pragma once

#include <memory>

#include "engine/core/Host.h"
#include "engine/core/Time.h"

namespace engine::testing {

class World {
public:
    World() : engineHost(std::make_unique<Host>()) {}

    Host& host() { return *engineHost; }
    // Runs whole frames of exactly 1/60 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engineHost->StepFrame(1.0f / 60.0f);
    }
    // Steps until the condition holds, at most maxFrames; returns whether it did.
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    std::int64_t Frame() const { return Time::frameCount(); }

private:
    std::unique_ptr<Host> engineHost;
};

}  // namespace engine::testing
