// Crash-reporter stand-in: the collection switch and the user id that crash reports would carry. Every
// call is one JSON line in <data>/sdk/crashlytics.jsonl (platform/SdkRecord.h); the state can be read
// back by tests. Collection is on until switched, as the SDK's default is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::firebase {

class Crashlytics {
public:
    static void SetCrashlyticsCollectionEnabled(bool enabled);
    static void SetUserId(std::string_view id);

    // Tests: the last collection switch (true until set); the user id (none until set).
    static bool CollectionEnabled();
    static std::optional<std::string> UserId();
    static void Reset();
};

}  // namespace platform::firebase
