#include "platform/firebase/FirebaseInstallations.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "platform/SdkRecord.h"

namespace platform::firebase {
namespace {

constexpr const char* kFile = "firebase-installations.json";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

SdkRecord& Record() {
    static SdkRecord record("firebase-installations");
    return record;
}

struct Identity {
    std::string id;
    std::string token;
};

// Guards the kept identity and the test settings; never held while a completion runs.
struct State {
    std::mutex mutex;
    std::optional<Identity> unsaved;  // used while no data folder is open
    std::optional<std::string> failure;
    std::chrono::milliseconds delay{0};
    int requests = 0;
};

State& Shared() {
    static State state;
    return state;
}

std::string RandomText(std::size_t length) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kUrlSafe.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += kUrlSafe[pick(device)];
    return text;
}

// 22 URL-safe characters whose first is one of c, d, e, f, as the service's installation ids are.
std::string NewId() {
    std::random_device device;
    std::string id(1, "cdef"[device() % 4]);
    return id + RandomText(21);
}

std::string NewToken() { return "standin." + RandomText(43); }

// A file that cannot be read gives a new identity: the stand-in's own state, nothing of the player's.
std::optional<Identity> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const auto json = nlohmann::json::parse(text);
        Identity identity{json.at("id").get<std::string>(), json.at("token").get<std::string>()};
        if (!identity.id.empty() && !identity.token.empty()) return identity;
    } catch (const std::exception&) {
    }
    engine::Log::Warning("Installations stand-in: {} is unreadable; a new installation begins",
                         file.string());
    return std::nullopt;
}

// The identity of this data folder (empty path: none open), made on first use; a refresh renews the token.
Identity Current(const std::filesystem::path& folder, bool refreshToken) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    if (folder.empty()) {
        if (!state.unsaved) state.unsaved = Identity{NewId(), NewToken()};
        if (refreshToken) state.unsaved->token = NewToken();
        return *state.unsaved;
    }
    const auto file = folder / "sdk" / kFile;
    auto identity = ReadFile(file);
    const bool changed = !identity || refreshToken;
    if (!identity) identity = Identity{NewId(), NewToken()};
    if (refreshToken) identity->token = NewToken();
    if (changed) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        const nlohmann::ordered_json json = {{"id", identity->id}, {"token", identity->token}};
        engine::DataFolder::WriteFileAtomically(file, json.dump());
    }
    return *identity;
}

enum class Asked { Id, Token };

void Request(Asked asked, bool forceRefresh, std::function<void(InstallationsResult)> completion) {
    const char* call = asked == Asked::Id ? "getIdAsync" : "getTokenAsync";
    std::optional<std::string> failure;
    std::chrono::milliseconds delay;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        failure = state.failure;
        delay = state.delay;
        ++state.requests;
    }
    nlohmann::ordered_json line = {{"call", call}};
    if (asked == Asked::Token) line["forceRefresh"] = forceRefresh;
    Record().Append(line);
    // The folder is read here, on the caller's thread: the worker must not race a test closing it.
    const auto folder = engine::DataFolder::IsOpen() ? engine::DataFolder::Path() : std::filesystem::path();
    // Detached like the SDK's task: nothing waits for it, and the completion owns what it touches.
    std::thread([asked, forceRefresh, call, failure, delay, folder, completion = std::move(completion)] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        InstallationsResult result;
        if (failure) {
            result.error = *failure;
        } else {
            const Identity identity = Current(folder, asked == Asked::Token && forceRefresh);
            result.succeeded = true;
            result.value = asked == Asked::Id ? identity.id : identity.token;
        }
        Record().Append({{"callback", call}, {"succeeded", result.succeeded}, {"error", result.error}});
        if (completion) completion(std::move(result));
    }).detach();
}

}  // namespace

void FirebaseInstallations::GetIdAsync(std::function<void(InstallationsResult)> completion) {
    Request(Asked::Id, false, std::move(completion));
}

void FirebaseInstallations::GetTokenAsync(bool forceRefresh,
                                          std::function<void(InstallationsResult)> completion) {
    Request(Asked::Token, forceRefresh, std::move(completion));
}

void FirebaseInstallations::SetFailure(std::optional<std::string> error) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.failure = std::move(error);
}

void FirebaseInstallations::SetDelay(std::chrono::milliseconds delay) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.delay = delay;
}

int FirebaseInstallations::Requests() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.requests;
}

void FirebaseInstallations::Reset() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.unsaved.reset();
    state.failure.reset();
    state.delay = std::chrono::milliseconds{0};
    state.requests = 0;
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { FirebaseInstallations::Reset(); }};
}  // namespace

}  // namespace platform::firebase
