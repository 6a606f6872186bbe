// Player preferences: a persistent, typed key-value store kept in one SQLite file, one open at a time;
// the end of the host that used it closes it.
// Every change is written through at once, so a killed process loses at most the write in flight.
// Safe to call from any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // Opens or creates the store and takes it for this process alone. When the file is unreadable, not a
    // store, damaged, or held by another process: the reason, naming the file, which is left as it was.
    static std::optional<std::string> Open(const std::filesystem::path& databaseFile);
    // Writes again what a failed write kept only in memory, then closes. False when that failed too: the
    // changes since the first failure are lost (logged).
    static bool Close();
    static bool IsOpen();

    // A key holds one kind at a time: setting another kind replaces it, and reading it as another kind
    // gives the default. Keys and strings may hold any bytes, NUL included.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes again whatever a failed write (disk full, I/O error) kept only in memory, and moves recent
    // changes from the write-ahead log into the main file, at most once a second (Close moves the rest).
    // Does nothing when nothing changed.
    static void Save();
    // Writes to the file that failed since the last Open, Close's included. The first failure of a run of
    // them is logged, the rest only counted; the count stays readable after Close, until the host ends.
    static int FailedWrites();
};

}  // namespace engine
