// A headless engine host stepped frame by frame, for tests.
#pragma once

#include <memory>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class World {
public:
    World() : engineHost(std::make_unique<Host>()) {}

    Host& host() { return *engineHost; }
    // A new run on the same device, as a new process: this host ends (its end returns the run's state to
    // the defaults and closes the stores), setUp configures the next run, and a new host starts.
    template <typename SetUp>
    void Restart(SetUp&& setUp) {
        engineHost.reset();
        setUp();
        engineHost = std::make_unique<Host>();
    }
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

    // One finger through the engine's input, as a player's: down and up at a point of the screen (pixels
    // from the bottom left), a frame each, then settleFrames more for what the tap sets off.
    void Tap(Vector2 pixels, int settleFrames = 0) {
        auto& input = InputSystem::Of(host());
        input.Press(pixels);
        Step();
        input.Release(pixels);
        Step(1 + settleFrames);
    }
    // Down at one point, moved to another, up there: a frame each.
    void Stroke(Vector2 from, Vector2 to) {
        auto& input = InputSystem::Of(host());
        input.Press(from);
        Step();
        input.Move(to);
        Step();
        input.Release(to);
        Step();
    }

private:
    std::unique_ptr<Host> engineHost;
};

// The middle of a UI object's rectangle on the screen, where a finger lands on it.
inline Vector2 ScreenCentre(const SceneObject& object) { return RectOf(object).worldRect().center(); }

}  // namespace engine::testing
