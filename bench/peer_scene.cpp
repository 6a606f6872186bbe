// The synthetic scene we run side by side with another engine: 60 static boxes, 20 circle triggers and
// one bouncing ball, 30,000 frames of 1/60 s headless, physics at 60 steps per second.
// Prints one JSON line: {"frames":30000,"usec_per_frame":X}.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/RigidBody2D.h"

namespace {

constexpr int kFrames = 30000;

// Sent back up at 12 units/s in every physics step where it touches a box or has fallen below -150.
// Box contacts arrive right after the step; the fall check runs with the fixed update before it.
class Bouncer : public engine::Behaviour {
public:
    engine::RigidBody2D* body = nullptr;

    void FixedUpdate() override {
        if (body->position().y < -150.0f) body->SetVelocity({0, 12});
    }
    void OnCollisionEnter2D(const engine::Collision2D&) override { body->SetVelocity({0, 12}); }
    void OnCollisionStay2D(const engine::Collision2D&) override { body->SetVelocity({0, 12}); }
};

void BuildScene() {
    for (int i = 0; i < 60; ++i) {
        auto& box = engine::CreateObject("Box");
        box.transform().SetPosition({static_cast<float>(i % 5) * 4 - 8, -static_cast<float>(i / 5) * 12, 0});
        box.AddComponent<engine::BoxCollider2D>().SetSize({2, 0.5f});
    }
    for (int i = 0; i < 20; ++i) {
        auto& trigger = engine::CreateObject("Trigger");
        trigger.transform().SetPosition(
            {static_cast<float>(i % 4) * 5 - 7.5f, -static_cast<float>(i / 4) * 25 - 6, 0});
        auto& circle = trigger.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(1);
        circle.SetIsTrigger(true);
    }
    auto& ball = engine::CreateObject("Ball");
    ball.transform().SetPosition({0, 10, 0});
    auto& body = ball.AddComponent<engine::RigidBody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    ball.AddComponent<Bouncer>().body = &body;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetStderrEnabled(false);
    engine::Host host;
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    BuildScene();

    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) host.StepFrame(1.0f / 60.0f);
    const auto end = std::chrono::steady_clock::now();

    const double micros = std::chrono::duration<double, std::micro>(end - begin).count();
    std::printf("{\"frames\":%d,\"usec_per_frame\":%.3f}\n", kFrames, micros / kFrames);
    return 0;
}
