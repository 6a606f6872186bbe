/*
 * Records SDK initialisation, activation and app events, and supplies the app ids from the
 * settings asset or a test override. The FB calls write a JSON line and update what tests read
 * back: a flag, a counter or the typed event tail. The flag and the counter are atomics, while the
 * override has its own mutex. FB::Reset also clears the override that belongs to FacebookSettings.
 */
#include "platform/facebook/FacebookSdk.h"

#include <atomic>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"

namespace platform::facebook {
namespace {

SdkRecord& Record() {
    static SdkRecord record("facebook");
    return record;
}

RecordedCalls<AppEvent>& Logged() {
    static RecordedCalls<AppEvent> calls;
    return calls;
}

struct FacebookSettingsAsset {
    std::vector<std::string> appIds;
};

// Found by nlohmann's argument-dependent lookup, so it must stay in the same namespace as the
// struct.
void from_json(const nlohmann::json& json, FacebookSettingsAsset& settings) {
    engine::ReadField(json, "appIds", settings.appIds);
}

std::mutex settingsMutex;
// Absent means the asset is used; a present but empty list overrides it with no ids at all.
std::optional<std::vector<std::string>> appIdsForTests;

std::atomic<bool> initialized{false};
std::atomic<int> activations{0};

// Each value with its kind, so the record shows what the SDK was handed and not only its JSON shape.
nlohmann::ordered_json ToJson(const Value& value) {
    // An int32 5 becomes {"type": "int", "value": 5} and an int64 5 has type "long". Each kind in
    // Value needs its own branch below, since nothing returns after the last one.
    return std::visit(
        [](const auto& held) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {{"type", "null"}, {"value", nullptr}};
            if constexpr (std::is_same_v<T, bool>) return {{"type", "bool"}, {"value", held}};
            if constexpr (std::is_same_v<T, std::int32_t>) return {{"type", "int"}, {"value", held}};
            if constexpr (std::is_same_v<T, std::int64_t>) return {{"type", "long"}, {"value", held}};
            if constexpr (std::is_same_v<T, float>) return {{"type", "float"}, {"value", held}};
            if constexpr (std::is_same_v<T, double>) return {{"type", "double"}, {"value", held}};
            if constexpr (std::is_same_v<T, std::string>) return {{"type", "string"}, {"value", held}};
        },
        value);
}

}  // namespace

std::vector<std::string> FacebookSettings::AppIds() {
    {
        // The lock covers just the override and is released before the asset is loaded.
        std::lock_guard lock(settingsMutex);
        if (appIdsForTests) return *appIdsForTests;
    }
    return engine::Resources::LoadSettingsOrDefaults<FacebookSettingsAsset>("Settings/FacebookSettings")
        .appIds;
}

std::string FacebookSettings::AppId() {
    // Taken once, so the emptiness test and front() see the same list even if the override changes
    // meanwhile.
    const auto ids = AppIds();
    return ids.empty() ? std::string() : ids.front();
}

void FacebookSettings::SetAppIdsForTests(std::optional<std::vector<std::string>> ids) {
    std::lock_guard lock(settingsMutex);
    appIdsForTests = std::move(ids);
}

void FB::Init(std::function<void()> onInitComplete) {
    Record().Append({{"call", "init"}});
    // Set before the callback runs, so IsInitialized() is already true inside it.
    initialized = true;
    if (onInitComplete) onInitComplete();
}

bool FB::IsInitialized() { return initialized; }

void FB::ActivateApp() {
    ++activations;
    Record().Append({{"call", "activateApp"}});
}

void FB::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     std::optional<Parameters> parameters) {
    nlohmann::ordered_json line = {{"call", "logAppEvent"}, {"name", name}};
    // Both keys are written even when nothing was passed: a name-only call records null for each,
    // while an empty parameter map records {}.
    line["valueToSum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
    if (parameters) {
        line["parameters"] = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *parameters) line["parameters"][key] = ToJson(value);
    } else {
        line["parameters"] = nullptr;
    }
    Record().Append(line);
    // The parameters are moved here last, after the loop above has read them into the line.
    Logged().Push({std::string(name), valueToSum, std::move(parameters)});
}

std::vector<AppEvent> FB::AppEvents() { return Logged().Snapshot(); }
int FB::Activations() { return activations; }

void FB::Reset() {
    Logged().Clear();
    initialized = false;
    activations = 0;
    FacebookSettings::SetAppIdsForTests(std::nullopt);
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { FB::Reset(); }};
}  // namespace

}  // namespace platform::facebook
