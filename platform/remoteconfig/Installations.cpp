#include "platform/remoteconfig/Installations.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/storage/DataFolder.h"
#include "platform/SdkRecord.h"
#include "platform/remoteconfig/WorkerTasks.h"

namespace platform::remoteconfig {

namespace {

SdkRecord& Record() {
    static SdkRecord record("installations");
    return record;
}

std::string NewToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
    return token;
}

// The token kept in the data folder, made (and kept) when there is none or a new one is asked for.
// At namespace scope, so they outlive the worker threads, which are joined when the process ends.
std::mutex tokenMutex;
std::string current;

std::string Token(bool forceRefresh) {
    std::lock_guard lock(tokenMutex);
    const bool saves = engine::DataFolder::IsOpen();
    const auto file =
        saves ? engine::DataFolder::Path() / "remoteconfig" / "installation-token" : std::filesystem::path();
    if (current.empty() && saves) {
        std::ifstream in(file, std::ios::binary);
        current.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (forceRefresh || current.empty()) {
        current = NewToken();
        if (saves) {
            std::error_code ignored;
            std::filesystem::create_directories(file.parent_path(), ignored);
            engine::DataFolder::WriteFileAtomically(file, current);
        }
    }
    return current;
}

}  // namespace

void GetInstallationTokenAsync(bool forceRefresh, std::function<void(TaskStatus, std::string)> completion) {
    Record().Append({{"call", "GetTokenAsync"}, {"forceRefresh", forceRefresh}});
    WorkerTasks::Run([forceRefresh, completion = std::move(completion)] {
        std::string token = Token(forceRefresh);
        // The token identifies the installation: the record says that one came, not which.
        Record().Append({{"callback", "GetTokenAsync"}, {"status", ToString(TaskStatus::RanToCompletion)}});
        if (completion) completion(TaskStatus::RanToCompletion, std::move(token));
    });
}

}  // namespace platform::remoteconfig
