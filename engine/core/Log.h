// Log: info, warning and error lines to stderr and to a log file, with a capture sink for tests.
// Safe to call from any thread. Stderr shows warnings and errors; the log file and captures get all.
// Each line of the file starts with its UTC time to the millisecond: "2026-01-31T18:04:05.123Z warning: ...".
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Writes every line to this file from now on, creating its folder if needed. The file a previous run
    // left is kept as "<file>.1" (replacing the one before), so a crashed run's lines survive the next
    // start. Empty path closes it. On failure: the reason, naming the file; lines then reach stderr only.
    static std::optional<std::string> OpenFile(const std::filesystem::path& path);
    // The lowest level that reaches stderr (Warning unless changed).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Records every line written while it is alive (nested captures each see every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Lines whose text contains the fragment, optionally only of one level.
    int Count(std::string_view fragment) const;
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

private:
    friend class Log;
    void Append(const LogEntry& entry);
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

const char* ToString(LogLevel level);

}  // namespace engine
