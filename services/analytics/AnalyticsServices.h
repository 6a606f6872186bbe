// AnalyticsServices: the connection to the outside analytics services. It starts the Firebase-style SDK
// (with its crash reports), the Facebook-style SDK and the attribution SDK when analytics is activated,
// sets the user id and user properties, routes purchase and ad-revenue reports, and holds the release
// guards that keep the framework's demo accounts out of a shipped game. It tells waiting work when the
// Firebase-style SDK is ready: its dependency check completes on a worker thread, and the waits poll the flag
// once a frame as routines of the main loop (on MainThreadActionContainer); the waits with a time limit share
// one routine, which polls the flag once a frame for all of them.
//
// The settings asset is Settings/AnalyticsServices (the class defaults when missing). Main thread only,
// except the dependency check's completion, which touches only the two atomic flags.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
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
struct AdjustPurchase;

class AnalyticsServices : public SettingsObject<AnalyticsServices> {
public:
    static constexpr std::string_view typeName = "AnalyticsServices";
    static constexpr bool confidentialSettings = true;  // the attribution app token

    void Init() override { SetIsInitialized(true); }

    // Starts the SDK once; without consent (false) it only switches collection off, and a later call with
    // true starts it. In a development build analytics collection stays off and crash collection on, and
    // the SDK still becomes ready.
    void InitFirebaseAnalytics(bool active);
    // Checks the SDK's settings (IsValidFacebookSettings; analytics goes on without it when they are
    // wrong), passes the consent on to the consent setter, then starts the SDK once and reports an app
    // activation when it is up.
    void InitFacebookAnalytics(bool active);
    // Sets up the milestone manager and starts the attribution SDK with adjustAppToken, once per run; the
    // milestones that waited for it go out then. The argument is not read: the player's measurement consent
    // is reported by the milestone manager.
    void InitAdjust(bool active);

    // The consent module sits above this layer: it hands over the Facebook SDK's consent setter, which
    // InitFacebookAnalytics calls with the analytics consent. Unset, the consent is not passed on.
    static void SetFacebookConsentSetter(std::function<void(bool)> setter);

    // One purchase, with the store's receipt (JSON holding the "TransactionID"). Nothing before the
    // attribution SDK runs; a receipt that cannot be read drops the report with two warnings, and the
    // purchase itself is not affected.
    void SendPurchaseEvent(const AdjustPurchase& product, const std::string& receipt);
    // One paid ad impression. Nothing for an amount of 0 or less (or no number, with a warning); otherwise
    // the attribution SDK gets it when it runs, the paid-revenue event goes out through the analytics
    // manager, and, when the ad manager sends revenue to Firebase, the SDK's "ad_impression" event at once.
    void SendAdRevenueEvent(const AdRevenue& revenue);
    // The ad manager sits above this layer: it answers the mediation name for Firebase when ad revenue
    // is to go there (empty text when its mediation has none), and nothing when it is not. Unset: never.
    static void SetAdRevenueFirebaseSource(std::function<std::optional<std::string>()> source);
    // The attribution conversion value is not passed on from here: the call is logged and reports that
    // nothing was updated (false).
    bool UpdateConversionValue(ConversionValueType type, int value);

    // The analytics user id. Setting it stores the text and passes it to the SDKs.
    const std::string& UserId() const { return userId; }
    void SetUserId(std::string value);
    // Empty text is refused with an error; otherwise, once the SDK is ready, the analytics user id and
    // then the crash reports' user id.
    void SetFirebaseAnalyticsUserId(const std::string& id);
    // The engine's analytics service takes no user id: no effect.
    void SetEngineAnalyticsUserId(const std::string& id);

    // Once the SDK is ready, the user property name = value.
    void SetFirebaseUserProperty(std::string name, std::string value);
    static constexpr std::string_view AdNetworkPropertyName = "ad_network";
    // The network the attribution service credits the install to, on every attribution change.
    void SetFirebaseUserPropertyAdNetwork(std::string network);
    // The first install's version and time (Unix seconds), passed again at every start-up.
    void SetFirebaseUserPropertyFirstInstallVersion(std::string value);
    void SetFirebaseUserPropertyFirstInstallTime(std::string value);
    // The last values passed, whether or not the SDK has them yet.
    const std::string& FirstInstallVersionProperty() const { return firstInstallVersion; }
    const std::string& FirstInstallTimeProperty() const { return firstInstallTime; }
    const std::string& AdNetworkProperty() const { return adNetwork; }
    // "custom_first_open_time": the UTC hour this run began, "yyyyMMddHH". The run's start is now minus the
    // real time since start-up, so slow motion or a paused game does not move it.
    void SetFirebaseFirstOpenProperty();
    // Tests only: the UTC clock the first-open time is read from until the host ends (empty: the system
    // clock).
    static void SetUtcClockForTests(std::function<std::chrono::system_clock::time_point()> clock);

    // The application is the demo build that the ad and analytics SDKs treat as a test app: its identifier
    // is the demo identifier, or begins with it and a ".".
    static constexpr std::string_view DemoBundleId = "io.github.springline.demo";
    // The framework's demo accounts, which a shipped game must not use.
    static constexpr std::string_view DemoFacebookAppId = "1029384756473829";
    static constexpr std::string_view DemoAdjustAppToken = "d3m0sprl1n9e";
    static bool IsDemoBundleId();
    // The build for the Chinese stores: its identifier ends with ".china".
    static bool IsChinaBundleId();
    // The same for any application identifier.
    static bool IsDemoBundleId(std::string_view identifier);
    static bool IsChinaBundleId(std::string_view identifier);

    // Release guard: the attribution app token is set and is not the demo's, unless this is a development
    // build or the demo application. An error otherwise.
    bool IsValid() const;
    // The Facebook SDK's settings hold exactly one app id, neither empty nor "0", and not the demo's unless
    // this is the demo application. The first problem found is logged as an error.
    bool IsValidFacebookSettings() const;
    // Settings-editor commands: the demo attribution token, or none.
    void SetDemoSettings() { adjustAppToken = DemoAdjustAppToken; }
    void ClearSettings() { adjustAppToken.clear(); }

    // Runs the task now when the SDK is ready, else once it is, however long that takes.
    void DoAfterFirebaseInited(std::function<void()> task);
    // Runs the task with true now when the SDK is ready; else with true once it is, or with false in the
    // first frame more than timeoutSeconds of game time later.
    void DoAfterFirebaseInited(std::function<void(bool)> task, float timeoutSeconds);

    bool IsFirebaseAnalyticsInited() const { return firebase->inited; }
    bool IsAdjustInited() const { return isAdjustInited; }
    bool IsInited() const { return IsAdjustInited() && IsFirebaseAnalyticsInited(); }
    bool IsFacebookAnalyticsInited() const;

    std::string userId;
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
