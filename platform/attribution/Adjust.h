// Attribution SDK stand-in: what the attribution service's client library would be asked to do. Every call
// is one JSON line in <data>/sdk/attribution.jsonl (platform/SdkRecord.h) and, for tests, one entry in a
// bounded in-memory tail. The app token is the game's account secret: the record says only whether one was
// set, never its text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::attribution {

enum class Environment { Sandbox, Production };
enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// What the service attributed the install to.
struct Attribution {
    std::string network;
};

struct Config {
    std::string appToken;
    Environment environment = Environment::Sandbox;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
    std::string callbackObjectName;  // the scene object the callbacks reach
    std::function<void(const Attribution&)> attributionChanged;
};

using Parameters = std::vector<std::pair<std::string, std::string>>;

// One tracked event. An empty token is sent as it is: the service drops such events.
struct Event {
    std::string token;
    Parameters callbackParameters;
    Parameters partnerParameters;
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;

    bool operator==(const Event&) const = default;
};

struct AdRevenue {
    std::string source;
    double amount = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;

    bool operator==(const AdRevenue&) const = default;
};

// One call as the record names it ("start", "trackEvent", ...), with its JSON line.
struct Call {
    std::string name;
    std::string line;
};

class Adjust {
public:
    static void Start(const Config& config);
    static void SetEnabled(bool enabled);
    static void TrackMeasurementConsent(bool granted);
    static void TrackEvent(const Event& event);
    static void TrackAdRevenue(const AdRevenue& revenue);
    // The Android layer's lifecycle notifications.
    static void OnPause();
    static void OnResume();
    static void UpdateConversionValue(int value);

    // Tests: the newest calls, events and revenues, oldest first; the SDK's state since the last Reset.
    static std::vector<Call> Calls();
    static std::vector<Event> Events();
    static std::vector<AdRevenue> AdRevenues();
    static int Starts();
    static bool IsEnabled();
    static std::optional<bool> MeasurementConsent();  // empty until reported
    // The service's attribution callback, as if it arrived now (main thread, as the SDK delivers it).
    static void ChangeAttributionForTests(const Attribution& attribution);
    static void Reset();
};

}  // namespace platform::attribution
