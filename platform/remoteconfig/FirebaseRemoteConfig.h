// Firebase-style remote configuration stand-in: the default instance's defaults, fetch, activate, key list
// and value conversions. Fetch, activate and set-defaults are tasks that complete on a worker thread, as the
// SDK's do; callers hand what they need to the main thread themselves.
//
// Where the values come from is set by Settings/FirebaseRemoteConfig (or Configure in tests): an HTTP URL
// (fetched with libcurl) or a JSON file; with neither, a fetch completes with nothing new. The document is
// a JSON object of key to value, or the same under "entries"; an object or array value is kept as its JSON
// text. A fetch younger than the cache expiration is answered from the last good document without asking
// the source. The last good document and the active values are kept under <data>/remoteconfig/, so they
// survive a restart; a bad document (HTTP error, malformed JSON, not an object) faults the fetch with one
// log line and keeps the last good one.
//
// Every call is one JSON line in <data>/sdk/remoteconfig.jsonl (platform/SdkRecord.h).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::remoteconfig {

// A default value as the SDK takes it.
using Value = std::variant<bool, std::int64_t, double, std::string>;

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

enum class TaskStatus { RanToCompletion, Canceled, Faulted };
std::string_view ToString(TaskStatus status);

// One value as the SDK answers it: the text and its conversions. A conversion the text does not allow is
// empty (the SDK would throw); an absent key reads as the empty static value.
struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;

    std::optional<bool> BooleanValue() const;
    std::optional<std::int64_t> LongValue() const;
    std::optional<double> DoubleValue() const;
};

struct FetchSettings {
    std::string url;  // http(s) URL of the document; empty: not used
    std::string
        file;  // path of a JSON document (absolute, or relative to the working folder); empty: not used
    std::chrono::milliseconds fetchTimeout{30000};  // the transfer's own limit; 0 or less: none
};

class FirebaseRemoteConfig {
public:
    // Keys of the defaults and of the active values, sorted.
    static std::vector<std::string> Keys();
    // The active value, else the default, else the static empty value.
    static ConfigValue GetValue(std::string_view key);

    // Replaces the defaults. The completion, when given, runs on a worker thread.
    static void SetDefaultsAsync(std::map<std::string, Value> defaults,
                                 std::function<void(TaskStatus)> completion = {});
    // Fetches the document unless the last good one is younger than cacheExpiration. The completion runs
    // once, on a worker thread: RanToCompletion, or Faulted for a failed or bad document.
    static void FetchAsync(std::chrono::milliseconds cacheExpiration,
                           std::function<void(TaskStatus)> completion);
    // Makes the last fetched values active. The completion runs on a worker thread with whether anything
    // new became active.
    static void ActivateAsync(std::function<void(TaskStatus, bool activated)> completion = {});

    // The settings in use: the asset's until Configure is called.
    static FetchSettings Settings();
    // Tests: replaces the settings for the rest of the run (or until Reset).
    static void Configure(FetchSettings settings);
    // Tests: waits until every task started so far has completed.
    static void WaitForIdle();
    static int FetchesFromSource();  // fetches that asked the URL or file since the last Reset
    // Tests: waits for the tasks, then forgets everything held in memory (defaults, settings, values); the
    // next call reads the data folder again, as a restarted program would.
    static void Reset();
};

}  // namespace platform::remoteconfig
