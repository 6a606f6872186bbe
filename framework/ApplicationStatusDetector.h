// ApplicationStatusDetector: turns the engine's application callbacks into the framework's status
// events: suspend, resume (with the time spent away), quit, and a turn of the device to another
// orientation. Survives scene loads; modules add their listeners when they initialise.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "framework/Event.h"
#include "framework/SceneSingleton.h"
#include "framework/TimeSpan.h"

namespace VirovIvevez {

using ResumeEvent = Event<TimeSpan>;
using ChangeOrientaionEvent = Event<engine::DeviceOrientation>;

class ApplicationStatusDetector : public SceneSingleton<ApplicationStatusDetector> {
public:
    static constexpr std::string_view typeName = "ApplicationStatusDetector";
    using WallClock = std::chrono::system_clock;

    Event<> OnSuspend;
    ResumeEvent OnResume;
    Event<> OnQuit;
    ChangeOrientaionEvent OnChangeOrientation;

    // False only when the platform reports the internet as not reachable.
    static bool HasNetworkConnection();
    // True when the application lets the screen rotate to more than one orientation.
    static bool IsOrientationRotatable();

    // Tests only: the wall clock that suspension times are read from until the host ends (empty: the
    // system clock).
    static void SetClockForTests(std::function<WallClock::time_point()> clock);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void AwakeValidly() override;

private:
    engine::Routine DetectOrientationChangeRoutine();
    static WallClock::time_point Now();

    WallClock::time_point suspendedDateTime{};
    bool isSuspended = false;
};

}  // namespace VirovIvevez
