// AnalyticsServices: the connection to the outside analytics services. For now it starts the Firebase-style
// SDK and the Facebook-style SDK when analytics is activated, and tells waiting work when the Firebase-style
// SDK is ready: its dependency check completes on a worker thread, and the waits poll the flag once a frame
// as routines of the main loop (on MainThreadActionContainer).
//
// The settings asset is Settings/AnalyticsServices (the class defaults when missing). Main thread only,
// except the dependency check's completion, which touches only the two atomic flags.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/SettingsObject.h"

namespace VirovIvevez {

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
    // The attribution service's start comes with its milestone manager; until then this does nothing.
    void InitAdjust(bool active);

    // Runs the task now when the SDK is ready, else once it is, however long that takes.
    void DoAfterFirebaseInited(std::function<void()> task);
    // Runs the task with true now when the SDK is ready; else with true once it is, or with false in the
    // first frame more than timeoutSeconds of game time later.
    void DoAfterFirebaseInited(std::function<void(bool)> task, float timeoutSeconds);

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
    };
    std::shared_ptr<FirebaseState> firebase = std::make_shared<FirebaseState>();
    bool isAdjustInited = false;
};

void from_json(const nlohmann::json& json, AnalyticsServices& services);

}  // namespace VirovIvevez
