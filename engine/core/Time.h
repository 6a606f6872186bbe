// Time: the clock of the running host, in seconds. Frame times are float on purpose: timing that
// adds up frame deltas (1/60 sixty times is 0.9999997) behaves as games expect.
// Inside FixedUpdate and physics callbacks, deltaTime is the fixed step and time the physics time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static std::int64_t frameCount();
    static double realtimeSinceStartup();

    // 0 pauses scaled time (and fixed steps); negative values are refused.
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
