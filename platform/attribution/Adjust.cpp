/*
 * Turns each SDK call into a JSON line for the record file and an entry in memory, and answers
 * queries from what the calls left behind. A call that changes state does so under the mutex,
 * releases it, and only then goes through Append. The mutex covers the start count, the enabled
 * flag, the consent and the callback; the RecordedCalls lists are used without it. Events and ad
 * revenues are also kept as whole structs, so tests can compare them without parsing JSON.
 */
#include "platform/attribution/Adjust.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::attribution {
namespace {

// Created on first use, which C++ makes thread-safe and independent of the order in which static
// objects in other sources are initialised. Sdk() relies on the same rule.
SdkRecord& Record() {
    static SdkRecord record("attribution");
    return record;
}

struct State {
    std::mutex mutex;
    RecordedCalls<Call> calls;
    RecordedCalls<Event> events;
    RecordedCalls<AdRevenue> revenues;
    int starts = 0;
    bool enabled = false;
    std::optional<bool> consent;
    std::function<void(const Attribution&)> attributionChanged;
};

State& Sdk() {
    static State state;
    return state;
}

const char* ToString(Environment environment) {
    return environment == Environment::Production ? "production" : "sandbox";
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "verbose";
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
        case LogLevel::Assert: return "assert";
        case LogLevel::Suppress: return "suppress";
    }
    // A value outside the enum still yields a string, so the start line gets written.
    return "?";
}

// Starting from an object makes empty parameters come out as {} and not null. For a repeated key
// the last value wins in the first one's place: a=1, b=2, a=3 becomes {"a":"3","b":"2"}, while the
// stored Event keeps all three pairs.
nlohmann::ordered_json ToJson(const Parameters& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

// The line is passed on as an lvalue because it is needed again for the in-memory copy. Strings in
// it must be valid UTF-8, since dump throws on anything else.
void Append(std::string name, nlohmann::ordered_json line) {
    Record().Append(line);
    Sdk().calls.Push({std::move(name), line.dump()});
}

}  // namespace

// A repeated start is not refused: it raises the count, enables the SDK again after
// SetEnabled(false) and replaces the earlier callback, even with an empty one.
void Adjust::Start(const Config& config) {
    {
        auto& sdk = Sdk();
        std::lock_guard lock(sdk.mutex);
        ++sdk.starts;
        sdk.enabled = true;
        sdk.attributionChanged = config.attributionChanged;
    }
    Append("start", {{"call", "start"},
                     {"appTokenSet", !config.appToken.empty()},
                     {"environment", ToString(config.environment)},
                     {"logLevel", ToString(config.logLevel)},
                     {"sendInBackground", config.sendInBackground},
                     {"eventBuffering", config.eventBufferingEnabled},
                     {"launchDeferredDeeplink", config.launchDeferredDeeplink},
                     {"callbackObject", config.callbackObjectName}});
}

void Adjust::SetEnabled(bool enabled) {
    {
        auto& sdk = Sdk();
        std::lock_guard lock(sdk.mutex);
        sdk.enabled = enabled;
    }
    Append("setEnabled", {{"call", "setEnabled"}, {"enabled", enabled}});
}

void Adjust::TrackMeasurementConsent(bool granted) {
    {
        auto& sdk = Sdk();
        std::lock_guard lock(sdk.mutex);
        sdk.consent = granted;
    }
    Append("trackMeasurementConsent", {{"call", "trackMeasurementConsent"}, {"granted", granted}});
}

// Recorded whether or not the SDK has been started or is enabled, as no state is consulted.
void Adjust::TrackEvent(const Event& event) {
    nlohmann::ordered_json line = {{"call", "trackEvent"}, {"token", event.token}};
    line["callbackParameters"] = ToJson(event.callbackParameters);
    line["partnerParameters"] = ToJson(event.partnerParameters);
    // Currency is written only beside a revenue, so an event with a currency alone shows neither.
    // A revenue of 0 is still a set value and is written.
    if (event.revenue) {
        line["revenue"] = *event.revenue;
        line["currency"] = event.currency;
    }
    if (!event.transactionId.empty()) line["transactionId"] = event.transactionId;
    Append("trackEvent", std::move(line));
    Sdk().events.Push(event);
}

void Adjust::TrackAdRevenue(const AdRevenue& revenue) {
    Append("trackAdRevenue", {{"call", "trackAdRevenue"},
                              {"source", revenue.source},
                              {"amount", revenue.amount},
                              {"currency", revenue.currency},
                              {"network", revenue.network},
                              {"unit", revenue.unit},
                              {"placement", revenue.placement}});
    Sdk().revenues.Push(revenue);
}

void Adjust::OnPause() { Append("onPause", {{"call", "onPause"}}); }
void Adjust::OnResume() { Append("onResume", {{"call", "onResume"}}); }

void Adjust::UpdateConversionValue(int value) {
    Append("updateConversionValue", {{"call", "updateConversionValue"}, {"value", value}});
}

// The three lists fill separately: after Start, TrackEvent and OnPause, Calls holds three entries
// and Events one, so their indexes do not correspond.
std::vector<Call> Adjust::Calls() { return Sdk().calls.Snapshot(); }
std::vector<Event> Adjust::Events() { return Sdk().events.Snapshot(); }
std::vector<AdRevenue> Adjust::AdRevenues() { return Sdk().revenues.Snapshot(); }

int Adjust::Starts() {
    auto& sdk = Sdk();
    std::lock_guard lock(sdk.mutex);
    return sdk.starts;
}

bool Adjust::IsEnabled() {
    auto& sdk = Sdk();
    std::lock_guard lock(sdk.mutex);
    return sdk.enabled;
}

// Three answers are possible: empty means nothing was reported, which differs from a reported
// refusal.
std::optional<bool> Adjust::MeasurementConsent() {
    auto& sdk = Sdk();
    std::lock_guard lock(sdk.mutex);
    return sdk.consent;
}

// The callback is copied under the lock and run after its release. It may call back into Adjust,
// for example IsEnabled, which takes the same non-recursive mutex and would deadlock if it were
// still held. The copy also stays valid if the callback starts or resets the SDK.
void Adjust::ChangeAttributionForTests(const Attribution& attribution) {
    std::function<void(const Attribution&)> callback;
    {
        auto& sdk = Sdk();
        std::lock_guard lock(sdk.mutex);
        callback = sdk.attributionChanged;
    }
    Append("attributionChanged", {{"call", "attributionChanged"}, {"network", attribution.network}});
    if (callback) callback(attribution);
}

// Clears the memory side only; lines already appended to the record are not touched here. The
// callback is dropped too, so a later attribution change reaches nobody until the next Start.
void Adjust::Reset() {
    auto& sdk = Sdk();
    sdk.calls.Clear();
    sdk.events.Clear();
    sdk.revenues.Clear();
    std::lock_guard lock(sdk.mutex);
    sdk.starts = 0;
    sdk.enabled = false;
    sdk.consent.reset();
    sdk.attributionChanged = {};
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Adjust::Reset(); }};
}  // namespace

}  // namespace platform::attribution
