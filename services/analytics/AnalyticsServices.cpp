/*
 * Starts the Firebase, Facebook and attribution SDKs and routes purchases, ad revenue and user
 * properties to them. Work that needs Firebase goes through DoAfterFirebaseInited, which runs it
 * at once when the SDK is ready and otherwise parks it on the main loop. The readiness flags and
 * the timed queue live in a shared state object that callbacks and routines hold on to themselves,
 * so they do not depend on this object's lifetime. Attribution sends are dropped until InitAdjust
 * has run, while the milestones keep their own waiting list in AdjustEventManager.
 */
#include "services/analytics/AnalyticsServices.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ComponentExtensions.h"
#include "framework/MainThreadActionContainer.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "services/analytics/AdRevenue.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

namespace firebase = platform::firebase;

namespace {

// The hooks from the layers above; they outlive any one instance (tests make several). The start-up steps
// set them for a run: the next host starts without them, as a new process would.
std::function<void(bool)>& FacebookConsentSetter() {
    static std::function<void(bool)> setter;
    static const engine::ResetWithHost resetWithHost{[] { setter = nullptr; }};
    return setter;
}

std::function<std::optional<std::string>()>& AdRevenueFirebaseSource() {
    static std::function<std::optional<std::string>()> source;
    static const engine::ResetWithHost resetWithHost{[] { source = nullptr; }};
    return source;
}

std::function<std::chrono::system_clock::time_point()>& UtcClock() {
    static std::function<std::chrono::system_clock::time_point()> clock;
    // A clock set for a run is that host's: the next host reads the system clock again.
    static const engine::ResetWithHost resetWithHost{[] { clock = nullptr; }};
    return clock;
}

}  // namespace

void from_json(const nlohmann::json& json, AnalyticsServices& services) {
    engine::ReadField(json, "userId", services.userId);
    engine::ReadField(json, "adjustAppToken", services.adjustAppToken);
}

void AnalyticsServices::InitFirebaseAnalytics(bool active) {
    // A call without consent sets neither flag, so a later call with consent can still start the
    // SDK; once started or starting, further calls change nothing, the collection switches
    // included.
    if (firebase->inited || firebase->initing) return;
    const bool development = engine::Application::isDevelopmentBuild();
    // In a development build analytics stay off and crash reports stay on whatever the consent; in
    // a release build both follow it. This comes before the consent check below, so a refusal also
    // reaches the SDK.
    firebase::FirebaseAnalytics::SetAnalyticsCollectionEnabled(development ? false : active);
    firebase::Crashlytics::SetCrashlyticsCollectionEnabled(development ? true : active);
    if (!active) return;
    // Set before the request goes out, so a second call made while the check is running returns
    // early, and so a callback that ran at once would not have its cleared flag overwritten.
    firebase->initing = true;
    firebase::FirebaseApp::CheckAndFixDependenciesAsync([state = firebase](firebase::DependencyStatus) {
        // Whatever the outcome: later calls meet the SDK in whatever state it is. Ready is set before
        // the start is cleared, so no one sees neither and starts it again.
        state->inited = true;
        state->initing = false;
    });
}

void AnalyticsServices::InitFacebookAnalytics(bool active) {
    namespace facebook = platform::facebook;
    if (!IsValidFacebookSettings()) return;
    // Consent is passed on before the SDK starts, and also on later calls when the SDK is already
    // running, so a changed answer still reaches the setter.
    if (const auto& setter = FacebookConsentSetter()) setter(active);
    if (facebook::FB::IsInitialized()) return;
    // The app activation is reported from the completion callback because the SDK must have
    // finished initializing first.
    facebook::FB::Init([] { facebook::FB::ActivateApp(); });
}

void AnalyticsServices::SetFacebookConsentSetter(std::function<void(bool)> setter) {
    FacebookConsentSetter() = std::move(setter);
}

bool AnalyticsServices::IsFacebookAnalyticsInited() const { return platform::facebook::FB::IsInitialized(); }

bool AnalyticsServices::IsValidFacebookSettings() const {
    const auto appIds = platform::facebook::FacebookSettings::AppIds();
    if (appIds.size() > 1) {
        engine::Log::Error("FacebookSettings.AppIds must be single.");
        return false;
    }
    // An empty list is treated like a single empty id, so both end in the same error below.
    const std::string appId = appIds.empty() ? std::string() : appIds.front();
    if (appId.empty()) {
        engine::Log::Error("FacebookSettings.AppId must NOT be empty.");
        return false;
    }
    if (appId == "0") {
        engine::Log::Error("FacebookSettings.AppId must NOT be 0.");
        return false;
    }
    // The demo id is accepted only while the running application is itself a demo bundle.
    if (appId == DemoFacebookAppId && !IsDemoBundleId()) {
        engine::Log::Error("FacebookSettings.AppId must not to be Demo's ID in Release Build.");
        return false;
    }
    return true;
}

bool AnalyticsServices::IsValid() const {
    // Development builds and demo bundles pass without looking at the token; otherwise it must be
    // filled in and differ from the demo's.
    if (engine::Application::isDevelopmentBuild() || IsDemoBundleId()) return true;
    if (!adjustAppToken.empty() && adjustAppToken != DemoAdjustAppToken) return true;
    engine::Log::Error(
        "AnalyticsServices.AdjustAppToken must not to be empty or same as Demo's in a Release Build.");
    return false;
}

void AnalyticsServices::InitAdjust(bool) {
    // A second activation must not start the SDK again nor listen to the application twice.
    if (isAdjustInited) return;
    auto& milestones = AdjustEventManager::Instance();
    // The order matters: the sent log is loaded first, then the SDK is started, and only then are
    // the milestones that were waiting for it released.
    milestones.Init();
    milestones.InitAdjustWithToken(adjustAppToken);
    // Set only after the start has returned: if it throws, the flag stays false and a later
    // activation tries again. From here on purchases and ad revenue are let through.
    isAdjustInited = true;
    milestones.OnAdjustStarted();
}

bool AnalyticsServices::UpdateConversionValue(ConversionValueType type, int value) {
    engine::Log::Info("AnalyticsServices.UpdateConversionValue: {} {}", ToString(type), value);
    return false;
}

void AnalyticsServices::SendPurchaseEvent(const AdjustPurchase& product, const std::string& receipt) {
    // A purchase made before the attribution SDK runs is dropped here, not queued.
    if (!isAdjustInited) return;
    try {
        std::string transactionId;
        // Its errors name the place only, never the receipt's text, which is the store's, not the log's.
        const nlohmann::json record = engine::ParseSettingsText(receipt);
        if (!record.is_object()) throw std::runtime_error("the receipt is not a JSON object");
        // A missing or null TransactionID still sends the purchase, with an empty id.
        // {"TransactionID": "A1"} sends "A1", {} sends an empty text, and {"TransactionID": 7}
        // throws and sends nothing.
        if (const auto id = record.find("TransactionID"); id != record.end() && !id->is_null()) {
            if (!id->is_string()) throw std::runtime_error("the receipt's TransactionID is not text");
            transactionId = id->get<std::string>();
        }
        AdjustEventManager::Instance().SendPurchaseEvent(product, transactionId);
    } catch (const std::exception& error) {
        // Parse errors and standard exceptions from the send itself end here as warnings, so a bad
        // receipt does not interrupt the purchase flow.
        engine::Log::Warning("Fail to log payment:{0} @ Adjust", product.storeId);
        engine::Log::Warning("{}", error.what());
    }
}

void AnalyticsServices::SendAdRevenueEvent(const AdRevenue& revenue) {
    // A mediation's amount is outside input: one that is no number would reach every service as revenue.
    if (!std::isfinite(revenue.Revenue)) {
        engine::Log::Warning("AnalyticsServices: ad revenue of {} is not a number; not reported",
                             revenue.AdUnitId);
        return;
    }
    // Zero and negative amounts are left out silently. NaN would pass this test, since every
    // comparison with it is false, which is why the finite check has to come first.
    if (revenue.Revenue <= 0) return;
    if (isAdjustInited) AdjustEventManager::Instance().SendAdRevenueEvent(revenue);
    // Goes back through the manager to reach each adapter, whether or not the attribution service
    // has started.
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PaidAdRevenue, revenue.Revenue,
                                           revenue.CurrencyCode, std::string(ToString(revenue.AdType)),
                                           revenue.AdNetwork);

    const auto& source = AdRevenueFirebaseSource();
    // Three outcomes: no source or no value means no Firebase copy is wanted and is not an error,
    // an empty text is reported as a mistake, and a name becomes the event's ad_platform.
    const std::optional<std::string> mediation = source ? source() : std::nullopt;
    if (!mediation) return;
    if (mediation->empty()) {
        engine::Log::Error("AnalyticsServeces: Invalid ad mediation for Firebase.");
        return;
    }
    // A mediation that reported no ad format would make the event throw after the revenue has gone out
    // elsewhere: only the Firebase copy is dropped.
    std::string format;
    try {
        format = revenue.AdFormat();
    } catch (const std::exception& error) {
        engine::Log::Error("AnalyticsServices: ad revenue of {} without an ad format, no ad_impression: {}",
                           revenue.AdUnitId, error.what());
        return;
    }
    firebase::FirebaseAnalytics::LogEvent("ad_impression", {
                                                               {"ad_platform", *mediation},
                                                               {"ad_source", revenue.AdNetwork},
                                                               {"ad_unit_name", revenue.AdUnitId},
                                                               {"ad_format", format},
                                                               {"value", revenue.Revenue},
                                                               {"currency", revenue.CurrencyCode},
                                                               {"precision", revenue.RevenuePrecision},
                                                           });
}

void AnalyticsServices::SetAdRevenueFirebaseSource(std::function<std::optional<std::string>()> source) {
    AdRevenueFirebaseSource() = std::move(source);
}

void AnalyticsServices::SetUserId(std::string value) {
    // Stored first, then passed on from the member, because the parameter is empty once moved. An
    // empty id is stored too, but the Firebase setter refuses it with an error.
    userId = std::move(value);
    SetFirebaseAnalyticsUserId(userId);
    SetEngineAnalyticsUserId(userId);
}

void AnalyticsServices::SetFirebaseAnalyticsUserId(const std::string& id) {
    if (id.empty()) {
        engine::Log::Error("AnalyticsServices.SetFirebaseAnalyticsUserId: User ID is null.");
        return;
    }
    // The id is captured by value because the task may run many frames later, when the caller's
    // string is gone.
    DoAfterFirebaseInited([id] {
        firebase::FirebaseAnalytics::SetUserId(id);
        firebase::Crashlytics::SetUserId(id);
    });
}

void AnalyticsServices::SetEngineAnalyticsUserId(const std::string&) {}

void AnalyticsServices::SetFirebaseUserProperty(std::string name, std::string value) {
    DoAfterFirebaseInited([name = std::move(name), value = std::move(value)] {
        firebase::FirebaseAnalytics::SetUserProperty(name, value);
    });
}

void AnalyticsServices::SetFirebaseUserPropertyAdNetwork(std::string network) {
    // The copy must be taken before the move below, which leaves the parameter without its text.
    // The two setters that follow keep the same order.
    adNetwork = network;
    SetFirebaseUserProperty(std::string(AdNetworkPropertyName), std::move(network));
}

void AnalyticsServices::SetFirebaseUserPropertyFirstInstallVersion(std::string value) {
    firstInstallVersion = value;
    SetFirebaseUserProperty("first_install_version", std::move(value));
}

void AnalyticsServices::SetFirebaseUserPropertyFirstInstallTime(std::string value) {
    firstInstallTime = value;
    SetFirebaseUserProperty("first_install_time", std::move(value));
}

void AnalyticsServices::SetFirebaseFirstOpenProperty() {
    using namespace std::chrono;
    const auto& clock = UtcClock();
    const auto now = clock ? clock() : system_clock::now();
    const auto sinceStart =
        duration_cast<system_clock::duration>(duration<double>(engine::Time::realtimeSinceStartup()));
    // The start of the run is the current time less the time it has been running: at 10:00:30 UTC
    // with 45 seconds elapsed it is 09:59:45, so the hour sent is 09, not 10.
    const auto firstOpen = floor<seconds>(now - sinceStart);
    SetFirebaseUserProperty("custom_first_open_time", date::format("%Y%m%d%H", firstOpen));
}

void AnalyticsServices::SetUtcClockForTests(std::function<std::chrono::system_clock::time_point()> clock) {
    // Setting an empty function goes back to the system clock.
    UtcClock() = std::move(clock);
}

bool AnalyticsServices::IsDemoBundleId() { return IsDemoBundleId(engine::Application::identifier()); }
bool AnalyticsServices::IsChinaBundleId() { return IsChinaBundleId(engine::Application::identifier()); }

bool AnalyticsServices::IsDemoBundleId(std::string_view id) {
    // The id must equal the demo's or continue it with a dot: the demo id plus ".test" matches,
    // the demo id plus "test" does not. The size test comes first so that the character after the
    // prefix exists when it is read.
    return id == DemoBundleId || (id.size() > DemoBundleId.size() && id.starts_with(DemoBundleId) &&
                                  id[DemoBundleId.size()] == '.');
}

// Only the ending counts: "game.china" matches, "game.china.test" does not.
bool AnalyticsServices::IsChinaBundleId(std::string_view id) { return id.ends_with(".china"); }

void AnalyticsServices::DoAfterFirebaseInited(std::function<void()> task) {
    if (!task) return;
    // A copy of the shared pointer, which the waiting condition below also captures, keeps the
    // flags alive even if this object goes first.
    auto state = firebase;
    if (state->inited) {
        task();
        return;
    }
    auto* host = MainThreadActionContainer::Instance();
    if (!host) {
        engine::Log::Warning(
            "AnalyticsServices.DoAfterFirebaseInited: no main loop to wait on; the task is dropped");
        return;
    }
    // This wait has no time limit: if Firebase never becomes ready, the task does not run. Callers
    // that need an answer either way use the overload with a timeout.
    ComponentExtensions::DoAfterFlagActivated(
        *host, [state] { return state->inited.load(); }, std::move(task));
}

// The task is told whether Firebase is ready: true when it is, false when the wait ran out or
// could not begin. In the ready case it runs before this call returns, so callers must not count
// on a delay.
void AnalyticsServices::DoAfterFirebaseInited(std::function<void(bool)> task, float timeoutSeconds) {
    if (!task) return;
    auto state = firebase;
    if (state->inited) {
        task(true);
        return;
    }
    auto* host = MainThreadActionContainer::Instance();
    if (!host) {
        engine::Log::Warning(
            "AnalyticsServices.DoAfterFirebaseInited: no main loop to wait on; the task times out now");
        task(false);
        return;
    }
    const float until = engine::Time::time() + timeoutSeconds;
    // Written as a negated comparison so that a NaN timeout also ends here; with a plain "greater
    // than" it would wait with a deadline that never passes. A negative timeout ends here as well,
    // while zero still waits for at least one poll.
    if (!(engine::Time::time() <= until)) {
        task(false);
        return;
    }
    // Every event sent before the SDK is up waits here, dozens at a time: one routine polls for them all
    // rather than a routine each. Tasks left by a poll that was stopped (its host gone) went with it.
    if (!state->timedPoll.IsRunning()) {
        state->timed.clear();
        // The task and its deadline must be in place before the routine starts, because its loop
        // ends as soon as the list is empty.
        state->timed.push_back({std::move(task), until});
        state->earliestUntil = until;
        state->timedPoll = host->StartRoutine(PollTimedTasks(state));
        return;
    }
    state->timed.push_back({std::move(task), until});
    // The running poll skips its scan until the earliest deadline passes, so a shorter wait that
    // joins must pull that mark forward or it would time out late.
    state->earliestUntil = std::min(state->earliestUntil, until);
}

// The state is taken by value so that the coroutine frame owns a share of it across each
// suspension; a reference could dangle after the first frame.
engine::Routine AnalyticsServices::PollTimedTasks(std::shared_ptr<FirebaseState> state) {
    std::vector<FirebaseState::TimedTask> due;
    while (!state->timed.empty()) {
        co_await engine::NextFrame();
        // Readiness and time are read once per frame, so all tasks handled in this pass are judged
        // by the same values even if the SDK becomes ready midway.
        const bool ready = state->inited;
        const float now = engine::Time::time();
        // A deadline equal to the current time has not passed yet, which matches the test made
        // when the task was queued.
        if (!ready && !(now > state->earliestUntil)) continue;  // nothing ends this frame
        // Taken out before any runs: a task may queue another, which waits for the next frame.
        due.clear();
        auto& waiting = state->timed;
        // Compacts the list in place, keeping the order of those that stay. With deadlines 5, 9
        // and 6 at time 7 and no SDK, the first and third become due, the second moves to the
        // front and the next earliest deadline is 9.
        auto kept = waiting.begin();
        float earliest = std::numeric_limits<float>::infinity();
        for (auto& entry : waiting) {
            if (ready || now > entry.until) {
                due.push_back(std::move(entry));
            } else {
                earliest = std::min(earliest, entry.until);
                // Skips moving an entry onto itself, which could leave its function in an
                // unspecified state.
                if (&*kept != &entry) *kept = std::move(entry);
                ++kept;
            }
        }
        waiting.erase(kept, waiting.end());
        // Stored before the tasks run: one that queues another lowers this value, and a later
        // write would undo that. With nobody left waiting it is infinity, so the first newcomer's
        // deadline replaces it.
        state->earliestUntil = earliest;
        // One failing task must not take the others, due now or still waiting, down with this routine.
        for (auto& entry : due) {
            try {
                // When Firebase is ready the task gets true even if its own deadline has passed in
                // the same frame.
                entry.task(ready);
            } catch (const std::exception& error) {
                engine::Log::Error("AnalyticsServices.DoAfterFirebaseInited: a waiting task failed: {}",
                                   error.what());
            }
        }
    }
}

}  // namespace VirovIvevez
