// Firebase-style analytics stand-in: what the mobile analytics SDK would be asked to do. Every call is one
// JSON line in <data>/sdk/firebase-analytics.jsonl (platform/SdkRecord.h) and, for tests, one entry in a
// bounded in-memory tail; the user id and user properties it holds can be read back. The app's dependency
// check completes on a worker thread, as the SDK's task does.
//
// The predefined event and parameter names are the values the SDK's client library publishes.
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

namespace platform::firebase {

// One event parameter: the SDK takes 64-bit integers, doubles and texts.
struct Parameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;

    bool operator==(const Parameter&) const = default;
};

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;

    bool operator==(const LoggedEvent&) const = default;
};

class FirebaseAnalytics {
public:
    static constexpr std::string_view EventTutorialBegin = "tutorial_begin";
    static constexpr std::string_view EventTutorialComplete = "tutorial_complete";
    static constexpr std::string_view EventPostScore = "post_score";
    static constexpr std::string_view EventUnlockAchievement = "unlock_achievement";
    static constexpr std::string_view ParameterSuccess = "success";
    static constexpr std::string_view ParameterScore = "score";
    static constexpr std::string_view ParameterAchievementId = "achievement_id";
    static constexpr std::string_view ParameterLevelName = "level_name";
    static constexpr std::string_view ParameterQuantity = "quantity";
    static constexpr std::string_view ParameterCurrency = "currency";

    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserId(std::string_view id);
    // The SDK keeps one value per property name; a later set replaces it.
    static void SetUserProperty(std::string_view name, std::string_view value);

    // Tests: the newest events logged, oldest first; the last collection switch (true until set); the user
    // id (none until set) and the user properties as the SDK holds them now.
    static std::vector<LoggedEvent> Events();
    static bool CollectionEnabled();
    static std::optional<std::string> UserId();
    static std::map<std::string, std::string> UserProperties();
    static void Reset();
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };

class FirebaseApp {
public:
    // The completion runs once, on a worker thread, after the configured delay.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion);
    static int DependencyChecks();  // started since the last Reset

    // Tests: what the next checks answer and how long they take (Available at once unless set).
    static void SetDependencyCheck(DependencyStatus status, std::chrono::milliseconds delay);
    static void Reset();
};

}  // namespace platform::firebase
