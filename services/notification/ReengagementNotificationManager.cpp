#include "services/notification/ReengagementNotificationManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "engine/core/Ref.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/IOUtility.h"
#include "platform/notification/LocalNotifications.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez {
namespace {

using platform::notification::LocalNotifications;

// A source set for a run is that host's: the next host fetches from the remote configuration again.
ReengagementNotificationManager::RemoteConfigSource& RemoteSource() {
    static ReengagementNotificationManager::RemoteConfigSource source;
    static const engine::ResetWithHost resetWithHost{[] { source = nullptr; }};
    return source;
}

// Whatever the fetch's outcome, what was fetched before is activated and read: the activation's answer
// arrives on the main thread. No remote value is the usual case, with the default JSON made for it: asked
// only when the key is there, so that a normal start says nothing about it.
void FetchFromRemoteConfig(std::function<void(std::optional<ReengagementRemoteConfig>)> received) {
    RemoteConfigManager::Instance().FetchAsyncAndActivateFetched([received = std::move(received)](bool) {
        constexpr auto key = ReengagementNotificationManager::ReengagementRemoteConfigKey;
        const auto keys = platform::remoteconfig::FirebaseRemoteConfig::Keys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            received(std::nullopt);
            return;
        }
        received(RemoteConfigManager::Instance().GetJson<ReengagementRemoteConfig>(key));
    });
}

}  // namespace

ReengagementNotificationManager::~ReengagementNotificationManager() {
    *alive = false;
    RemoveStatusListeners();
    if (initializedListener) LocalNotifications::RemoveInitializedListener(initializedListener);
}

void ReengagementNotificationManager::SetRemoteConfigSource(RemoteConfigSource source) {
    RemoteSource() = std::move(source);
}

void ReengagementNotificationManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    if (!LocalNotifications::AreNotificationsAllowed() && !enablesOnInstall) return;
    InitLocalNotifications([this] {
        LoadReengagementNotifications();
        // What the last run scheduled on its way out would otherwise still fire while the player plays.
        HideAndCancelReengagementNotifications();
    });
}

void ReengagementNotificationManager::InitLocalNotifications(std::function<void()> inited) {
    if (LocalNotifications::IsInitialized()) {
        if (inited) inited();
        return;
    }
    if (inited) {
        if (initializedListener) LocalNotifications::RemoveInitializedListener(initializedListener);
        std::weak_ptr<bool> living = alive;
        initializedListener = LocalNotifications::AddInitializedListener([this, living, inited] {
            if (living.expired()) return;
            LocalNotifications::RemoveInitializedListener(initializedListener);
            initializedListener = 0;
            inited();
        });
    }
    platform::notification::InitializeOptions options;
    options.handlesReceivedNotifications = true;
    options.firstId = 0;
    options.incrementalIds = false;
    LocalNotifications::Initialize(options);
}

void ReengagementNotificationManager::LoadReengagementNotifications() {
    reengagementConfig.reset();
    // Both listeners go: a config loaded again adds them again.
    RemoveStatusListeners();

    if (engine::Application::isDevelopmentBuild() && modeInDevelopmentBuild == Mode::DefaultJson) {
        ValidateReengagementRemoteConfig(ParseDefaultJson(), false);
        return;
    }
    std::weak_ptr<bool> living = alive;
    auto received = [this, living](std::optional<ReengagementRemoteConfig> config) {
        if (living.expired()) return;
        if (!config) {
            ShowLogFormat("ReengagementNotificationManager: no remote \"{}\" value; the default JSON is used",
                          ReengagementRemoteConfigKey);
            config = ParseDefaultJson();
        }
        ValidateReengagementRemoteConfig(std::move(config), false);
    };
    if (auto& source = RemoteSource()) {
        source(std::move(received));
    } else {
        FetchFromRemoteConfig(std::move(received));
    }
}

bool ReengagementNotificationManager::ValidateReengagementRemoteConfig(
    std::optional<ReengagementRemoteConfig> config, bool isForCheck) {
    if (!config) {
        ShowLogFormat("NO reengagement notifications.");
        return false;
    }
    const auto valid = config->GetValidNotifications();
    if (valid.empty()) {
        ShowLogFormat("NO valid reengagement notifications. The config may be wrong.");
        return false;
    }
    const std::string text = config->ToString();
    if (!isForCheck) {
        reengagementConfig = std::move(config);
        RemoveStatusListeners();
        if (auto* detector = ApplicationStatusDetector::Instance()) {
            engine::Ref<ApplicationStatusDetector> held = detector;
            const int suspend =
                detector->OnSuspend.AddListener([this] { ScheduleReengagementNotifications(); });
            // The time spent away does not matter: whatever was scheduled goes.
            const int resume = detector->OnResume.AddListener(
                [this](TimeSpan) { HideAndCancelReengagementNotifications(); });
            removeStatusListeners.push_back([held, suspend, resume] {
                if (auto* live = held.Get()) {
                    live->OnSuspend.RemoveListener(suspend);
                    live->OnResume.RemoveListener(resume);
                }
            });
        }
        InitLocalNotifications([] { LocalNotifications::EnablePushNotifications(); });
    }
    ShowLogFormat("{0} valid reengagement notifications. {1}", valid.size(), text);
    return true;
}

void ReengagementNotificationManager::ScheduleReengagementNotifications() {
    if (!reengagementConfig || !reengagementConfig->notifications) return;
    const auto now = LocalDateTime::Now();
    int n = 0;
    bool full = false;
    for (auto& entry : *reengagementConfig->notifications) {
        if (full) break;
        if (!entry || !entry->IsValid()) continue;
        for (int i = 0; i < entry->RepeatCount(); ++i) {
            if (n >= MaxScheduledCount) {
                engine::Log::Warning(
                    "ReengagementNotificationManager: {} notifications are scheduled, the most there may be; "
                    "the rest are left out",
                    MaxScheduledCount);
                full = true;
                break;
            }
            const auto trigger = entry->TriggerOf(i, now);
            if (!trigger) {
                // Validated against the clock at load; a clock moved far ahead since can still get here.
                engine::Log::Warning(
                    "ReengagementNotificationManager: copy {} of {} is out of range; it and "
                    "the later copies are left out",
                    i + 1, entry->ToString());
                break;
            }
            platform::notification::Notification notification;
            notification.id = IdOffset + n + 1;
            notification.title = entry->Title();
            notification.text = entry->Body();
            notification.fireTimeTicks = trigger->Ticks();
            notification.badgeNumber = entry->Badge();
            LocalNotifications::ScheduleNotification(notification);
            n += 1;
        }
    }
    IOUtility::Prefs::SaveEncryptedInt(ReengagementRemoteConfigKey, n);
    ShowLogFormat("Schedule and save {0} notifications in total.", n);
}

void ReengagementNotificationManager::HideAndCancelReengagementNotifications() {
    int count = IOUtility::Prefs::LoadEncryptedInt(ReengagementRemoteConfigKey, -1);
    if (count > MaxScheduledCount) {
        engine::Log::Warning(
            "ReengagementNotificationManager: the stored count {} is more than can be scheduled; "
            "the first {} ids are cancelled",
            count, MaxScheduledCount);
        count = MaxScheduledCount;
    }
    for (int i = 1; i <= count; ++i) {
        LocalNotifications::HideNotification(IdOffset + i);
        LocalNotifications::CancelNotification(IdOffset + i);
    }
    IOUtility::Prefs::DeleteEncryptedKey(ReengagementRemoteConfigKey);
}

bool ReengagementNotificationManager::DecodeDefaultReengagementRemoteConfigJson() {
    return ValidateReengagementRemoteConfig(ParseDefaultJson(), true);
}

void ReengagementNotificationManager::ShowLog(std::string_view message) const {
    ShowLogFormat("{}", message);
}

std::optional<ReengagementRemoteConfig> ReengagementNotificationManager::ParseDefaultJson() const {
    if (defaultReengagementRemoteConfigJson.empty()) return std::nullopt;
    try {
        auto config =
            nlohmann::json::parse(defaultReengagementRemoteConfigJson).get<ReengagementRemoteConfig>();
        config.Json = defaultReengagementRemoteConfigJson;
        config.ConfigKey = std::string(ReengagementRemoteConfigKey);
        return config;
    } catch (const std::exception& error) {
        engine::Log::Warning(
            "ReengagementNotificationManager: defaultReengagementRemoteConfigJson is not JSON: {}",
            error.what());
        return std::nullopt;
    }
}

void ReengagementNotificationManager::RemoveStatusListeners() {
    for (auto& remove : removeStatusListeners) remove();
    removeStatusListeners.clear();
}

void from_json(const nlohmann::json& json, ReengagementNotificationManager& manager) {
    engine::ReadField(json, "enablesOnInstall", manager.enablesOnInstall);
    engine::ReadField(json, "defaultReengagementRemoteConfigJson",
                      manager.defaultReengagementRemoteConfigJson);
    engine::ReadField(json, "showsDebugLog", manager.showsDebugLog);
    int mode = static_cast<int>(manager.modeInDevelopmentBuild);
    engine::ReadField(json, "modeInDevelopmentBuild", mode, engine::Between(0, 1));
    manager.modeInDevelopmentBuild = static_cast<ReengagementNotificationManager::Mode>(mode);
}

}  // namespace VirovIvevez
