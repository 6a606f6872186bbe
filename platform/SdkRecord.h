// SdkRecord: the file a vendor-SDK stand-in writes one JSON line to for every call and callback, at
// <data>/sdk/<kind>.jsonl, so tests and people can see what the game asked of the outside world. The file
// rotates: past maxBytes it becomes <kind>.jsonl.1 (replacing the one before) and a new file starts, so a
// long soak run keeps at most two files. With no data folder open nothing is written. Thread-safe: SDK
// callbacks arrive on worker threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class SdkRecord {
public:
    static constexpr std::uintmax_t maxBytes = 1024 * 1024;

    explicit SdkRecord(std::string kind) : kind(std::move(kind)) {}

    // Appends the line (compact JSON, member order kept). A failed write is said once per record.
    void Append(const nlohmann::ordered_json& line);

    // The current file, in the data folder that is open now.
    std::filesystem::path File() const;

private:
    std::string kind;
    std::mutex mutex;
    bool warned = false;
};

}  // namespace platform
