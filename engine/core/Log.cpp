/*
 * Sends each log line, under one process-wide lock, to stderr from a chosen level up, to the log
 * file if one is open, and to the captures registered at that moment. The settings, the file and
 * the capture list share one state that is built on first use. Captures register themselves when
 * constructed and leave when destroyed. Each guards its own entries with a second lock, taken
 * inside the first while a line is written.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace engine {
namespace {

// The mutex guards the other fields, and each function below that touches them holds it for its
// whole run. The capture pointers are not owned.
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path filePath;
    bool warnedFile = false;
    LogLevel stderrLevel = LogLevel::Warning;
    bool stderrEnabled = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;  // never destroyed before the last log line of static teardown is a risk we accept
    return state;
}

// "2026-01-31T18:04:05.123Z": UTC, so lines sort the same across time zones and daylight-saving changes.
std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 print as 2026-01.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The comparison relies on LogLevel being declared from least to most severe.
    if (state.stderrEnabled && level >= state.stderrLevel) {
        std::fprintf(stderr, "springline: %s: %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (state.file.is_open()) {
        state.file << Timestamp() << ' ' << ToString(level) << ": " << message << '\n';
        // Flushing here hands each line to the system at once, so a later crash of the program
        // does not lose it, and a failed write shows in the check below.
        state.file.flush();
        if (!state.file && !state.warnedFile) {
            // Said once, straight to stderr: a full disk would otherwise repeat it on every line.
            state.warnedFile = true;
            std::fprintf(stderr,
                         "springline: warning: could not write the log file %s; later lines are lost\n",
                         state.filePath.c_str());
        }
    }
    for (auto* capture : state.captures) capture->Append({level, std::string(message)});
}

// Failures are returned rather than logged: the lock is held here, and Write would try to take the
// same non-recursive mutex again.
std::optional<std::string> Log::OpenFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.file.clear();
    state.filePath = path;
    state.warnedFile = false;
    if (path.empty()) return std::nullopt;

    // A bare name such as run.log has no parent path, so the current folder is used.
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        return "cannot write the log file " + path.string() + ": " + folder.string() +
               " is not a usable folder" + (error ? " (" + error.message() + ")" : "");
    if (std::filesystem::exists(path, error)) {
        auto previous = path;
        previous += ".1";
        std::filesystem::rename(path, previous, error);
        // When it cannot move, the old lines stay at the top of the file rather than being lost.
    }
    // Reset so that the message cannot report an errno left by an earlier call; if it stays 0, the
    // general text is used.
    errno = 0;
    state.file.open(path, std::ios::out | std::ios::app);
    if (!state.file.is_open()) {
        return "cannot write the log file " + path.string() + ": " +
               (errno ? std::strerror(errno) : "it cannot be opened");
    }
    return std::nullopt;
}

void Log::SetStderrLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

// Taking the lock waits for a Write in progress, so no line is appended to a capture that is gone.
LogCapture::~LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Append(const LogEntry& entry) {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.message.find(fragment) != std::string::npos;
    }));
}

// An empty fragment, the default, is found in any message, so Count(LogLevel::Error) counts every
// error.
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
