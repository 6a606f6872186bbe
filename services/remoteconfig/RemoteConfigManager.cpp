/*
 * Fetches and activates Firebase remote values, answers typed reads of them and writes them into
 * bound scene members. The public fetch overloads fill in the cache time and the limit and end in
 * Fetch, which settles on one outcome; activation then refreshes the bindings. SDK callbacks can
 * arrive on worker threads, so results travel back through a main-thread queue that is taken
 * before the SDK is called. Callbacks that use the manager check a weak token on `alive` first,
 * because they can outlast it. Scene registration fills the binding map and ends by sending the
 * collected defaults to the SDK.
 */
#include "services/remoteconfig/RemoteConfigManager.h"

#include <chrono>
#include <future>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/ComponentExtensions.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "platform/remoteconfig/Installations.h"
#include "services/analytics/AnalyticsServices.h"

namespace VirovIvevez {

namespace rc = platform::remoteconfig;
using Clock = std::chrono::steady_clock;

const SerializableTimeSpan RemoteConfigManager::DefaultCacheExpiration{TimeUnit::Hours, 12};
const SerializableTimeSpan RemoteConfigManager::DefaultTimeout{TimeUnit::Seconds, 30};

namespace {

// Set by the start-up steps for a run: the next host starts without it, as a new process would.
std::function<bool()>& SensitiveRegionCheck() {
    static std::function<bool()> check;
    // Constructed once, on the first call, together with `check`. The reset empties the function
    // and leaves the static in place, so references to it stay valid from one host to the next.
    static const engine::ResetWithHost resetWithHost{[] { check = nullptr; }};
    return check;
}

RemoteConfigManager::Error FromTask(rc::TaskStatus status) {
    switch (status) {
        case rc::TaskStatus::RanToCompletion: return RemoteConfigManager::Error::None;
        case rc::TaskStatus::Canceled: return RemoteConfigManager::Error::Canceled;
        case rc::TaskStatus::Faulted: return RemoteConfigManager::Error::Faulted;
    }
    // Reached only for a status outside the three cases; it counts as a failure, so a caller never
    // takes it for fetched values.
    return RemoteConfigManager::Error::Faulted;
}

// The SDK takes its cache time in whole milliseconds: 12 hours becomes 43,200,000, and any part
// below one millisecond is dropped.
std::chrono::milliseconds ToMilliseconds(TimeSpan span) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(span);
}

// A settings span that no TimeSpan can hold reads as the class default, with one line.
TimeSpan SpanOf(const SerializableTimeSpan& span, const SerializableTimeSpan& fallback,
                std::string_view field) {
    try {
        return span.ToTimeSpan();
    } catch (const std::exception& error) {
        engine::Log::Error("RemoteConfigManager: {} cannot be used ({}); {} is used instead", field,
                           error.what(), fallback.ToString());
        // This conversion is outside the try's protection, so the fallback itself must be a span
        // that converts; the callers here pass the two class defaults.
        return fallback.ToTimeSpan();
    }
}

}  // namespace

std::string_view ToString(RemoteConfigManager::Error error) {
    switch (error) {
        case RemoteConfigManager::Error::None: return "None";
        case RemoteConfigManager::Error::Timeout: return "Timeout";
        case RemoteConfigManager::Error::Canceled: return "Canceled";
        case RemoteConfigManager::Error::Faulted: return "Faulted";
        case RemoteConfigManager::Error::SensitiveRegion: return "SensitiveRegion";
    }
    return "Faulted";
}

void from_json(const nlohmann::json& json, RemoteConfigManager& manager) {
    engine::ReadField(json, "cacheExpiration", manager.cacheExpiration);
    engine::ReadField(json, "timeout", manager.timeout);
    engine::ReadField(json, "isABTesting", manager.isABTesting);
    engine::ReadField(json, "usesInGoogleSensitiveRegion", manager.usesInGoogleSensitiveRegion);
}

RemoteConfigManager::RemoteConfigManager() {
    onFetchedForABTest.AddListener([](Error) {});
}

RemoteConfigManager::~RemoteConfigManager() {
    // Expires the token before anything else goes, so work still queued or waiting in an SDK
    // callback finds it expired and leaves the manager alone.
    alive.reset();
    if (removeQuitListener) removeQuitListener();
}

void RemoteConfigManager::SetGoogleSensitiveRegionCheck(std::function<bool()> check) {
    SensitiveRegionCheck() = std::move(check);
}

void RemoteConfigManager::Init() {
    // A second call must stop here: it would add another quit listener, overwrite the function
    // that removes the first one, and set a running AB-test fetch back to Idle.
    if (IsInitialized()) return;
    SetIsInitialized(true);
    fetchStateForABTest->store(FetchStateForABTest::Idle);

    // Development builds outside the editor log the installation token ten real-time seconds after
    // Firebase is ready. Both the wait for Firebase and the ten seconds are guarded separately,
    // since the manager can be destroyed during either.
    if (engine::Application::isDevelopmentBuild()) {
        AnalyticsServices::Instance().DoAfterFirebaseInited(Guarded([](RemoteConfigManager& manager) {
            if (engine::Application::isEditor()) return;
            auto* queue = MainThreadActionContainer::Instance();
            if (!queue) return;
            ComponentExtensions::DoAfterSecondsRealtime(
                *queue, 10, manager.Guarded([](RemoteConfigManager& later) { later.GetFirebaseToken({}); }));
        }));
    }
    // What was fetched last takes effect at the next start. Without a running host (a tool, a unit test)
    // there is no quit to listen to.
    if (auto* detector = engine::Host::CurrentOrNull() ? ApplicationStatusDetector::Instance() : nullptr) {
        engine::Ref<ApplicationStatusDetector> held = detector;
        const int id =
            detector->OnQuit.AddListener(Guarded([](RemoteConfigManager&) { ActivateFetchedAtQuit(); }));
        // Keeps a reference to the detector and the listener's id for the destructor. The detector
        // may be gone by then, in which case Get() gives null and there is nothing to remove.
        removeQuitListener = [held, id] {
            if (auto* live = held.Get()) live->OnQuit.RemoveListener(id);
        };
    }
}

// Threads

RemoteConfigManager::MainQueue RemoteConfigManager::TakeMainQueue() {
    return MainThreadActionContainer::Instance();
}

void RemoteConfigManager::Post(const MainQueue& queue, std::function<void()> work) {
    auto* container = queue.Get();
    if (!container) {
        // Only when the main loop has ended (the program is quitting): nothing is left to tell.
        engine::Log::Info(
            "RemoteConfigManager: no main-thread queue, a remote-configuration result is dropped");
        return;
    }
    // The work never runs inside this call, even when the caller is already on the main thread; it
    // waits for the container's update.
    container->AddActionOnUpdate(std::move(work));
}

// Wraps work so that it runs only if the manager still exists when the wrapper is called, not when
// it is made. The raw `this` is used only after the token check, and both happen on the main
// thread, where the manager is also destroyed, so it cannot vanish between the two.
std::function<void()> RemoteConfigManager::Guarded(std::function<void(RemoteConfigManager&)> work) {
    std::weak_ptr<bool> token = alive;
    return [token, this, work = std::move(work)] {
        if (!token.expired() && work) work(*this);
    };
}

// Fetching

TimeSpan RemoteConfigManager::GetCacheExpiration() const {
    // A zero cache time makes fetched values count as stale at once, so a development build asks
    // the server on each fetch instead of waiting out the configured hours.
    if (engine::Application::isDevelopmentBuild()) return TimeSpan::zero();
    return SpanOf(cacheExpiration, DefaultCacheExpiration, "cacheExpiration");
}

void RemoteConfigManager::FetchAsync(Fetched fetched) {
    FetchAsync(GetCacheExpiration(), std::move(fetched));
}

void RemoteConfigManager::FetchAsync(TimeSpan expiration, Fetched fetched) {
    FetchAsync(expiration, SpanOf(timeout, DefaultTimeout, "timeout"), std::move(fetched));
}

void RemoteConfigManager::FetchAsync(TimeSpan expiration, TimeSpan limit, Fetched fetched) {
    Fetch(expiration, limit, std::move(fetched));
}

// Every fetch overload ends here. There are three ways through: an immediate answer for a
// sensitive region, a fetch without a limit, and a fetch racing a deadline. `fetched` does not
// have to check for a second call, since each path delivers at most once.
void RemoteConfigManager::Fetch(TimeSpan expiration, TimeSpan limit, Fetched fetched) {
    // Without a receiver nothing is fetched at all, so a caller that only wants to fill the cache
    // must still pass a function.
    if (!fetched) return;
    // The hook is asked only when the setting does not already permit such regions, and an unset
    // hook lets the fetch go on. The refusal is delivered directly, before Fetch returns, unlike
    // the other outcomes, which arrive through the queue; callers must have their state ready
    // before calling.
    if (!usesInGoogleSensitiveRegion && SensitiveRegionCheck() && SensitiveRegionCheck()()) {
        fetched(Error::SensitiveRegion);
        return;
    }
    // Taken now, on the main thread, because the callbacks below may run on a worker, where asking
    // for the container's instance is not allowed.
    const MainQueue queue = TakeMainQueue();
    const auto cacheMilliseconds = ToMilliseconds(expiration);
    // Exactly one outcome: whoever sets this first (the fetch's completion or the deadline) delivers.
    auto decided = std::make_shared<std::atomic<bool>>(false);

    // Zero or less means no limit: the wait for Firebase has no time-out either, and the fetch's
    // completion is the only possible outcome, so `decided` is not needed on this path.
    if (limit <= TimeSpan::zero()) {
        AnalyticsServices::Instance().DoAfterFirebaseInited([queue, cacheMilliseconds, fetched] {
            rc::FirebaseRemoteConfig::FetchAsync(cacheMilliseconds, [queue, fetched](rc::TaskStatus status) {
                Post(queue, [fetched, status] { fetched(FromTask(status)); });
            });
        });
        return;
    }

    // The deadline is fixed before the wait for Firebase, so that wait uses up the same limit.
    // With 30 seconds and a start-up of 12, the fetch itself has 18 left. The steady clock keeps
    // changes of the system time from moving it.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
    const float limitSeconds = static_cast<float>(TotalSeconds(limit));
    AnalyticsServices::Instance().DoAfterFirebaseInited(
        [queue, cacheMilliseconds, fetched, decided, deadline](bool inited) {
            // Runs on the main thread from either place that uses it. The exchange makes it do
            // nothing when the fetch has already claimed the outcome.
            auto timeOut = [fetched, decided] {
                if (!decided->exchange(true)) fetched(Error::Timeout);
            };
            // Firebase not being ready and the limit being used up are both reported as Timeout,
            // and no fetch is started.
            if (!inited || Clock::now() >= deadline) {
                Post(queue, timeOut);
                return;
            }
            rc::FirebaseRemoteConfig::FetchAsync(
                cacheMilliseconds, [queue, fetched, decided, deadline](rc::TaskStatus status) {
                    // A fetch that ends after the deadline says nothing: the time-out stands.
                    if (Clock::now() >= deadline || decided->exchange(true)) return;
                    Post(queue, [fetched, status] { fetched(FromTask(status)); });
                });
            auto* container = queue.Get();
            if (!container) return;
            // The wait ends on either event, so it does not linger after a quick fetch. It then
            // calls timeOut in both cases, which delivers only if the completion has not claimed
            // the outcome.
            ComponentExtensions::DoAfterFlagActivated(
                *container, [decided, deadline] { return decided->load() || Clock::now() >= deadline; },
                timeOut);
        },
        limitSeconds);
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(Activated activated) {
    FetchAsyncAndActivateFetched(GetCacheExpiration(), std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(TimeSpan expiration, Activated activated) {
    FetchAsyncAndActivateFetched(expiration, SpanOf(timeout, DefaultTimeout, "timeout"),
                                 std::move(activated));
}

void RemoteConfigManager::FetchAsyncAndActivateFetched(TimeSpan expiration, TimeSpan limit,
                                                       Activated activated) {
    std::weak_ptr<bool> token = alive;
    // The fetch's error is ignored on purpose of the contract: after a time-out or a refused
    // region, values fetched earlier but not yet active are still activated. A caller that needs
    // the error must use FetchAsync.
    Fetch(expiration, limit, [this, token, activated = std::move(activated)](Error) {
        if (!token.expired()) ActivateFetched(activated);
    });
}

void RemoteConfigManager::ActivateFetched(Activated activated) {
    const MainQueue queue = TakeMainQueue();
    // Built on the calling thread and only passed along by the SDK's callback. The token is
    // checked when the queued work runs, so neither the bindings nor `activated` are reached after
    // the manager is gone.
    auto updated = Guarded([activated](RemoteConfigManager& manager) {
        // Bound members are written here, on the main thread, never on the SDK's worker.
        for (const auto& [key, binding] : manager.remoteConfigBindings) binding->UpdateValue();
        if (activated) activated(true);
    });
    // Both results of the activation are dropped: bindings re-read their values and `activated`
    // gets true even when the activation failed or changed nothing. The flag therefore means
    // finished, not updated.
    rc::FirebaseRemoteConfig::ActivateAsync(
        [queue, updated = std::move(updated)](rc::TaskStatus, bool) { Post(queue, updated); });
}

void RemoteConfigManager::ActivateFetchedAtQuit() {
    // Nothing follows on the main thread, which is ending: the bindings' updates would write into a scene
    // that is going away. The activation is waited for (briefly: it only swaps the values and saves them),
    // so it is kept before the data folder closes.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> activated = done->get_future();
    // The promise is fulfilled directly in the callback, not through Post, because the main thread
    // is blocked below and could not run queued work. It is shared so that a callback arriving
    // after the two seconds still has a live promise to set.
    rc::FirebaseRemoteConfig::ActivateAsync([done](rc::TaskStatus, bool) { done->set_value(); });
    if (activated.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        engine::Log::Warning("RemoteConfigManager: the activation at quit did not finish in time");
    }
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest(bool forced) {
    FetchAsyncAndActivateForABTest(GetCacheExpiration(), forced);
}

void RemoteConfigManager::FetchAsyncAndActivateForABTest(TimeSpan expiration, bool forced) {
    // Tested before the state is claimed, so an unforced call with AB testing off leaves the state
    // Idle and a later forced call can still run.
    if (!isABTesting && !forced) return;
    FetchStateForABTest idle = FetchStateForABTest::Idle;
    // Moves Idle to Fetching in one step. In Fetching, Fetched or Error the call ends here, so a
    // failed fetch is not tried again until the state is Idle once more.
    if (!fetchStateForABTest->compare_exchange_strong(idle, FetchStateForABTest::Fetching)) return;
    const MainQueue queue = TakeMainQueue();
    // Copies of the shared pointers, so the callbacks can record the outcome without going through
    // `this`.
    auto state = fetchStateForABTest;
    auto error = errorOnFetchedForABTest;
    std::weak_ptr<bool> token = alive;
    Fetch(expiration, SpanOf(timeout, DefaultTimeout, "timeout"),
          [this, token, queue, state, error](Error outcome) {
              if (token.expired()) return;
              if (outcome == Error::None) {
                  // The listeners read the fetched values, so they hear of the fetch once those are active:
                  // told at once, they would read the values of the start before, or not, as the activation's
                  // thread happened to run.
                  ActivateFetched([this, token, queue, state](bool) {
                      // Set before the listeners are told. From here on
                      // AddFetchedForABTestEventListener queues a new callback itself instead of
                      // adding it to the event, so that callback is not called a second time by
                      // the Invoke below.
                      state->store(FetchStateForABTest::Fetched);
                      Post(queue, [this, token] {
                          if (!token.expired()) onFetchedForABTest.Invoke(Error::None);
                      });
                  });
                  return;
              }
              // The error is stored before the state: whoever reads the state Error then also
              // reads the error that belongs to it, not the initial None.
              error->store(outcome);
              state->store(FetchStateForABTest::Error);
              // Queued even though the outcome is already on the main thread. A sensitive region
              // is answered inside Fetch, and without the queue the listeners would run before
              // FetchAsyncAndActivateForABTest returned.
              Post(queue, [this, token, outcome] {
                  if (!token.expired()) onFetchedForABTest.Invoke(outcome);
              });
          });
}

void RemoteConfigManager::AddFetchedForABTestEventListener(std::function<void()> onSuccess,
                                                           std::function<void(Error)> onFailure) {
    if (!onSuccess || !onFailure) {
        engine::Log::Error("Actions must not be null.");
        return;
    }
    switch (fetchStateForABTest->load()) {
        case FetchStateForABTest::Fetched: Post(TakeMainQueue(), std::move(onSuccess)); return;
        case FetchStateForABTest::Error:
            Post(TakeMainQueue(), [onFailure = std::move(onFailure),
                                   error = errorOnFetchedForABTest->load()] { onFailure(error); });
            return;
        // No outcome yet, so the pair waits on the event. In Idle that may be for good, since
        // adding a listener does not start a fetch.
        case FetchStateForABTest::Idle:
        case FetchStateForABTest::Fetching:
            onFetchedForABTest.AddListener(
                [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](Error error) {
                    if (error != Error::None) {
                        onFailure(error);
                    } else {
                        onSuccess();
                    }
                });
            return;
    }
}

// Reading values

bool RemoteConfigManager::ContainsKey(std::string_view key) const {
    const auto keys = rc::FirebaseRemoteConfig::Keys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
    engine::Log::Warning("FirebaseRemoteConfig does not contains key: {0}", key);
    return false;
}

namespace {

// The converted value, or the default with one line naming the key when the text does not convert.
template <typename T>
T Converted(std::string_view key, std::string_view kind, const std::optional<T>& value, T defaultValue) {
    if (value) return *value;
    engine::Log::Warning("RemoteConfigManager: the value of \"{}\" is not {}; the default is used", key,
                         kind);
    return defaultValue;
}

}  // namespace

bool RemoteConfigManager::GetBool(std::string_view key, bool defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    return Converted(key, "a boolean", rc::FirebaseRemoteConfig::GetValue(key).BooleanValue(), defaultValue);
}

int RemoteConfigManager::GetInt(std::string_view key, int defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    const auto value = rc::FirebaseRemoteConfig::GetValue(key).LongValue();
    // T is named because it cannot be deduced from nullopt. Converted is used here only to log the
    // line and return the default.
    if (!value) return Converted<int>(key, "an integer", std::nullopt, defaultValue);
    // The conversion wraps and does not clamp: 4294967297 reads as 1, and 2147483648 reads as
    // -2147483648. Values beyond the int range need GetLong.
    return static_cast<int>(static_cast<std::uint32_t>(*value));  // the low 32 bits
}

std::int64_t RemoteConfigManager::GetLong(std::string_view key, std::int64_t defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    return Converted(key, "an integer", rc::FirebaseRemoteConfig::GetValue(key).LongValue(), defaultValue);
}

float RemoteConfigManager::GetFloat(std::string_view key, float defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    const auto value = rc::FirebaseRemoteConfig::GetValue(key).DoubleValue();
    if (!value) return Converted<float>(key, "a number", std::nullopt, defaultValue);
    // Narrowing can lose digits: 16777217 reads as 16777216. GetDouble keeps them.
    return static_cast<float>(*value);
}

double RemoteConfigManager::GetDouble(std::string_view key, double defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    return Converted(key, "a number", rc::FirebaseRemoteConfig::GetValue(key).DoubleValue(), defaultValue);
}

std::string RemoteConfigManager::GetString(std::string_view key, std::string defaultValue) const {
    if (!ContainsKey(key)) return defaultValue;
    // A key that exists with empty text returns that empty text; the default stands in only for an
    // absent key. GetJson and GetResource test for empty themselves.
    return rc::FirebaseRemoteConfig::GetValue(key).StringValue;
}

// The path must not be empty, since front() is read first; GetResource checks that beforehand. A
// ".." counts only as a whole segment, so "a..b/c" passes while "../a", "a/.." and "a/../b" are
// refused, the last although it would end inside the root. Backslashes, colons and NUL characters
// are refused anywhere in the path.
bool RemoteConfigManager::IsResourcePathAllowed(std::string_view key, const std::string& path) {
    const bool leaves = path.front() == '/' || path.find('\\') != std::string::npos ||
                        path.find('\0') != std::string::npos || path.find(':') != std::string::npos ||
                        path == ".." || path.starts_with("../") || path.ends_with("/..") ||
                        path.find("/../") != std::string::npos;
    if (!leaves) return true;
    engine::Log::Error(
        "RemoteConfigManager.GetResource: the value of \"{}\" is not a path inside the resources; "
        "the default is used",
        key);
    return false;
}

// Bindings

void RemoteConfigManager::RegisterRemoteConfigValuesInCurrentScene() {
    if (auto* host = engine::Host::CurrentOrNull()) RegisterRemoteConfigValuesInScene(*host);
}

void RemoteConfigManager::RegisterRemoteConfigValuesInScene(engine::Host& scene) {
    for (const auto& root : scene.Roots()) {
        for (const auto& component : root->GetAllComponents()) {
            const auto* configurable = dynamic_cast<const RemoteConfigurableAttribute*>(component.get());
            if (!configurable) continue;
            // The component's runtime type, not its declared base, is the key, so each derived
            // class gets its own member list.
            const std::type_index type(typeid(*component));
            auto found = remoteConfigMemberInfoPerType.find(type);
            // The list is taken from the first component of the type and reused for the others,
            // also in later scenes. It must therefore depend on the type alone, not on the state
            // of one instance.
            if (found == remoteConfigMemberInfoPerType.end()) {
                RemoteConfigMemberInfoPackage package;
                configurable->ListRemoteConfigMembers(package);
                found = remoteConfigMemberInfoPerType.emplace(type, std::move(package)).first;
            }
            auto bind = [&](const RemoteConfigMemberInfo& member) {
                // One member no binding supports is left out; the others, and the defaults, still count.
                try {
                    // One binding is kept per key: a component visited later replaces the binding
                    // of an earlier one with the same key, and only the later one follows the
                    // remote value.
                    remoteConfigBindings.insert_or_assign(
                        member.Key(), RemoteConfigBindingFactory::Create(member.Key(), *component, member));
                } catch (const RemoteConfigNotImplementedError& error) {
                    engine::Log::Error("RemoteConfigManager: {}.{} is not bound: {}",
                                       DemangledTypeName(typeid(*component)), member.name, error.what());
                }
            };
            for (const auto& field : found->second.fieldInfo) bind(field);
            for (const auto& property : found->second.propertyInfo) bind(property);
        }
    }
    SetDefaults();
}

void RemoteConfigManager::SetDefaults() {
    // The bindings first add their entries to the shared `defaults`, then the whole set goes to
    // the SDK in one call. Sending it earlier would leave out the bindings not yet visited.
    for (const auto& [key, binding] : remoteConfigBindings) binding->RegisterSelfWith(defaults);
    rc::FirebaseRemoteConfig::SetDefaultsAsync(defaults);
}

// Installation token

void RemoteConfigManager::GetFirebaseToken(std::function<void(bool, std::string)> onGetToken) {
    engine::Log::Info("FirebaseInstallations: GetFirebaseToken START");
    const MainQueue queue = TakeMainQueue();
    auto answer = [onGetToken](bool ok, std::string text) {
        if (onGetToken) onGetToken(ok, std::move(text));
        engine::Log::Info("FirebaseInstallations: GetFirebaseToken END");
    };
    platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync(
        [queue, answer](platform::firebase::DependencyStatus status) {
            Post(queue, [queue, answer, status] {
                // The status is used as the index, so the names must keep the order of
                // DependencyStatus and cover each of its values.
                static constexpr const char* names[] = {"Available", "UnavailableDisabled",
                                                        "UnavailableInvalid", "UnavailableOther"};
                engine::Log::Info("FirebaseInstallations: CheckAndFixDependenciesAsync.task.Status: {}",
                                  names[static_cast<int>(status)]);
                // Requested whatever the dependency check reported; the status is only logged.
                rc::GetInstallationTokenAsync(true, [queue, answer](rc::TaskStatus task, std::string token) {
                    Post(queue, [answer, task, token = std::move(token)] {
                        const bool canceled = task == rc::TaskStatus::Canceled;
                        const bool faulted = task == rc::TaskStatus::Faulted;
                        const bool completed = task == rc::TaskStatus::RanToCompletion;
                        engine::Log::Info("FirebaseInstallations: GetTokenAsync.task.Status: {}",
                                          rc::ToString(task));
                        engine::Log::Info("FirebaseInstallations: GetTokenAsync.task.IsCanceled: {}",
                                          canceled);
                        engine::Log::Info("FirebaseInstallations: GetTokenAsync.task.IsFaulted: {}", faulted);
                        engine::Log::Info("FirebaseInstallations: GetTokenAsync.task.IsCompleted: {}",
                                          completed);
                        if (canceled || faulted || !completed) {
                            answer(false, "GetTokenAsync's is not completed.");
                        } else {
                            answer(true, token);
                        }
                    });
                });
            });
        });
}

}  // namespace VirovIvevez
