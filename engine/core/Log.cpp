#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Warning;
    bool stderrEnabled = true;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;  // never destroyed before the last log line of static teardown is a risk we accept
    return state;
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
    if (state.stderrEnabled && level >= state.stderrLevel) {
        std::fprintf(stderr, "springline: %s: %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (state.file.is_open()) {
        state.file << ToString(level) << ": " << message << '\n';
        state.file.flush();
    }
    for (auto* capture : state.captures) capture->Append({level, std::string(message)});
}

bool Log::OpenFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::out | std::ios::trunc);
    return state.file.is_open();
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
