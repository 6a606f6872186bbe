#include "framework/ApplicationStatusDetector.h"

#include <utility>

#include "engine/core/HostState.h"

namespace VirovIvevez {
namespace {

std::function<ApplicationStatusDetector::WallClock::time_point()>& ClockForTests() {
    static std::function<ApplicationStatusDetector::WallClock::time_point()> clock;
    // A clock set for a run is that host's: the next host reads the system clock again.
    static const engine::ResetWithHost resetWithHost{[] { clock = nullptr; }};
    return clock;
}

// Lying flat or unknown says nothing about which way the screen is turned.
bool IsIgnored(engine::DeviceOrientation orientation) {
    return orientation == engine::DeviceOrientation::Unknown ||
           orientation == engine::DeviceOrientation::FaceUp ||
           orientation == engine::DeviceOrientation::FaceDown;
}

}  // namespace

bool ApplicationStatusDetector::HasNetworkConnection() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool ApplicationStatusDetector::IsOrientationRotatable() {
    const int allowed =
        int(engine::Screen::autorotateToPortrait()) + int(engine::Screen::autorotateToPortraitUpsideDown()) +
        int(engine::Screen::autorotateToLandscapeLeft()) + int(engine::Screen::autorotateToLandscapeRight());
    return allowed > 1;
}

void ApplicationStatusDetector::SetClockForTests(std::function<WallClock::time_point()> clock) {
    ClockForTests() = std::move(clock);
}

ApplicationStatusDetector::WallClock::time_point ApplicationStatusDetector::Now() {
    const auto& clock = ClockForTests();
    return clock ? clock() : WallClock::now();
}

void ApplicationStatusDetector::AwakeValidly() {
    KeepAcrossSceneLoads();
    if (IsOrientationRotatable()) StartRoutine(DetectOrientationChangeRoutine());
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
    if (paused) {
        if (isSuspended) return;  // a second pause keeps the first suspension time
        isSuspended = true;
        suspendedDateTime = Now();
        OnSuspend.Invoke();
        return;
    }
    if (!isSuspended) return;  // the resume that follows start-up
    isSuspended = false;
    OnResume.Invoke(std::chrono::duration_cast<TimeSpan>(Now() - suspendedDateTime));
}

void ApplicationStatusDetector::OnApplicationQuit() { OnQuit.Invoke(); }

engine::Routine ApplicationStatusDetector::DetectOrientationChangeRoutine() {
    auto remembered = engine::Screen::deviceOrientation();
    for (;;) {
        co_await engine::Seconds(0.1f);
        const auto current = engine::Screen::deviceOrientation();
        if (IsIgnored(current)) continue;
        // Started lying flat: the first proper orientation is where we begin, not a change.
        if (IsIgnored(remembered)) {
            remembered = current;
            continue;
        }
        if (current != remembered) {
            OnChangeOrientation.Invoke(current);
            remembered = current;
        }
    }
}

}  // namespace VirovIvevez
