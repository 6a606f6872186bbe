// AnalyticsServices: the connection to the outside analytics services. For now it starts the Firebase-style
// SDK and the Facebook-style SDK when analytics is activated, and tells waiting work when the Firebase-style
// SDK is ready: its dependency check completes on a worker thread, and the waits poll the flag once a frame
// as routines of the main loop (on MainThreadActionContainer); the waits with a time limit share one
// routine, which polls the flag once a frame for all of them.
//
// The settings asset is Settings/AnalyticsServices (the class defaults when missing). Main thread only,
// except the dependency check's completion, which touches only the two atomic flags.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "framework/SettingsObject.h"
#include "services/user/ConversionValueType.h"

namespace VirovIvevez {

class AdRevenue;

class AnalyticsServices : public SettingsObject<AnalyticsServices> {
public:
    static constexpr std::string_view typeName = "AnalyticsServices";
    static constexpr bool confidentialSettings = true;  // the attribution app token

    void Init() override { SetIsInitialized(true); }

    // Starts the SDK once; without consent (false) it only switches collection off, and a later call with
    // true starts it. In a development build collection stays off, and the SDK still becomes ready.
    void InitFirebaseAnalytics(bool active);
    // Starts the SDK once and reports an app activation when it is up.
    void InitFacebookAnalytics(bool active);
    // The social SDK's consent setter sits in a higher layer, which registers it at start-up.
    static void SetFacebookConsentSetter(std::function<void(bool)> setter);
    // Sets up the milestone manager and starts the attribution SDK with adjustAppToken, once per run; the
    // milestones that waited for it go out then. The argument is not read: the player's measurement consent
    // is reported by the milestone manager.
    void InitAdjust(bool active);

    // One paid ad impression. Nothing for an amount of 0 or less; otherwise the attribution SDK gets it when
    // it runs, and the paid-revenue event goes out through the analytics manager. The Firebase copy comes
    // with its service.
    void SendAdRevenueEvent(const AdRevenue& revenue);
    // The attribution conversion value is not passed on from here: the call is logged and reports that
    // nothing was updated (false).
    bool UpdateConversionValue(ConversionValueType type, int value);

    // The application is the demo build that the ad and analytics SDKs treat as a test app: its identifier
    // is the demo identifier, or begins with it and a ".".
    static constexpr std::string_view DemoBundleId = "io.github.springline.demo";
    static bool IsDemoBundleId();

    // Runs the task now when the SDK is ready, else once it is, however long that takes.
    void DoAfterFirebaseInited(std::function<void()> task);
    // Runs the task with true now when the SDK is ready; else with true once it is, or with false in the
    // first frame more than timeoutSeconds of game time later.
    void DoAfterFirebaseInited(std::function<void(bool)> task, float timeoutSeconds);

    // The first install's user properties. Kept here until the Firebase-style user properties are sent.
    void SetFirebaseUserPropertyFirstInstallVersion(std::string value) {
        firstInstallVersion = std::move(value);
    }
    void SetFirebaseUserPropertyFirstInstallTime(std::string value) { firstInstallTime = std::move(value); }
    const std::string& FirstInstallVersionProperty() const { return firstInstallVersion; }
    const std::string& FirstInstallTimeProperty() const { return firstInstallTime; }
    // The network the attribution service credits the install to. Kept here until the Firebase-style user
    // properties are sent.
    void SetFirebaseUserPropertyAdNetwork(std::string network) { adNetwork = std::move(network); }
    const std::string& AdNetworkProperty() const { return adNetwork; }

    bool IsFirebaseAnalyticsInited() const { return firebase->inited; }
    bool IsAdjustInited() const { return isAdjustInited; }
    bool IsInited() const { return IsAdjustInited() && IsFirebaseAnalyticsInited(); }

    std::string adjustAppToken;  // from the settings asset; never logged

private:
    // Shared with the dependency check's worker thread and the waiting routines, which may outlive a test's
    // instance.
    struct FirebaseState {
        std::atomic<bool> initing{false};
        std::atomic<bool> inited{false};
        // Main thread only: the tasks waiting with a time limit, oldest first, and their poll.
        struct TimedTask {
            std::function<void(bool)> task;
            float until = 0;  // game time
        };
        std::vector<TimedTask> timed;
        float earliestUntil = 0;  // the soonest limit among them
        engine::RoutineHandle timedPoll;
    };
    static engine::Routine PollTimedTasks(std::shared_ptr<FirebaseState> state);
    std::shared_ptr<FirebaseState> firebase = std::make_shared<FirebaseState>();
    bool isAdjustInited = false;
    std::string firstInstallVersion;
    std::string firstInstallTime;
    std::string adNetwork;
};

void from_json(const nlohmann::json& json, AnalyticsServices& services);

}  // namespace VirovIvevez
