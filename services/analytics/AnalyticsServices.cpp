#include "services/analytics/AnalyticsServices.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ComponentExtensions.h"
#include "framework/MainThreadActionContainer.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace VirovIvevez {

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

void AnalyticsServices::InitAdjust(bool) {}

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
    ComponentExtensions::DoAfterFlagActivated(
        *host, [state] { return state->inited.load(); }, std::move(task), timeoutSeconds);
}

}  // namespace VirovIvevez
