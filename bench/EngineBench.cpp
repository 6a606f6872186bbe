// Frame cost of the engine core: an empty scene, and 1,000 behaviours updating.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override {
        // Scaled by the frame time, so the turn is 90 degrees a second at any frame length: 1/60 s
        // adds 1.5 degrees.
        angle += 90.0f * engine::Time::deltaTime();
        transform().SetLocalEulerAngles({0, 0, angle});
    }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Host host;
    for (auto _ : state) host.StepFrame();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    engine::Host host;
    for (int i = 0; i < 1000; ++i) engine::CreateObject("Spinner").AddComponent<Spinner>();
    // One untimed frame first, so that whatever the 1,000 new objects do only on their first frame
    // stays out of the measurement.
    host.StepFrame();
    for (auto _ : state) host.StepFrame();
}
BENCHMARK(BM_FrameWith1000Behaviours);

}  // namespace
