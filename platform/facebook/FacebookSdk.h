// Facebook-style SDK stand-in: initialisation, app activation and app events. Every call is one JSON line
// in <data>/sdk/facebook.jsonl (platform/SdkRecord.h) and, for tests, one entry in a bounded in-memory
// tail. Initialisation completes at once, on the calling thread.
//
// The app ids the game is registered under are the SDK's settings: Settings/FacebookSettings.json,
// {"appIds": ["..."]} (none when the asset is missing or malformed, with one log line for the latter).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::facebook {

// An app-event parameter value as the SDK takes it (an object of any of these kinds, or none).
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;
using Parameters = std::map<std::string, Value>;

struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::optional<Parameters> parameters;  // absent when logged with the name alone

    bool operator==(const AppEvent&) const = default;
};

class FacebookSettings {
public:
    static std::vector<std::string> AppIds();
    // The first app id; empty when there is none.
    static std::string AppId();
    // Tests: these ids in place of the asset's; none returns to the asset.
    static void SetAppIdsForTests(std::optional<std::vector<std::string>> ids);
};

class FB {
public:
    static void Init(std::function<void()> onInitComplete);
    static bool IsInitialized();
    static void ActivateApp();
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum = std::nullopt,
                            std::optional<Parameters> parameters = std::nullopt);

    // Tests: the newest app events, oldest first; app activations since the last Reset.
    static std::vector<AppEvent> AppEvents();
    static int Activations();
    static void Reset();
};

}  // namespace platform::facebook
