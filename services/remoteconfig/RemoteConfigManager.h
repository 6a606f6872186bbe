// RemoteConfigManager: the front to the Firebase-style remote configuration. It holds the fetch settings,
// fetches and activates remote values, answers typed reads with the caller's default when a key is absent,
// reads JSON values into records and string values as resource paths, binds members of scene components
// (RemoteConfigBinding.h) and registers their values as the remote defaults, and runs one AB-test fetch per
// start whose outcome its listeners receive on the main thread.
//
// The settings asset is Settings/RemoteConfigManager (the class defaults when missing). Main thread only.
// The SDK completes its tasks on worker threads; every outcome and completion given to a caller here runs
// on the main thread (through MainThreadActionContainer), and so do the bindings' updates, so a caller never
// touches the engine from another thread.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "framework/Event.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/SettingsObject.h"
#include "framework/TimeSpan.h"
#include "services/remoteconfig/RemoteConfigBinding.h"
#include "services/remoteconfig/RemoteConfigJson.h"

namespace VirovIvevez {

class RemoteConfigManager : public SettingsObject<RemoteConfigManager> {
public:
    static constexpr std::string_view typeName = "RemoteConfigManager";

    enum class Error : int { None = 0, Timeout = 1, Canceled = 2, Faulted = 3, SensitiveRegion = 4 };
    enum class FetchStateForABTest : int { Idle = 0, Fetching = 1, Fetched = 2, Error = 3 };

    using FetchedEventHandler = Event<Error>;
    using Fetched = std::function<void(Error)>;
    using Activated = std::function<void(bool)>;

    static const SerializableTimeSpan DefaultCacheExpiration;  // 12 hours
    static const SerializableTimeSpan DefaultTimeout;          // 30 seconds

    // Settings (serialised).
    SerializableTimeSpan cacheExpiration = DefaultCacheExpiration;
    SerializableTimeSpan timeout = DefaultTimeout;  // zero or less: no limit
    bool isABTesting = false;
    bool usesInGoogleSensitiveRegion = false;

    // Listeners of the AB-test fetch; they run on the main thread.
    FetchedEventHandler onFetchedForABTest;

    RemoteConfigManager();
    ~RemoteConfigManager() override;

    // Once: the AB-test state becomes Idle, the quit listener that activates the last fetched values is
    // added, and in development builds the installation-token check is scheduled.
    void Init() override;

    bool IsABTesting() const { return isABTesting; }

    // Fetch only; `fetched` receives exactly one outcome, on the main thread. Without a cache expiration
    // GetCacheExpiration() is used, without a time-out `timeout`.
    void FetchAsync(Fetched fetched);
    void FetchAsync(TimeSpan cacheExpiration, Fetched fetched);
    void FetchAsync(TimeSpan cacheExpiration, TimeSpan timeout, Fetched fetched);

    // Fetch, then, whatever its outcome, ActivateFetched(activated).
    void FetchAsyncAndActivateFetched(Activated activated);
    void FetchAsyncAndActivateFetched(TimeSpan cacheExpiration, Activated activated);
    void FetchAsyncAndActivateFetched(TimeSpan cacheExpiration, TimeSpan timeout, Activated activated);

    // Activates the fetched values; then, on the main thread, every binding re-reads its value and
    // `activated` (when given) receives true.
    void ActivateFetched(Activated activated);

    // The AB-test fetch: at most once per start, and only when isABTesting or forced.
    void FetchAsyncAndActivateForABTest(bool forced);
    void FetchAsyncAndActivateForABTest(TimeSpan cacheExpiration, bool forced);

    // onSuccess or onFailure(error) runs on the main thread once the AB-test fetch has an outcome (queued at
    // once when it already has one). Both are required: "Actions must not be null." otherwise.
    void AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                          std::function<void(Error)> onFailure);

    FetchStateForABTest GetFetchStateForABTest() const { return fetchStateForABTest->load(); }
    Error ErrorOnFetchedForABTest() const { return errorOnFetchedForABTest->load(); }

    // Zero in development builds, else cacheExpiration.
    TimeSpan GetCacheExpiration() const;

    // Whether the key has a default or an active value; warns when it has neither.
    bool ContainsKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;  // the 64-bit value's low 32 bits
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
    std::string GetString(std::string_view key, std::string defaultValue) const;

    // The record parsed from the key's JSON text (empty when absent, empty or unparsable), with Json and
    // ConfigKey filled in.
    template <typename T>
    requires std::derived_from<T, RemoteConfigJson> std::optional<T> GetJson(std::string_view key)
    const {
        const std::string text = GetString(key, {});
        if (text.empty()) return std::nullopt;
        try {
            T record = engine::ParseSettingsText(text).get<T>();
            record.Json = text;
            record.ConfigKey = std::string(key);
            return record;
        } catch (const std::exception& error) {
            engine::Log::Warning("RemoteConfigManager.GetJson: the value of \"{}\" is not a {}: {}", key,
                                 MemberTypeName<T>(), error.what());
            return std::nullopt;
        }
    }
    template <typename T>
    requires std::derived_from<T, RemoteConfigJson> T GetJson(std::string_view key, T defaultValue)
    const {
        std::optional<T> record = GetJson<T>(key);
        return record ? std::move(*record) : std::move(defaultValue);
    }

    // The settings-type resource at the path the key holds, or the default. The path must stay inside the
    // resource root (no absolute path, no ".."): a remote value never reads a file elsewhere.
    template <typename T>
    T* GetResource(std::string_view key, T* defaultValue) const {
        const std::string path = GetString(key, {});
        if (path.empty() || !IsResourcePathAllowed(key, path)) return defaultValue;
        T* loaded = engine::Resources::Load<T>(path);
        return loaded ? loaded : defaultValue;
    }

    // Binds the members of the components on the scene's root objects, then SetDefaults.
    void RegisterRemoteConfigValuesInCurrentScene();
    void RegisterRemoteConfigValuesInScene(engine::Host& scene);
    // Every binding registers its default once; then all defaults go to the SDK (not awaited).
    void SetDefaults();

    // The installation token, for a development build's log; onGetToken (when given) receives whether it
    // was obtained and the token or the reason, on the main thread.
    void GetFirebaseToken(std::function<void(bool, std::string)> onGetToken);

    // Hooks registered by higher layers at start-up. The region check is the consent's
    // SensitiveResion.IsInGoogleSensitiveRegion; without it no region counts as sensitive.
    static void SetGoogleSensitiveRegionCheck(std::function<bool()> check);

    // Tests and diagnostics.
    const std::map<std::string, std::shared_ptr<RemoteConfigBinding>>& Bindings() const {
        return remoteConfigBindings;
    }
    const RemoteConfigDefaults& Defaults() const { return defaults; }

    friend void from_json(const nlohmann::json& json, RemoteConfigManager& manager);

private:
    static bool IsResourcePathAllowed(std::string_view key, const std::string& path);
    void Fetch(TimeSpan cacheExpiration, TimeSpan timeout, Fetched fetched);
    using MainQueue = engine::Ref<MainThreadActionContainer>;
    // The main-thread queue; main thread only (it may create the queue's object).
    static MainQueue TakeMainQueue();
    // Runs the work on the main thread at its next update; from any thread. Without a queue the work is
    // dropped with one error line.
    static void Post(const MainQueue& queue, std::function<void()> work);
    // Work that runs only while this manager lives.
    std::function<void()> Guarded(std::function<void(RemoteConfigManager&)> work);

    RemoteConfigDefaults defaults;
    std::map<std::string, std::shared_ptr<RemoteConfigBinding>> remoteConfigBindings;
    std::map<std::type_index, RemoteConfigMemberInfoPackage> remoteConfigMemberInfoPerType;
    // Written where an outcome is decided, read on the main thread; shared so a late outcome never
    // reaches a manager that is gone.
    std::shared_ptr<std::atomic<Error>> errorOnFetchedForABTest =
        std::make_shared<std::atomic<Error>>(Error::None);
    std::shared_ptr<std::atomic<FetchStateForABTest>> fetchStateForABTest =
        std::make_shared<std::atomic<FetchStateForABTest>>(FetchStateForABTest::Idle);
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // main thread only
    std::function<void()> removeQuitListener;
};

std::string_view ToString(RemoteConfigManager::Error error);

}  // namespace VirovIvevez
