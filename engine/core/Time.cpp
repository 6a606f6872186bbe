/*
 * Answers time queries from the current host's clock, or from a default idle clock when there is
 * no host. The setters write to the current host's clock, after turning away values out of range.
 */
#include "engine/core/Time.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const Clock* CurrentClock() {
    static const Clock idle;
    auto* host = Host::CurrentOrNull();
    return host ? &host->clock() : &idle;
}
}  // namespace

// Code called from both frame and fixed steps can use this unchanged: inFixedStep picks the delta.
float Time::deltaTime() {
    auto* c = CurrentClock();
    return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}
float Time::unscaledDeltaTime() { return CurrentClock()->unscaledDeltaTime; }
float Time::time() {
    auto* c = CurrentClock();
    return c->inFixedStep ? c->fixedTime : c->time;
}
float Time::unscaledTime() { return CurrentClock()->unscaledTime; }
float Time::fixedDeltaTime() { return CurrentClock()->fixedDeltaTime; }
float Time::fixedTime() { return CurrentClock()->fixedTime; }
float Time::timeScale() { return CurrentClock()->timeScale; }
std::int64_t Time::frameCount() { return CurrentClock()->frameCount; }
double Time::realtimeSinceStartup() { return CurrentClock()->realtimeSinceStartup; }

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every ordered comparison, is refused too.
    if (!(scale >= 0)) {
        Log::Warning("Time scale {} refused: it must be 0 or more", scale);
        return;
    }
    Host::Current().clock().timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Warning("Fixed step {} refused: it must be more than 0", seconds);
        return;
    }
    Host::Current().clock().fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, negative and NaN values are ignored here, with no log line.
    if (seconds > 0) Host::Current().clock().maximumDeltaTime = seconds;
}

}  // namespace engine
