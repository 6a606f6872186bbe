// ReengagementNotificationManager: schedules local notifications that invite the player back. The list
// comes from the remote value "reengagement" (a JSON record), or from the settings asset's default JSON.
// Whenever the application is suspended every valid notification is scheduled from that moment, repeated
// where it says so; whenever it resumes, and at start-up, the ones scheduled before are hidden and
// cancelled. The count scheduled is kept (enciphered) so that a new run cancels what the last one left.
//
// The settings asset is Settings/ReengagementNotificationManager; the start-up hook initialises the manager
// only when that asset ships. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/SettingsObject.h"
#include "services/notification/ReengagementNotification.h"

namespace VirovIvevez {

class ReengagementNotificationManager : public SettingsObject<ReengagementNotificationManager> {
public:
    static constexpr std::string_view typeName = "ReengagementNotificationManager";

    enum class Mode : int { DefaultJson = 0, RemoteConfig = 1 };

    // The remote key, and the enciphered preference key of the count scheduled.
    static constexpr std::string_view ReengagementRemoteConfigKey = "reengagement";
    static constexpr int IdOffset = 1000000000;
    // The most notifications one suspension schedules, and so the most ids a start cancels: a damaged
    // stored count, or a list of thousands, must not stall the suspend or the start.
    static constexpr int MaxScheduledCount = 10000;

    // Settings (serialised).
    bool enablesOnInstall = false;  // start even before the platform allows notifications
    std::string
        defaultReengagementRemoteConfigJson;  // used without a remote value, and in development builds
    bool showsDebugLog = false;               // development builds only
    Mode modeInDevelopmentBuild = Mode::DefaultJson;

    // Fetches and activates the remote values, then hands over the record read from "reengagement" (empty
    // when there is none or it does not parse), on the main thread. RemoteConfigManager unless replaced.
    using RemoteConfigSource =
        std::function<void(std::function<void(std::optional<ReengagementRemoteConfig>)> received)>;

    ReengagementNotificationManager() = default;
    ~ReengagementNotificationManager() override;
    ReengagementNotificationManager(const ReengagementNotificationManager&) = delete;
    ReengagementNotificationManager& operator=(const ReengagementNotificationManager&) = delete;

    void Init() override;
    // Initialises the notification service, then runs `inited` (at once when it already is).
    void InitLocalNotifications(std::function<void()> inited);
    void LoadReengagementNotifications();
    // Installs the config's valid notifications unless isForCheck; false when there are none.
    bool ValidateReengagementRemoteConfig(std::optional<ReengagementRemoteConfig> config, bool isForCheck);
    void ScheduleReengagementNotifications();
    void HideAndCancelReengagementNotifications();
    // Whether the default JSON holds a valid notification; installs nothing.
    bool DecodeDefaultReengagementRemoteConfigJson();

    // Logs only in development builds with showsDebugLog set.
    void ShowLog(std::string_view message) const;
    template <typename... Args>
    void ShowLogFormat(fmt::format_string<Args...> message, Args&&... arguments) const {
        if (!showsDebugLog || !engine::Application::isDevelopmentBuild()) return;
        engine::Log::Info("{}", fmt::format(message, std::forward<Args>(arguments)...));
    }

    // The installed list: empty until a config with a valid notification is installed.
    const std::optional<ReengagementRemoteConfig>& ReengagementConfig() const { return reengagementConfig; }

    // Tests: replaces RemoteConfigManager as the source of the remote value; empty restores it.
    static void SetRemoteConfigSource(RemoteConfigSource source);

    friend void from_json(const nlohmann::json& json, ReengagementNotificationManager& manager);

private:
    std::optional<ReengagementRemoteConfig> ParseDefaultJson() const;
    void RemoveStatusListeners();

    std::optional<ReengagementRemoteConfig> reengagementConfig;
    std::vector<std::function<void()>> removeStatusListeners;
    int initializedListener = 0;
    // Cleared when the manager goes: a remote answer or service event that comes later finds nobody.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace VirovIvevez
