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
    ~SdkRecord();
    SdkRecord(const SdkRecord&) = delete;
    SdkRecord& operator=(const SdkRecord&) = delete;

    // Appends the line (compact JSON, member order kept). A failed write is said once per record.
    void Append(const nlohmann::ordered_json& line);

    // The current file, in the data folder that is open now.
    std::filesystem::path File() const;

private:
    bool OpenFile(const std::filesystem::path& file);
    void CloseFile();

    std::string kind;
    std::mutex mutex;
    bool warned = false;
    int descriptor = -1;             // the open file, kept between lines; -1 when none
    std::filesystem::path openPath;  // the path it was opened at
    std::uintmax_t openSize = 0;     // its size before the line being appended
};

}  // namespace platform
