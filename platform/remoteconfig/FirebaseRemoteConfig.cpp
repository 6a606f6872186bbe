/*
 * Serves configuration values from three string maps behind one mutex: defaults, active values and
 * the last fetched document. FetchAsync parses a document from a URL or file into the fetched map,
 * ActivateAsync copies that map over the active one, and GetValue and Keys read only the active
 * and default maps, so a fetch changes no answer until it is activated. The three async calls
 * record themselves, do their work through WorkerTasks and run the completion after releasing the
 * lock. Fetched and active values go to disk and come back through LoadSaved; defaults live only
 * in memory.
 */
#include "platform/remoteconfig/FirebaseRemoteConfig.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/DataFolder.h"
#include "platform/SdkRecord.h"
#include "platform/http/HttpClient.h"
#include "platform/remoteconfig/WorkerTasks.h"

namespace platform::remoteconfig {

namespace {

constexpr std::string_view kSettingsAsset = "Settings/FirebaseRemoteConfig";
// A remote document is a handful of keys; anything far larger is not one.
constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;

using Values = std::map<std::string, std::string, std::less<>>;

// The asset as it is written.
struct SettingsAsset {
    std::string url;
    std::string file;
    std::int64_t fetchTimeoutMilliseconds = 30000;
};

void from_json(const nlohmann::json& json, SettingsAsset& settings) {
    engine::ReadField(json, "url", settings.url);
    engine::ReadField(json, "file", settings.file);
    engine::ReadField(json, "fetchTimeoutMilliseconds", settings.fetchTimeoutMilliseconds);
}

// Wall-clock time, because the result is saved as fetchedAt and compared again after a restart,
// where a steady clock's count would mean nothing.
std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Everything the SDK holds; guarded by `mutex`, never held while a completion runs.
struct State {
    std::mutex mutex;
    bool loaded = false;  // the saved values have been read from the data folder
    // Empty until Configure is called; while empty, Settings() reads the asset instead.
    std::optional<FetchSettings> configured;
    Values defaults;
    Values active;
    // Stays set after activation, since FetchAsync also uses it as the cache.
    std::optional<Values> fetched;  // the last good document
    std::int64_t fetchedAt = 0;     // when it arrived, ms since the epoch
    bool pending = false;           // fetched and not yet activated
    // Counted before the source is read, so failed attempts are included; cached answers are not.
    int fetchesFromSource = 0;
};

// Made before the first task starts (every call reaches it on the caller's thread first), so it outlives
// the worker threads, which are joined when the process ends.
State& Shared() {
    static State state;
    return state;
}

SdkRecord& Record() {
    static SdkRecord record("remoteconfig");
    return record;
}

std::filesystem::path SavedFile() { return engine::DataFolder::Path() / "remoteconfig" / "values.json"; }

// Starting from an explicit object makes an empty map come out as {} and not null, which the
// is_object checks in LoadSaved would skip.
nlohmann::json ToJson(const Values& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

// Entries that are not strings are dropped; ToJson writes nothing but strings, so this affects
// only a file changed by something else.
Values FromJson(const nlohmann::json& object) {
    Values values;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
    }
    return values;
}

// Reads what a previous run kept. Caller holds the lock.
void LoadSaved(State& state) {
    if (state.loaded) return;
    // Set before any of the early returns, so a closed data folder, an absent file or an
    // unreadable one is tried once and not again until Reset.
    state.loaded = true;
    if (!engine::DataFolder::IsOpen()) return;
    const auto file = SavedFile();
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) return;
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const nlohmann::json saved = engine::ParseSettingsText(text);
        if (saved.contains("active") && saved["active"].is_object()) state.active = FromJson(saved["active"]);
        if (saved.contains("fetched") && saved["fetched"].is_object()) {
            state.fetched = FromJson(saved["fetched"]);
            state.fetchedAt = saved.value("fetchedAt", std::int64_t{0});
            // Keeping the pending flag lets a document fetched in one run be activated in the
            // next.
            state.pending = saved.value("pending", false);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("Remote config stand-in: {} is unreadable ({}); starting without saved values",
                             file.string(), error.what());
    }
}

// Caller holds the lock.
void Save(const State& state) {
    if (!engine::DataFolder::IsOpen()) return;
    nlohmann::ordered_json saved;
    saved["active"] = ToJson(state.active);
    if (state.fetched) {
        saved["fetched"] = ToJson(*state.fetched);
        saved["fetchedAt"] = state.fetchedAt;
        saved["pending"] = state.pending;
    }
    const auto file = SavedFile();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    engine::DataFolder::WriteFileAtomically(file, saved.dump(2));
}

// Defaults are stored as text, like remote values, so ConfigValue converts both the same way: true
// becomes "true", and the integer 5 becomes "5".
std::string ToText(const Value& value) {
    return std::visit(
        [](const auto& typed) -> std::string {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, bool>) {
                return typed ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return typed;
            } else {
                return fmt::format("{}", typed);
            }
        },
        value);
}

// The document's values as texts. Throws with the reason when it is not a document.
Values ParseDocument(std::string_view body) {
    nlohmann::json document = engine::ParseSettingsText(body);
    if (!document.is_object()) throw std::runtime_error("the document is not a JSON object");
    // An "entries" key switches to the wrapped form: its object replaces the document and its
    // sibling keys are ignored. A flat document therefore cannot have a plain key of that name.
    if (document.contains("entries")) {
        if (!document["entries"].is_object()) throw std::runtime_error("\"entries\" is not a JSON object");
        // The json assignment takes its argument by value, so the inner object is moved out before
        // the outer one that owns it is released.
        document = std::move(document["entries"]);
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_null()) {
            // A null reads as an empty text, which BooleanValue takes as false and the number
            // conversions refuse.
            values[key] = "";
        } else {
            values[key] = value.dump();  // numbers, booleans, and objects or arrays as their JSON text
        }
    }
    return values;
}

// The body at the URL; throws with the reason on any failure.
std::string Download(const std::string& url, std::chrono::milliseconds timeout) {
    auto answer = http::HttpClient::Fetch(url, timeout, kMaxDocumentBytes);
    if (answer.isNetworkError) throw std::runtime_error(answer.error);
    // Only 2xx statuses count as a document: 204 passes this check, 304 and 404 do not. The
    // exception text ends up in FetchAsync's warning.
    if (answer.status < 200 || answer.status > 299)
        throw std::runtime_error(fmt::format("HTTP status {}", answer.status));
    return std::move(answer.text);
}

std::string ReadDocumentFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error(fmt::format("cannot read {}: {}", path, error.message()));
    // Checked before reading, so an oversized file is never loaded into memory; Download passes
    // the same limit to the HTTP client.
    if (size > kMaxDocumentBytes) throw std::runtime_error("the document is larger than 1 MiB");
    std::ifstream in(path, std::ios::binary);
    std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A stream that failed to open has its fail bit set without end-of-file, so it throws here
    // instead of passing on an empty body.
    if (!in && !in.eof()) throw std::runtime_error(fmt::format("cannot read {}", path));
    return body;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

std::string_view ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Canceled: return "Canceled";
        case TaskStatus::Faulted: return "Faulted";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Faulted";
}

// Matches whole words without regard to case: "YES" is true, "Off" is false, "2" has no value. An
// empty text is false, so an absent key reads as false too.
std::optional<bool> ConfigValue::BooleanValue() const {
    static const std::set<std::string, std::less<>> truths{"1", "true", "t", "yes", "y", "on"};
    static const std::set<std::string, std::less<>> falsehoods{"0", "false", "f", "no", "n", "off", ""};
    const std::string lowered = Lowered(StringValue);
    if (truths.contains(lowered)) return true;
    if (falsehoods.contains(lowered)) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* begin = StringValue.data();
    const char* end = begin + StringValue.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The entire text must be the number: "42" gives 42, while "42 ", "+42", "4.2" and the empty
    // text give nothing. A number beyond 64 bits, such as 9223372036854775808, is refused through
    // the error code.
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    double value = 0;
    const char* begin = StringValue.data();
    const char* end = begin + StringValue.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Same whole-text rule as LongValue, but fractions and exponents are accepted: "1e3" gives
    // 1000. from_chars ignores the locale, so the decimal separator is always a point.
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

std::vector<std::string> FirebaseRemoteConfig::Keys() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    LoadSaved(state);
    // The set merges a key found in both maps into one entry and gives the sorted order.
    std::set<std::string> keys;
    for (const auto& entry : state.defaults) keys.insert(entry.first);
    for (const auto& entry : state.active) keys.insert(entry.first);
    return {keys.begin(), keys.end()};
}

ConfigValue FirebaseRemoteConfig::GetValue(std::string_view key) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    LoadSaved(state);
    // The active map is searched first, so a remote value hides a default with the same key, even
    // when the remote text is empty. The maps' transparent comparator lets find take the
    // string_view without building a string.
    if (auto found = state.active.find(key); found != state.active.end()) {
        return {found->second, ValueSource::RemoteValue};
    }
    if (auto found = state.defaults.find(key); found != state.defaults.end()) {
        return {found->second, ValueSource::DefaultValue};
    }
    return {};
}

void FirebaseRemoteConfig::SetDefaultsAsync(std::map<std::string, Value> defaults,
                                            std::function<void(TaskStatus)> completion) {
    Values texts;
    nlohmann::ordered_json line{{"call", "SetDefaultsAsync"}};
    // Converted on the caller's thread, so the record holds the defaults as texts before the task
    // is started.
    for (const auto& [key, value] : defaults) texts[key] = ToText(value);
    line["defaults"] = ToJson(texts);
    Record().Append(line);
    Shared();
    WorkerTasks::Run([texts = std::move(texts), completion = std::move(completion)]() mutable {
        {
            State& state = Shared();
            std::lock_guard lock(state.mutex);
            LoadSaved(state);
            // Replaces the whole map: keys from an earlier call that are not in this one are gone.
            state.defaults = std::move(texts);
        }
        Record().Append(
            {{"callback", "SetDefaultsAsync"}, {"status", ToString(TaskStatus::RanToCompletion)}});
        // Runs outside the locked block, because std::mutex is not recursive and a completion that
        // calls GetValue would otherwise block on its own thread.
        if (completion) completion(TaskStatus::RanToCompletion);
    });
}

void FirebaseRemoteConfig::FetchAsync(std::chrono::milliseconds cacheExpiration,
                                      std::function<void(TaskStatus)> completion) {
    // Copied when the call is made, so a later Configure does not affect this fetch. Settings()
    // also creates the shared state on this thread before the task starts.
    const FetchSettings settings = Settings();
    Record().Append({{"call", "FetchAsync"}, {"cacheExpirationMilliseconds", cacheExpiration.count()}});
    WorkerTasks::Run([settings, cacheExpiration, completion = std::move(completion)] {
        State& state = Shared();
        auto finish = [&](TaskStatus status, std::string_view how) {
            Record().Append({{"callback", "FetchAsync"}, {"status", ToString(status)}, {"source", how}});
            if (completion) completion(status);
        };
        bool cached = false;
        {
            std::lock_guard lock(state.mutex);
            // Needed before the Save below, which would otherwise overwrite the saved active
            // values with an empty map. It also lets a document from an earlier run answer from
            // the cache.
            LoadSaved(state);
            const std::int64_t age = NowMilliseconds() - state.fetchedAt;
            // With an expiration of 60000, a document 59999 ms old is a cache hit and one 60000 ms
            // old is not; an expiration of 0 goes to the source every time. A negative age, after
            // the clock was set back, also counts as stale.
            cached = state.fetched && age >= 0 && age < cacheExpiration.count();
        }
        if (cached) {
            // A cache hit leaves the pending flag alone, so activating afterwards reports true
            // only if that document had not been activated yet.
            finish(TaskStatus::RanToCompletion, "cache");
            return;
        }
        if (settings.url.empty() && settings.file.empty()) {
            engine::Log::Info("Remote config stand-in: no URL or file is set, so the fetch brings nothing");
            // With no source the task ends as Faulted, without counting as a fetch from the
            // source.
            finish(TaskStatus::Faulted, "none");
            return;
        }
        // The URL wins when both are set; the file is not a fallback for a failed download.
        const std::string source = settings.url.empty() ? settings.file : settings.url;
        try {
            {
                std::lock_guard lock(state.mutex);
                ++state.fetchesFromSource;
            }
            // Reading and parsing run without the lock, so GetValue and Keys are not held up for
            // the length of a download. State changes only after both have succeeded, which is
            // what keeps the last good values on failure.
            const std::string body = settings.url.empty() ? ReadDocumentFile(settings.file)
                                                          : Download(settings.url, settings.fetchTimeout);
            Values values = ParseDocument(body);
            {
                std::lock_guard lock(state.mutex);
                state.fetched = std::move(values);
                state.fetchedAt = NowMilliseconds();
                state.pending = true;
                Save(state);
            }
            finish(TaskStatus::RanToCompletion, settings.url.empty() ? "file" : "url");
        } catch (const std::exception& error) {
            engine::Log::Warning(
                "Remote config stand-in: the fetch from {} failed ({}); the last good values stay", source,
                error.what());
            finish(TaskStatus::Faulted, settings.url.empty() ? "file" : "url");
        }
    });
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void(TaskStatus, bool)> completion) {
    Record().Append({{"call", "ActivateAsync"}});
    Shared();
    WorkerTasks::Run([completion = std::move(completion)] {
        bool activated = false;
        {
            State& state = Shared();
            std::lock_guard lock(state.mutex);
            LoadSaved(state);
            if (state.fetched && state.pending) {
                // Copied, not moved, because the fetched document must remain for later cache
                // checks. The active map is replaced whole, so keys missing from the new document
                // fall back to their defaults.
                state.active = *state.fetched;
                state.pending = false;
                activated = true;
                Save(state);
            }
        }
        Record().Append({{"callback", "ActivateAsync"},
                         {"status", ToString(TaskStatus::RanToCompletion)},
                         {"activated", activated}});
        if (completion) completion(TaskStatus::RanToCompletion, activated);
    });
}

FetchSettings FirebaseRemoteConfig::Settings() {
    {
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        // Returning a copy ends the use of shared state here; the asset is then loaded with the
        // lock released.
        if (state.configured) return *state.configured;
    }
    const SettingsAsset& asset = engine::Resources::LoadSettingsOrDefaults<SettingsAsset>(kSettingsAsset);
    return {asset.url, asset.file, std::chrono::milliseconds(asset.fetchTimeoutMilliseconds)};
}

// Leaves fetched values in place, so a fetch within the cache time is still answered from the
// previous source's document.
void FirebaseRemoteConfig::Configure(FetchSettings settings) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.configured = std::move(settings);
}

void FirebaseRemoteConfig::WaitForIdle() { WorkerTasks::WaitForIdle(); }

int FirebaseRemoteConfig::FetchesFromSource() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.fetchesFromSource;
}

void FirebaseRemoteConfig::Reset() {
    // Must come before the lock: running tasks need the mutex to finish, so waiting while holding
    // it would deadlock. Waiting also keeps a late task from writing into the cleared state.
    WorkerTasks::WaitForIdle();
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Makes the next query or task read the saved file again, which is left untouched here.
    state.loaded = false;
    state.configured.reset();
    state.defaults.clear();
    state.active.clear();
    state.fetched.reset();
    state.fetchedAt = 0;
    state.pending = false;
    state.fetchesFromSource = 0;
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { FirebaseRemoteConfig::Reset(); }};
}  // namespace

}  // namespace platform::remoteconfig
