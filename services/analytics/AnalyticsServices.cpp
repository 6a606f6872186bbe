#include "services/analytics/AnalyticsServices.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ComponentExtensions.h"
#include "framework/MainThreadActionContainer.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "services/analytics/AdRevenue.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez {

namespace {
std::function<void(bool)>& FacebookConsentSetterHook() {
    static std::function<void(bool)> setter;
    return setter;
}
}  // namespace

void AnalyticsServices::SetFacebookConsentSetter(std::function<void(bool)> setter) {
    FacebookConsentSetterHook() = std::move(setter);
}

void from_json(const nlohmann::json& json, AnalyticsServices& services) {
    engine::ReadField(json, "adjustAppToken", services.adjustAppToken);
}

void AnalyticsServices::InitFirebaseAnalytics(bool active) {
    if (firebase->inited || firebase->initing) return;
    const bool collect = engine::Application::isDevelopmentBuild() ? false : active;
    platform::firebase::FirebaseAnalytics::SetAnalyticsCollectionEnabled(collect);
    if (!active) return;
    firebase->initing = true;
    platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync(
        [state = firebase](platform::firebase::DependencyStatus) {
            // Whatever the outcome: later calls meet the SDK in whatever state it is. Ready is set before
            // the start is cleared, so no one sees neither and starts it again.
            state->inited = true;
            state->initing = false;
        });
}

void AnalyticsServices::InitFacebookAnalytics(bool) {
    namespace facebook = platform::facebook;
    if (facebook::FB::IsInitialized()) return;
    facebook::FB::Init([] { facebook::FB::ActivateApp(); });
}

void AnalyticsServices::InitAdjust(bool) {
    // A second activation must not start the SDK again nor listen to the application twice.
    if (isAdjustInited) return;
    auto& milestones = AdjustEventManager::Instance();
    milestones.Init();
    milestones.InitAdjustWithToken(adjustAppToken);
    isAdjustInited = true;
    milestones.OnAdjustStarted();
}

bool AnalyticsServices::UpdateConversionValue(ConversionValueType type, int value) {
    engine::Log::Info("AnalyticsServices.UpdateConversionValue: {} {}", ToString(type), value);
    return false;
}

void AnalyticsServices::SendAdRevenueEvent(const AdRevenue& revenue) {
    if (revenue.Revenue <= 0) return;
    if (isAdjustInited) AdjustEventManager::Instance().SendAdRevenueEvent(revenue);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PaidAdRevenue, revenue.Revenue,
                                           revenue.CurrencyCode, std::string(ToString(revenue.AdType)),
                                           revenue.AdNetwork);
}

bool AnalyticsServices::IsDemoBundleId() {
    const std::string& id = engine::Application::identifier();
    return id == DemoBundleId || (id.size() > DemoBundleId.size() && id.starts_with(DemoBundleId) &&
                                  id[DemoBundleId.size()] == '.');
}

void AnalyticsServices::DoAfterFirebaseInited(std::function<void()> task) {
    if (!task) return;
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
    ComponentExtensions::DoAfterFlagActivated(
        *host, [state] { return state->inited.load(); }, std::move(task));
}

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
    if (!(engine::Time::time() <= until)) {
        task(false);
        return;
    }
    // Every event sent before the SDK is up waits here, dozens at a time: one routine polls for them all
    // rather than a routine each. Tasks left by a poll that was stopped (its host gone) went with it.
    if (!state->timedPoll.IsRunning()) {
        state->timed.clear();
        state->timed.push_back({std::move(task), until});
        state->earliestUntil = until;
        state->timedPoll = host->StartRoutine(PollTimedTasks(state));
        return;
    }
    state->timed.push_back({std::move(task), until});
    state->earliestUntil = std::min(state->earliestUntil, until);
}

engine::Routine AnalyticsServices::PollTimedTasks(std::shared_ptr<FirebaseState> state) {
    std::vector<FirebaseState::TimedTask> due;
    while (!state->timed.empty()) {
        co_await engine::NextFrame();
        const bool ready = state->inited;
        const float now = engine::Time::time();
        if (!ready && !(now > state->earliestUntil)) continue;  // nothing ends this frame
        // Taken out before any runs: a task may queue another, which waits for the next frame.
        due.clear();
        auto& waiting = state->timed;
        auto kept = waiting.begin();
        float earliest = std::numeric_limits<float>::infinity();
        for (auto& entry : waiting) {
            if (ready || now > entry.until) {
                due.push_back(std::move(entry));
            } else {
                earliest = std::min(earliest, entry.until);
                if (&*kept != &entry) *kept = std::move(entry);
                ++kept;
            }
        }
        waiting.erase(kept, waiting.end());
        state->earliestUntil = earliest;
        // One failing task must not take the others, due now or still waiting, down with this routine.
        for (auto& entry : due) {
            try {
                entry.task(ready);
            } catch (const std::exception& error) {
                engine::Log::Error("AnalyticsServices.DoAfterFirebaseInited: a waiting task failed: {}",
                                   error.what());
            }
        }
    }
}

}  // namespace VirovIvevez
