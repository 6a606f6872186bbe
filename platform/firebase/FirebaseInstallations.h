// Installations stand-in: the id the services know this installation by, and the auth token that
// requests to them (remote configuration) carry. Both are made on first request and kept in
// <data>/sdk/firebase-installations.json, so they stay the same across runs on one data folder; without a
// data folder open they live for the process only. A forced refresh makes a new token, never a new id.
//
// Each request completes once on a worker thread, as the SDK's tasks do. Every request and completion is
// one JSON line in <data>/sdk/firebase-installations.jsonl; the record says that an id or token came,
// never its text.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform::firebase {

// The outcome of one request: the value, or the error text when it failed.
struct InstallationsResult {
    bool succeeded = false;
    std::string value;
    std::string error;
};

class FirebaseInstallations {
public:
    static void GetIdAsync(std::function<void(InstallationsResult)> completion);
    static void GetTokenAsync(bool forceRefresh, std::function<void(InstallationsResult)> completion);

    // Tests: the next requests fail with this text (none: they succeed) after this delay.
    static void SetFailure(std::optional<std::string> error);
    static void SetDelay(std::chrono::milliseconds delay);
    static int Requests();  // started since the last Reset
    static void Reset();
};

}  // namespace platform::firebase
