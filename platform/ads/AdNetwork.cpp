/*
 * Simulates a mobile ad SDK inside the game: it accepts calls for banners, interstitials and
 * rewarded ads, decides each outcome from settings and a seeded random sequence, and answers
 * through callbacks. A call is recorded, reads or changes the shared state under one mutex, and
 * then schedules a closure on the host's AdDelivery. That closure later records and raises the
 * callback on the worker thread, unless a Reset came in between. Full-screen ads go from loaded to
 * ready to showing to closed, and showing one uses up its ready entry. The call record and the
 * callbacks therefore follow the same order for the same calls and seed.
 */
#include "platform/ads/AdNetwork.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"
#include "platform/ads/AdDelivery.h"
#include "platform/ads/AdView.h"

namespace platform::ads {

std::string_view ToString(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Unknown: return "Unknown";
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
    }
    // Reached only when the value is none of the enum's named states, for instance after a cast.
    // The switch has no default, so a compiler that warns on unhandled enum values can point here
    // when a state is added. The strings must stay equal to the ones from_json compares against.
    return "Unknown";
}

// Fields are written into settings one at a time, so an exception from a later field leaves the
// earlier ones already changed. Pass a fresh object, as ReadAsset does, when a half-read result
// must not be kept.
void from_json(const nlohmann::json& json, NetworkSettings& settings) {
    engine::ReadField(json, "initSeconds", settings.initSeconds, engine::NonNegative);
    engine::ReadField(json, "loadSeconds", settings.loadSeconds, engine::NonNegative);
    engine::ReadField(json, "fillRate", settings.fillRate, engine::Between(0, 1));
    engine::ReadField(json, "offline", settings.offline);
    engine::ReadField(json, "failToDisplay", settings.failToDisplay);
    engine::ReadField(json, "interstitialSeconds", settings.interstitialSeconds, engine::NonNegative);
    engine::ReadField(json, "rewardedSeconds", settings.rewardedSeconds, engine::NonNegative);
    engine::ReadField(json, "rewardLabel", settings.rewardLabel);
    engine::ReadField(json, "rewardAmount", settings.rewardAmount, engine::NonNegative);
    engine::ReadField(json, "bannerRevenue", settings.bannerRevenue, engine::NonNegative);
    engine::ReadField(json, "interstitialRevenue", settings.interstitialRevenue, engine::NonNegative);
    engine::ReadField(json, "rewardedRevenue", settings.rewardedRevenue, engine::NonNegative);
    engine::ReadField(json, "networkName", settings.networkName);
    engine::ReadField(json, "seed", settings.seed);
    // Starts from the name of the current state, so if the read leaves the string as it is, the
    // comparisons below lead back to the same state.
    std::string consent(ToString(settings.consentDialogState));
    engine::ReadField(json, "consentDialogState", consent);
    if (consent == "Unknown") {
        settings.consentDialogState = ConsentDialogState::Unknown;
    } else if (consent == "Applies") {
        settings.consentDialogState = ConsentDialogState::Applies;
    } else if (consent == "DoesNotApply") {
        settings.consentDialogState = ConsentDialogState::DoesNotApply;
    } else {
        // The comparison is exact and case-sensitive: "applies" ends up here, not at Applies.
        throw engine::SettingsFieldError("consentDialogState", "expected Unknown, Applies or DoesNotApply",
                                         fmt::format("\"{}\"", consent));
    }
}

namespace {

constexpr std::string_view kSettingsAsset = "Settings/AdNetwork";
constexpr std::string_view kBannerFormat = "BANNER";
constexpr std::string_view kInterstitialFormat = "INTER";
constexpr std::string_view kRewardedFormat = "REWARDED";

// The two ways a load can fail: kNoFill when the random draw loses, kNoNetwork when the settings
// or the device say there is no connection.
const ErrorInfo kNoFill{204, "No fill"};
const ErrorInfo kNoNetwork{-1009, "No network"};
// Shared by every display failure in Show, so only the message tells a unit that was not ready
// from a screen already taken or a forced failure.
constexpr int kDisplayFailedCode = -23;

enum class Format { Interstitial, Rewarded };

// The full-screen ad from the moment Show has built its view until Close or Reset. The view can be
// gone while this record still exists, so callers test both, and a record without a view counts as
// no ad on screen.
struct Showing {
    std::string unit;
    Format format = Format::Interstitial;
    AdInfo info;
    bool clicked = false;
    engine::Ref<AdView> view;
};

// shown and loaded are set independently, and the strip has a look only when both are true.
// ShowBanner may therefore come before the load finishes. An entry can also exist without a strip,
// because setting a background colour for an unknown unit creates one.
struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    engine::Color background{0.93f, 0.93f, 0.95f, 1};  // until the game sets its own
    bool shown = false;
    bool loaded = false;
    engine::Ref<engine::SceneObject> strip;
};

// Everything the network knows; guarded by `mutex`, which is never held while a callback, the engine's
// UI or the courier runs.
struct State {
    // Not recursive: a function that locks it must not be called while it is held. Helpers that
    // expect the caller to hold it, such as SettingsLocked, do not lock it themselves.
    std::mutex mutex;
    std::uint64_t generation = 0;  // Reset raises it: deliveries scheduled before then are dropped
    Callbacks callbacks;
    std::vector<std::function<void(const SdkConfiguration&)>> initializedListeners;
    std::optional<SdkConfiguration> configuration;  // set with initialized
    std::optional<NetworkSettings> settings;
    // Seeded together with the settings, in SettingsLocked or SetSettings, so settings must be in
    // place before a number is drawn.
    std::mt19937 fillDraws;
    // True from the first Initialize call, while initialized turns true only when the delayed
    // answer arrives.
    bool initializeCalled = false;
    bool initialized = false;
    std::optional<bool> userConsent;
    // Units that are loaded and not yet shown. A load's delivery inserts, Show erases. Being a
    // set, two finished loads of one unit still allow only one show.
    std::set<std::string> readyInterstitials;
    std::set<std::string> readyRewarded;
    std::map<std::string, Banner> banners;
    std::optional<Showing> showing;
};

// A function-local static is built on first use, with thread-safe initialisation, so it works from
// whichever thread comes first and does not depend on the order of static initialisation.
State& Shared() {
    static State state;
    return state;
}

SdkRecord& Record() {
    static SdkRecord record("ads");
    return record;
}

// SetVerboseLogging: every call and callback also goes to the log, as the SDK's verbose mode does.
std::atomic<bool> verbose{false};

RecordedCalls<Call>& Tail() {
    static RecordedCalls<Call> calls;
    return calls;
}

// Gives usable settings in every handled case: a missing file or a std::exception while parsing
// yields the complete defaults. The object being filled lives inside the try block, so one bad
// field discards the good ones read before it rather than mixing them with defaults.
NetworkSettings ReadAsset() {
    const auto file = engine::Resources::Resolve(kSettingsAsset, ".json");
    if (!file) {
        engine::Log::Warning("AdNetwork: no settings asset {}.json, using the defaults", kSettingsAsset);
        return {};
    }
    std::ifstream in(*file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        NetworkSettings settings;
        from_json(engine::ParseSettingsText(text), settings);
        return settings;
    } catch (const std::exception& error) {
        engine::Log::Warning("AdNetwork: settings asset {} is unusable ({}), using the defaults",
                             file->string(), error.what());
        return {};
    }
}

// The settings, read from the asset on first use. Caller holds the mutex.
const NetworkSettings& SettingsLocked(State& state) {
    // Runs once until Reset clears the settings. Defaults from a failed read are kept too, so the
    // file is not tried again, nor the warning repeated, on every call. Seeding in the same step
    // makes the first draw after a read start the sequence from its beginning.
    if (!state.settings) {
        state.settings = ReadAsset();
        state.fillDraws.seed(state.settings->seed);
    }
    return *state.settings;
}

// One line in the record file and one entry in the tail. kind is "call" or "callback".
void Note(const char* kind, std::string_view name, const std::string& unit,
          nlohmann::ordered_json fields = {}, std::string detail = {}) {
    // The inner pair becomes a one-key object, and ordered_json keeps insertion order. Loading
    // unit "a" in frame 12 gives {"call":"loadInterstitial","unit":"a","frame":12}, with extra
    // fields after that.
    nlohmann::ordered_json line = {{kind, name}};
    if (!unit.empty()) line["unit"] = unit;
    line["frame"] = engine::Time::frameCount();
    // A default-constructed JSON value is null, not an object, so calls without extra fields skip
    // the loop. An extra field named like one already in the line would overwrite it.
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) line[key] = value;
    }
    Record().Append(line);
    if (verbose) engine::Log::Info("AdNetwork: {}", line.dump());
    Tail().Push({std::string(name), unit, std::move(detail)});
}

void NoteCall(std::string_view name, const std::string& unit = {}, nlohmann::ordered_json fields = {},
              std::string detail = {}) {
    Note("call", name, unit, std::move(fields), std::move(detail));
}

// The unit is left out because Note writes it for each line that has one. Revenue is asked for
// only by the revenue-paid callbacks, so a loaded or displayed line does not look like income.
nlohmann::ordered_json InfoFields(const AdInfo& info, bool withRevenue) {
    nlohmann::ordered_json fields = {{"format", info.adFormat}, {"network", info.networkName}};
    if (!info.placement.empty()) fields["placement"] = info.placement;
    if (withRevenue) {
        fields["revenue"] = info.revenue;
        fields["precision"] = info.revenuePrecision;
    }
    return fields;
}

nlohmann::ordered_json ErrorFields(const ErrorInfo& error) {
    return {{"code", error.code}, {"message", error.message}};
}

std::string ErrorDetail(const ErrorInfo& error) { return fmt::format("{} {}", error.code, error.message); }

// Reads settings that belong to the shared state, so callers hold the mutex. The result is a copy
// that can travel with a delivery after the lock is released. A format matching none of the three
// constants keeps AdInfo's own revenue default.
AdInfo MakeInfo(const NetworkSettings& settings, const std::string& unit, std::string_view format,
                const std::string& placement = {}) {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = std::string(format);
    info.networkName = settings.networkName;
    info.placement = placement;
    info.revenuePrecision = "exact";
    if (format == kBannerFormat) info.revenue = settings.bannerRevenue;
    if (format == kInterstitialFormat) info.revenue = settings.interstitialRevenue;
    if (format == kRewardedFormat) info.revenue = settings.rewardedRevenue;
    return info;
}

// Copies the function under the lock and returns it, so the caller can run it with the mutex free.
// Without the copy, a subscriber calling back into AdNetwork would deadlock, and SetCallbacks
// could replace the function while it runs.
template <typename Function>
Function CallbackOf(Function Callbacks::*member) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.callbacks.*member;
}

// Runs `deliver` on the courier's worker thread after delaySeconds of unscaled time, unless Reset came first.
void Schedule(float delaySeconds, std::function<void()> deliver) {
    auto* host = engine::Host::CurrentOrNull();
    if (!host) {
        engine::Log::Warning("AdNetwork: no engine host is running, a callback is not delivered");
        return;
    }
    // Remembered now and compared on delivery. A callback scheduled at generation 3 is dropped if
    // Reset has raised the number to 4 before it arrives, so an old session cannot write into the
    // new one's state.
    std::uint64_t generation;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        generation = state.generation;
    }
    AdDelivery::Of(*host).Schedule(delaySeconds, [generation, deliver = std::move(deliver)] {
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            // The check has its own scope so that the lock is released before deliver runs, since
            // deliveries take the same mutex themselves.
            if (state.generation != generation) return;
        }
        deliver();
    });
}

// Records the callback, then raises it with the subscriber's function of the moment.
template <typename Function, typename... Args>
void Raise(Function Callbacks::*member, std::string_view name, const std::string& unit,
           nlohmann::ordered_json fields, std::string detail, const Args&... args) {
    // Written before looking for a subscriber, so the record shows the callback even when nobody
    // listens. It also comes before any calls the subscriber makes in response.
    Note("callback", name, unit, std::move(fields), std::move(detail));
    if (auto callback = CallbackOf(member)) callback(args...);
}

// What a load does for a format: after the latency, filled or failed.
struct LoadCallbacks {
    std::string_view format;
    const char* loadedName;
    const char* failedName;
    std::function<void(const std::string&, const AdInfo&)> Callbacks::*loaded;
    std::function<void(const std::string&, const ErrorInfo&)> Callbacks::*failed;
    // Member pointer to the set of ready units for this format, which lets StartLoad serve both
    // formats without branching.
    std::set<std::string> State::*ready;
};

const LoadCallbacks kInterstitialLoad{kInterstitialFormat,
                                      "onInterstitialLoaded",
                                      "onInterstitialLoadFailed",
                                      &Callbacks::onInterstitialLoaded,
                                      &Callbacks::onInterstitialLoadFailed,
                                      &State::readyInterstitials};
const LoadCallbacks kRewardedLoad{kRewardedFormat,
                                  "onRewardedAdLoaded",
                                  "onRewardedAdLoadFailed",
                                  &Callbacks::onRewardedAdLoaded,
                                  &Callbacks::onRewardedAdLoadFailed,
                                  &State::readyRewarded};

// Whether the next load fills, and how long it takes. Draws are made in call order, so a seed gives the
// same fills on every run.
struct LoadOutcome {
    // Empty means the load fills. The latency is the same either way, so failures take as long as
    // successes.
    std::optional<ErrorInfo> error;
    AdInfo info;
    float seconds = 0;
};

// The outcome is settled when the load is requested, not when it is delivered: changing the
// settings meanwhile does not affect a load in flight. The lock spans the whole draw, so loads
// from several threads take their numbers one after another.
LoadOutcome DrawLoad(const std::string& unit, std::string_view format) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    const auto& settings = SettingsLocked(state);
    LoadOutcome outcome;
    outcome.info = MakeInfo(settings, unit, format);
    outcome.seconds = settings.loadSeconds;
    const bool offline = settings.offline || engine::Application::internetReachability() ==
                                                 engine::NetworkReachability::NotReachable;
    // Returns before drawing, so an offline load uses up no random number and the fills after
    // reconnecting continue the sequence where it stopped.
    if (offline) {
        outcome.error = kNoNetwork;
        return outcome;
    }
    // 32 random bits as a share of 2^32: exact and the same with every standard library.
    const double draw = static_cast<double>(state.fillDraws()) / 4294967296.0;
    // The draw lies in [0, 1), since its largest value is 4294967295 / 4294967296. A fillRate of 1
    // therefore always fills and 0 never does. A raw number of 3221225472 gives 0.75, which fills
    // at a rate of 0.8 and fails at 0.7.
    if (!(draw < settings.fillRate)) outcome.error = kNoFill;
    return outcome;
}

void StartLoad(const std::string& unit, const LoadCallbacks& kind) {
    auto outcome = DrawLoad(unit, kind.format);
    // Everything is captured by value because the closure runs after this function has returned,
    // on another thread.
    Schedule(outcome.seconds, [unit, kind, outcome] {
        if (outcome.error) {
            Raise(kind.failed, kind.failedName, unit, ErrorFields(*outcome.error),
                  ErrorDetail(*outcome.error), unit, *outcome.error);
            return;
        }
        {
            // The unit becomes ready before the callback is raised, so a subscriber that asks for
            // readiness from inside its loaded callback gets true.
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            (state.*kind.ready).insert(unit);
        }
        Raise(kind.loaded, kind.loadedName, unit, InfoFields(outcome.info, false), {}, unit, outcome.info);
    });
}

bool IsReady(const std::string& unit, std::set<std::string> State::*ready) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return (state.*ready).contains(unit);
}

// Decides under the lock, then builds the view or schedules the failure with the lock released.
// Failures the checks find reach the game through the display-failed callback, not as a return
// value.
void Show(const std::string& unit, const std::string& placement, const std::string& customData,
          Format format) {
    const bool rewarded = format == Format::Rewarded;
    const std::string_view formatName = rewarded ? kRewardedFormat : kInterstitialFormat;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (!placement.empty()) fields["placement"] = placement;
    if (!customData.empty()) fields["customData"] = customData;
    NoteCall(rewarded ? "showRewardedAd" : "showInterstitial", unit, fields, placement);

    std::optional<ErrorInfo> failure;
    AdInfo info;
    AdViewSpec spec;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        const auto& settings = SettingsLocked(state);
        info = MakeInfo(settings, unit, formatName, placement);
        auto& ready = rewarded ? state.readyRewarded : state.readyInterstitials;
        // The checks run in this order, so a unit that is not loaded reports "Ad not ready" even
        // while another ad is up. Only the last branch consumes the ready entry.
        if (!ready.contains(unit)) {
            failure = ErrorInfo{kDisplayFailedCode, "Ad not ready"};
        } else if (state.showing && state.showing->view) {
            failure = ErrorInfo{kDisplayFailedCode, "Another ad is on screen"};  // this one stays ready
        } else {
            ready.erase(unit);  // used up, whether it displays or not
            if (settings.failToDisplay) failure = ErrorInfo{kDisplayFailedCode, "Display failed"};
        }
        spec.networkName = settings.networkName;
        spec.rewarded = rewarded;
        spec.lengthSeconds = rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    }
    if (failure) {
        // A delay of 0 still means the next frame, so the game never receives the failure while it
        // is inside its own show call.
        Schedule(0, [unit, info, rewarded, error = *failure] {
            Raise(rewarded ? &Callbacks::onRewardedAdDisplayFailed : &Callbacks::onInterstitialDisplayFailed,
                  rewarded ? "onRewardedAdDisplayFailed" : "onInterstitialDisplayFailed", unit,
                  ErrorFields(error), ErrorDetail(error), unit, error, info);
        });
        return;
    }
    if (!engine::Host::CurrentOrNull()) {
        engine::Log::Warning("AdNetwork: no engine host is running, the ad for {} cannot show", unit);
        return;
    }
    auto& view = AdView::Build(spec);
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        // From here on Click, Close and the on-screen queries see the ad. An older record whose
        // view has gone is simply overwritten.
        state.showing = Showing{unit, format, info, false, view};
    }
    // Displayed and revenue paid are raised in one delivery, in that order and in the same frame.
    // The revenue is the amount fixed when Show read the settings.
    Schedule(0, [unit, info, rewarded] {
        Raise(rewarded ? &Callbacks::onRewardedAdDisplayed : &Callbacks::onInterstitialDisplayed,
              rewarded ? "onRewardedAdDisplayed" : "onInterstitialDisplayed", unit, InfoFields(info, false),
              {}, unit, info);
        Raise(rewarded ? &Callbacks::onRewardedAdRevenuePaid : &Callbacks::onInterstitialRevenuePaid,
              rewarded ? "onRewardedAdRevenuePaid" : "onInterstitialRevenuePaid", unit,
              InfoFields(info, true), fmt::format("{}", info.revenue), unit, info);
    });
}

// Null covers both cases: no ad recorded, and an ad whose view no longer exists.
AdView* ViewOnScreen() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.showing ? state.showing->view.Get() : nullptr;
}

void SetBannerShown(const std::string& unit, bool shown) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    // Uses find rather than [], so showing or hiding an unknown unit changes nothing instead of
    // creating an entry.
    if (auto it = state.banners.find(unit); it != state.banners.end()) it->second.shown = shown;
}

// The strip's colour while the banner is loaded and shown.
std::optional<engine::Color> BannerLook(const std::string& unit) {
    // Handed to the strip as a function keyed by unit name, not by a pointer to the entry, so it
    // still answers after the banner was destroyed: with no colour, the same as for hidden or not
    // yet loaded.
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    auto it = state.banners.find(unit);
    if (it == state.banners.end() || !it->second.shown || !it->second.loaded) return std::nullopt;
    return it->second.background;
}

}  // namespace

void AdNetwork::SetCallbacks(Callbacks callbacks) {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.callbacks = std::move(callbacks);
    }
    // Any thread: the frame number is the main thread's, so it is left out here.
    Record().Append({{"call", "setCallbacks"}});
    Tail().Push({"setCallbacks", {}, {}});
}

void AdNetwork::SetSdkKey(std::string_view key) {
    // The key is a secret: only whether one was given is kept.
    NoteCall("setSdkKey", {}, {{"keySet", !key.empty()}}, key.empty() ? "empty" : "set");
}

void AdNetwork::SetVerboseLogging(bool enabled) {
    // Set before the call is noted, so the call that turns logging on appears in the log and the
    // one that turns it off does not.
    verbose = enabled;
    NoteCall("setVerboseLogging", {}, {{"enabled", enabled}}, enabled ? "true" : "false");
}

void AdNetwork::Initialize() {
    ConsentDialogState consent;
    float seconds;
    bool again;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        const auto& settings = SettingsLocked(state);
        // Reads the old flag and sets it in one step under the lock: the first call gets false and
        // goes on, later ones get true and are only recorded. Of two simultaneous calls, exactly
        // one schedules the answer.
        again = std::exchange(state.initializeCalled, true);
        consent = settings.consentDialogState;
        seconds = settings.initSeconds;
    }
    NoteCall("initialize", {}, {{"again", again}}, again ? "again" : "");
    if (again) return;  // the SDK initialises once per process
    Schedule(seconds, [consent] {
        const SdkConfiguration configuration{consent};
        {
            // The state changes before anyone is told, so IsInitialized and GetSdkConfiguration
            // already give the new answer inside the callback.
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            state.initialized = true;
            state.configuration = configuration;
        }
        Raise(&Callbacks::onSdkInitialized, "onSdkInitialized", {},
              {{"consentDialogState", ToString(consent)}}, std::string(ToString(consent)), configuration);
        // Called from a copy with the mutex free, so a listener may itself add a listener. One
        // added that way is not part of this round.
        std::vector<std::function<void(const SdkConfiguration&)>> listeners;
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            listeners = state.initializedListeners;
        }
        for (const auto& listener : listeners) listener(configuration);
    });
}

void AdNetwork::AddSdkInitializedListener(std::function<void(const SdkConfiguration&)> listener) {
    // An empty std::function throws when called, and the delivery loop calls its listeners without
    // checking, so empty ones are refused here.
    if (!listener) return;
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.initializedListeners.push_back(std::move(listener));
}

std::optional<SdkConfiguration> AdNetwork::GetSdkConfiguration() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.configuration;
}

bool AdNetwork::IsInitialized() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.initialized;
}

void AdNetwork::ShowMediationDebugger() { NoteCall("showMediationDebugger"); }

void AdNetwork::SetHasUserConsent(bool consent) {
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.userConsent = consent;
    }
    NoteCall("setHasUserConsent", {}, {{"consent", consent}}, consent ? "true" : "false");
}

// Empty until the game has stated a choice, which keeps "not asked yet" apart from a refusal.
std::optional<bool> AdNetwork::HasUserConsent() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.userConsent;
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    // Indexed by the enum's numeric value, so the order must match BannerPosition, and a new
    // position needs a name at the same index.
    static constexpr const char* names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                            "Centered",   "CenterLeft",   "CenterRight",
                                            "BottomLeft", "BottomCenter", "BottomRight"};
    const char* positionName = names[static_cast<int>(position)];
    NoteCall("createBanner", unit, {{"position", positionName}}, positionName);
    engine::Ref<engine::SceneObject> previous;
    engine::Color background;
    std::string networkName;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        const auto& settings = SettingsLocked(state);
        networkName = settings.networkName;
        // Creating a unit again replaces its banner: hidden and not loaded, but with its colour
        // kept. The [] also finds the entry left by SetBannerBackgroundColor, so a colour set
        // before creation is used.
        auto& banner = state.banners[unit];
        previous = banner.strip;
        background = banner.background;
        banner = Banner{position, background, false, false, {}};
    }
    // The old strip is destroyed after the lock is released, because the engine's UI must not run
    // under the mutex.
    if (auto* old = previous.Get()) engine::Destroy(old);
    if (engine::Host::CurrentOrNull()) {
        auto strip =
            BannerStrip::Build(position, background, networkName, [unit] { return BannerLook(unit); });
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.banners[unit].strip = strip;
    }
    // Creating a banner starts its one load at once; there is no separate load call. The draw
    // comes from the same sequence as the full-screen formats, so adding a banner shifts the fills
    // of later loads.
    auto outcome = DrawLoad(unit, kBannerFormat);
    Schedule(outcome.seconds, [unit, outcome] {
        if (outcome.error) {
            Raise(&Callbacks::onBannerLoadFailed, "onBannerLoadFailed", unit, ErrorFields(*outcome.error),
                  ErrorDetail(*outcome.error), unit, *outcome.error);
            return;
        }
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            // Looks the banner up instead of using [], so one destroyed during the latency is not
            // brought back by its own load.
            if (auto it = state.banners.find(unit); it != state.banners.end()) it->second.loaded = true;
        }
        Raise(&Callbacks::onBannerLoaded, "onBannerLoaded", unit, InfoFields(outcome.info, false), {}, unit,
              outcome.info);
        Raise(&Callbacks::onBannerRevenuePaid, "onBannerRevenuePaid", unit, InfoFields(outcome.info, true),
              fmt::format("{}", outcome.info.revenue), unit, outcome.info);
    });
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
    // Rounds each channel to 0-255 for the record only; the colour is stored as given. The default
    // background 0.93, 0.93, 0.95, 1 becomes 237, 237, 242, 255, written #EDEDF2FF.
    const auto hex = fmt::format("#{:02X}{:02X}{:02X}{:02X}", static_cast<int>(std::lround(color.r * 255)),
                                 static_cast<int>(std::lround(color.g * 255)),
                                 static_cast<int>(std::lround(color.b * 255)),
                                 static_cast<int>(std::lround(color.a * 255)));
    NoteCall("setBannerBackgroundColor", unit, {{"color", hex}}, hex);
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.banners[unit].background = color;
}

void AdNetwork::ShowBanner(const std::string& unit) {
    NoteCall("showBanner", unit);
    SetBannerShown(unit, true);
}

void AdNetwork::HideBanner(const std::string& unit) {
    NoteCall("hideBanner", unit);
    SetBannerShown(unit, false);
}

void AdNetwork::DestroyBanner(const std::string& unit) {
    NoteCall("destroyBanner", unit);
    engine::Ref<engine::SceneObject> strip;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        auto it = state.banners.find(unit);
        // An unknown unit leaves the recorded call as the only effect, so destroying twice does
        // nothing the second time. For a known one the entry goes first and the strip after the
        // lock is released.
        if (it == state.banners.end()) return;
        strip = it->second.strip;
        state.banners.erase(it);
    }
    if (auto* object = strip.Get()) engine::Destroy(object);
}

void AdNetwork::LoadInterstitial(const std::string& unit) {
    NoteCall("loadInterstitial", unit);
    StartLoad(unit, kInterstitialLoad);
}

bool AdNetwork::IsInterstitialReady(const std::string& unit) {
    return IsReady(unit, &State::readyInterstitials);
}

void AdNetwork::ShowInterstitial(const std::string& unit, const std::string& placement,
                                 const std::string& customData) {
    Show(unit, placement, customData, Format::Interstitial);
}

void AdNetwork::LoadRewardedAd(const std::string& unit) {
    NoteCall("loadRewardedAd", unit);
    StartLoad(unit, kRewardedLoad);
}

bool AdNetwork::IsRewardedAdReady(const std::string& unit) { return IsReady(unit, &State::readyRewarded); }

void AdNetwork::ShowRewardedAd(const std::string& unit, const std::string& placement,
                               const std::string& customData) {
    Show(unit, placement, customData, Format::Rewarded);
}

bool AdNetwork::IsAdOnScreen() { return ViewOnScreen() != nullptr; }

bool AdNetwork::IsCloseButtonShown() {
    auto* view = ViewOnScreen();
    return view && view->CloseButtonShown();
}

std::optional<engine::Vector2> AdNetwork::CloseButtonScreenPosition() {
    auto* view = ViewOnScreen();
    return view ? view->CloseButtonCentre() : std::nullopt;
}

void AdNetwork::Click() {
    std::string unit;
    AdInfo info;
    bool rewarded = false;
    // Non-null means the click has no callback; the text is the reason written to the record. With
    // no ad on screen the unit stays empty, and Note then leaves that field out.
    const char* ignored = nullptr;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        if (!state.showing || !state.showing->view) {
            ignored = "no ad on screen";
        } else {
            unit = state.showing->unit;
            info = state.showing->info;
            rewarded = state.showing->format == Format::Rewarded;
            // The SDK reports one click per ad.
            if (std::exchange(state.showing->clicked, true)) ignored = "clicked before";
        }
    }
    if (ignored) {
        NoteCall("click", unit, {{"ignored", ignored}}, ignored);
        return;
    }
    NoteCall("click", unit);
    // Carries its own copies of unit and info, so the click is still reported correctly if the ad
    // is closed before the next frame.
    Schedule(0, [unit, info, rewarded] {
        Raise(rewarded ? &Callbacks::onRewardedAdClicked : &Callbacks::onInterstitialClicked,
              rewarded ? "onRewardedAdClicked" : "onInterstitialClicked", unit, InfoFields(info, false), {},
              unit, info);
    });
}

void AdNetwork::Close() {
    Showing showing;
    Reward reward;
    const char* ignored = nullptr;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        if (!state.showing || !state.showing->view) {
            ignored = "no ad on screen";
        } else if (!state.showing->view->CloseButtonShown()) {
            ignored = "countdown running";  // no close button to press yet
            showing.unit = state.showing->unit;
        } else {
            // Taking the record out and clearing it in one locked step means a second Close finds
            // no ad, so a reward cannot be raised twice. The reward is read here too, so later
            // settings changes do not alter it.
            showing = std::move(*state.showing);
            state.showing.reset();
            const auto& settings = SettingsLocked(state);
            reward = {settings.rewardLabel, settings.rewardAmount};
        }
    }
    if (ignored) {
        NoteCall("close", showing.unit, {{"ignored", ignored}}, ignored);
        return;
    }
    auto* view = showing.view.Get();
    const bool rewarded = showing.format == Format::Rewarded;
    // Asked before Dismiss, while the view is still up. The close button can be showing before the
    // full length has passed; such a close is recorded as "skipped" and earns nothing.
    const bool earned = rewarded && view->LengthElapsed();
    NoteCall("close", showing.unit,
             rewarded ? nlohmann::ordered_json{{"watched", earned}} : nlohmann::ordered_json{},
             rewarded ? (earned ? "watched" : "skipped") : "");
    view->Dismiss();
    const auto unit = showing.unit;
    const auto info = showing.info;
    // For a rewarded ad the reward, if earned, is raised before hidden, both in one delivery. A
    // game that decides on hidden can rely on having received the reward already.
    Schedule(0, [unit, info, rewarded, earned, reward] {
        if (!rewarded) {
            Raise(&Callbacks::onInterstitialHidden, "onInterstitialHidden", unit, InfoFields(info, false), {},
                  unit, info);
            return;
        }
        if (earned) {
            Raise(&Callbacks::onRewardedAdReceivedReward, "onRewardedAdReceivedReward", unit,
                  {{"label", reward.label}, {"amount", reward.amount}},
                  fmt::format("{} {}", reward.amount, reward.label), unit, reward, info);
        }
        Raise(&Callbacks::onRewardedAdHidden, "onRewardedAdHidden", unit, InfoFields(info, false), {}, unit,
              info);
    });
}

const NetworkSettings& AdNetwork::Settings() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return SettingsLocked(state);
}

void AdNetwork::SetSettings(NetworkSettings settings) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    // The seed is read before the settings are moved away below. Reseeding restarts the draw
    // sequence, even when the same settings are set again.
    state.fillDraws.seed(settings.seed);
    state.settings = std::move(settings);
}

std::vector<Call> AdNetwork::Calls() { return Tail().Snapshot(); }

void AdNetwork::Reset() {
    std::vector<engine::Ref<engine::SceneObject>> leftovers;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        // Raised under the same lock that clears the state, so a delivery checking afterwards
        // finds a different number and stops before it touches the fresh state.
        ++state.generation;
        verbose = false;
        state.callbacks = {};
        state.initializedListeners.clear();
        // The next use reads the asset again and reseeds, which also discards whatever SetSettings
        // had put in place.
        state.settings.reset();
        state.initializeCalled = false;
        state.initialized = false;
        state.configuration.reset();
        state.userConsent.reset();
        state.readyInterstitials.clear();
        state.readyRewarded.clear();
        // Only gathers the references here; the objects are destroyed further down, once the mutex
        // is free.
        for (auto& [unit, banner] : state.banners) leftovers.push_back(banner.strip);
        state.banners.clear();
        if (state.showing && state.showing->view) leftovers.emplace_back(&state.showing->view->gameObject());
        state.showing.reset();
    }
    for (auto& object : leftovers) {
        if (auto* live = object.Get()) engine::Destroy(live);
    }
    // Current, unlike Of, does not add a courier, so a host that never scheduled anything does not
    // gain one merely to shut it down.
    if (auto* delivery = AdDelivery::Current()) delivery->Shutdown();
    Tail().Clear();
}

void RequestAdvertisingIdentifier(std::function<void(const AdvertisingId&)> answer) {
    NoteCall("requestAdvertisingIdentifier");
    // The answer is a one-time function rather than a member of Callbacks, so it is noted directly
    // instead of through Raise. It still arrives on the worker thread in a later frame, and a
    // Reset before then drops it.
    Schedule(0, [answer = std::move(answer)] {
        const AdvertisingId id{"00000000-0000-0000-0000-000000000000", false, {}};
        Note("callback", "onAdvertisingIdentifier", {},
             {{"id", id.id}, {"trackingEnabled", id.trackingEnabled}}, id.id);
        // An empty function is accepted: the answer is recorded and nothing is called.
        if (answer) answer(id);
    });
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { AdNetwork::Reset(); }};
}  // namespace

}  // namespace platform::ads
