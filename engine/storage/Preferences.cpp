#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Written into the file's kind column: never renumber.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// Alternatives in Kind's order.
using Value = std::variant<int, float, std::string>;

Kind KindOf(const Value& value) { return static_cast<Kind>(value.index() + 1); }

const char* EntryName(Kind kind) {
    switch (kind) {
        case Kind::Int: return "an int entry";
        case Kind::Float: return "a float entry";
        case Kind::String: return "a string entry";
    }
    return "an entry";
}

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    std::string file;
    // A copy of every row: reads never touch the disk, and the exclusive lock keeps other writers out.
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> entries;
    bool fileBehind = false;  // a write failed, so memory holds changes the file lacks
    int failedWrites = 0;     // since Open; kept after Close for the caller's verdict
    bool changedSinceSave = false;
    bool warnedNotOpen = false;
    // When Save last moved the log into the file, or when the store was opened, when the file was whole.
    std::optional<std::chrono::steady_clock::time_point> lastCheckpoint;

    ~Store() { CloseDatabase(); }

    void CloseDatabase() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(eraseAll);
        upsert = erase = eraseAll = nullptr;
        // Closing the last connection moves the write-ahead log into the file and removes the log.
        sqlite3_close_v2(db);
        db = nullptr;
        file.clear();
        entries.clear();
        fileBehind = changedSinceSave = false;
        lastCheckpoint.reset();
    }
};

Store& TheStore() {
    static Store store;
    // A store left open closes with its host (its refused changes get their last chance then), and the
    // failure count goes with it: a caller that wants the verdict reads it before the host ends.
    static const bool resetWithHost = [] {
        HostState::OnHostEndAfterHolders([] {
            Preferences::Close();
            std::lock_guard lock(store.mutex);
            store.failedWrites = 0;
            store.warnedNotOpen = false;
        });
        return true;
    }();
    (void)resetWithHost;
    return store;
}

bool RequireOpen(Store& store) {
    if (store.db) return true;
    assert(false && "open the preference store before use: call engine::Preferences::Open at start-up");
    if (!store.warnedNotOpen) {
        store.warnedNotOpen = true;
        Log::Error(
            "preferences used before the preference store was opened: reads give defaults, writes are "
            "dropped");
    }
    return false;
}

// SQLite's reason for the last failure, with the system's where it has one.
std::string Reason(sqlite3* db) {
    std::string reason = sqlite3_errmsg(db);
    int code = sqlite3_errcode(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        reason += " (another process is using it)";
    } else if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL) &&
               sqlite3_system_errno(db)) {
        reason += std::string(" (") + std::strerror(sqlite3_system_errno(db)) + ")";
    }
    return reason;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A default string_view has no data pointer, which SQLite would store as NULL rather than "".
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Steps a prepared write to its end; the reason on failure.
std::optional<std::string> Run(sqlite3* db, sqlite3_stmt* statement, int bound = SQLITE_OK) {
    int result = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    std::optional<std::string> error;
    if (result != SQLITE_DONE) error = Reason(db);
    sqlite3_reset(statement);
    return error;
}

std::optional<std::string> Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
    return Reason(db);
}

std::optional<std::string> WriteEntry(Store& store, std::string_view key, const Value& value) {
    sqlite3_stmt* statement = store.upsert;
    int bound = BindText(statement, 1, key);
    if (bound == SQLITE_OK) bound = sqlite3_bind_int(statement, 2, static_cast<int>(KindOf(value)));
    if (bound == SQLITE_OK) {
        if (auto* number = std::get_if<int>(&value)) {
            bound = sqlite3_bind_int(statement, 3, *number);
        } else if (auto* real = std::get_if<float>(&value)) {
            bound = sqlite3_bind_double(statement, 3, *real);  // exact: every float is a double
        } else {
            bound = BindText(statement, 3, std::get<std::string>(value));
        }
    }
    return Run(store.db, statement, bound);
}

void NoteWriteFailure(Store& store, const char* what, const std::string& reason) {
    ++store.failedWrites;
    // Said when the file falls behind, not at every write after it: a full disk would repeat it each frame.
    // Never the key's value: entries may be secrets.
    if (!store.fileBehind) {
        Log::Error(
            "preferences: could not save {} to {}: {}; changes are kept in memory until a save succeeds",
            what, store.file, reason);
    }
    store.fileBehind = true;
}

// Brings the file to memory's state in one transaction, or leaves it as it was. A failure is logged only
// when it is the last chance: the fall behind was already said.
bool RewriteFile(Store& store, bool lastChance) {
    std::optional<std::string> error = Exec(store.db, "BEGIN IMMEDIATE");
    if (!error) error = Run(store.db, store.eraseAll);
    for (auto it = store.entries.begin(); !error && it != store.entries.end(); ++it) {
        error = WriteEntry(store, it->first, it->second);
    }
    if (!error) error = Exec(store.db, "COMMIT");
    if (error) {
        Exec(store.db, "ROLLBACK");
        ++store.failedWrites;
        if (lastChance)
            Log::Error("preferences: {} lacks the changes made since saving failed; they are lost: {}",
                       store.file, *error);
        return false;
    }
    store.fileBehind = false;
    Log::Info("preferences: {} holds every change again", store.file);
    return true;
}

// Reads every row into memory. Rows of a kind this version does not know are left in the file and skipped.
std::optional<std::string> LoadEntries(Store& store) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(store.db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr) !=
        SQLITE_OK) {
        return Reason(store.db);
    }
    int skipped = 0;
    int result;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key =
            keyText ? std::string(keyText, static_cast<size_t>(sqlite3_column_bytes(select, 0))) : "";
        int type = sqlite3_column_type(select, 2);
        std::optional<Value> value;
        switch (static_cast<Kind>(sqlite3_column_int(select, 1))) {
            case Kind::Int:
                if (type == SQLITE_INTEGER) {
                    sqlite3_int64 number = sqlite3_column_int64(select, 2);
                    if (number >= INT_MIN && number <= INT_MAX) value = static_cast<int>(number);
                }
                break;
            case Kind::Float:
                if (type == SQLITE_NULL) {
                    value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
                } else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                    double real = sqlite3_column_double(select, 2);
                    if (!std::isfinite(real) || std::fabs(real) <= FLT_MAX) value = static_cast<float>(real);
                }
                break;
            case Kind::String:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 2));
                    value =
                        bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, 2))) : "";
                }
                break;
        }
        if (value) {
            store.entries.insert_or_assign(std::move(key), std::move(*value));
        } else {
            ++skipped;
        }
    }
    std::optional<std::string> error;
    if (result != SQLITE_DONE) error = Reason(store.db);
    sqlite3_finalize(select);
    if (skipped > 0) {
        Log::Warning(
            "preferences: {} entries in {} have an unknown kind or a value that does not fit it; ignored",
            skipped, store.file);
    }
    return error;
}

std::optional<std::string> CheckIntact(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return Reason(db);
    std::optional<std::string> error;
    if (sqlite3_step(check) != SQLITE_ROW) {
        error = Reason(db);
    } else if (auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
               !verdict || std::string_view(verdict) != "ok") {
        // The verdict runs over many lines ("*** in database main ***", then one per fault): keep the first.
        std::string_view text = verdict ? verdict : "";
        if (text.starts_with("***")) text.remove_prefix(std::min(text.size(), text.find('\n') + 1));
        error = "database disk image is malformed: " + std::string(text.substr(0, text.find('\n')));
    }
    sqlite3_finalize(check);
    return error;
}

// Flushes a file or a folder to the disk; false when it could not.
bool FlushToDisk(const std::string& path, bool folder) {
    const int descriptor = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

// A new store is built whole beside its place and renamed in: the header, the write-ahead mode and the
// table come in one unflushed pass and one flush (made in place, they cost eight), and a crash leaves
// either no store or a complete empty one, never a half-made file.
std::optional<std::string> CreateDatabase(const std::string& file) {
    const std::string draft = file + ".new";
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(
        draft.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::optional<std::string> error;
    if (opened != SQLITE_OK) error = db ? Reason(db) : std::string(sqlite3_errstr(opened));
    // Nothing is at stake until the rename: the draft is flushed once, whole, before it. Held alone and
    // with no journal, it is written as the one file (no journal, log or index file is made and removed
    // again), and the write-ahead mode goes into its header last: the same bytes as made in that mode.
    if (!error) error = Exec(db, "PRAGMA synchronous = OFF");
    if (!error) error = Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
    if (!error) error = Exec(db, "PRAGMA journal_mode = OFF");
    if (!error)
        error = Exec(db,
                     "CREATE TABLE preferences"
                     " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    if (!error) error = Exec(db, "PRAGMA journal_mode = WAL");
    if (sqlite3_close_v2(db) != SQLITE_OK && !error) error = "the new store could not be closed";
    if (!error && !FlushToDisk(draft, false)) error = "the new store could not be flushed to disk";
    if (!error) {
        std::error_code renameError;
        std::filesystem::rename(draft, file, renameError);
        if (renameError) error = "the new store could not be moved into place: " + renameError.message();
    }
    if (error) {
        std::filesystem::remove(draft, ignored);
        return error;
    }
    // The rename itself is on the disk once the folder is.
    FlushToDisk(std::filesystem::path(file).parent_path().empty()
                    ? std::string(".")
                    : std::filesystem::path(file).parent_path().string(),
                true);
    return std::nullopt;
}

std::optional<std::string> OpenDatabase(Store& store) {
    std::error_code missing;
    if (!std::filesystem::exists(store.file, missing) && !missing) {
        if (auto error = CreateDatabase(store.file)) return error;
    }
    int opened = sqlite3_open_v2(store.file.c_str(), &store.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) return store.db ? Reason(store.db) : sqlite3_errstr(opened);
    // Another holder of the file gets this long to let go before Open reports it as locked.
    sqlite3_busy_timeout(store.db, 1000);

    // Exclusive mode before write-ahead logging: the log's index then lives in this process's memory (no
    // shared-memory file), and the lock taken by the first read below is held until Close.
    if (auto error = Exec(store.db, "PRAGMA locking_mode = EXCLUSIVE")) return error;
    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(store.db, "PRAGMA journal_mode = WAL", -1, &journal, nullptr) != SQLITE_OK) {
        return Reason(store.db);
    }
    std::optional<std::string> error;
    if (sqlite3_step(journal) != SQLITE_ROW) {
        error = Reason(store.db);
    } else if (auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
               !mode || std::string_view(mode) != "wal") {
        error =
            std::string("write-ahead logging is not available (journal mode ") + (mode ? mode : "?") + ")";
    }
    sqlite3_finalize(journal);
    if (error) return error;
    // A process kill loses nothing committed; a power cut may lose the last commits, never the file.
    if ((error = Exec(store.db, "PRAGMA synchronous = NORMAL"))) return error;

    if ((error = Exec(store.db, "BEGIN IMMEDIATE"))) return error;
    error = Exec(store.db,
                 "CREATE TABLE IF NOT EXISTS preferences"
                 " (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
    if (!error) error = CheckIntact(store.db);
    if (!error) error = LoadEntries(store);
    if (!error) error = Exec(store.db, "COMMIT");
    if (error) return error;

    auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(store.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    if (!prepare("INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
                 " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 &store.upsert) ||
        !prepare("DELETE FROM preferences WHERE key = ?1", &store.erase) ||
        !prepare("DELETE FROM preferences", &store.eraseAll)) {
        return Reason(store.db);
    }
    return std::nullopt;
}

template <typename T>
T Get(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return defaultValue;
    auto found = store.entries.find(key);
    if (found == store.entries.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return;
    auto found = store.entries.find(key);
    if (found == store.entries.end()) {
        found = store.entries.emplace(std::string(key), std::move(value)).first;
    } else {
        found->second = std::move(value);
    }
    store.changedSinceSave = true;
    if (auto error = WriteEntry(store, key, found->second)) {
        NoteWriteFailure(store, EntryName(KindOf(found->second)), *error);
    }
}

}  // namespace

std::optional<std::string> Preferences::Open(const std::filesystem::path& databaseFile) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.db) {
        assert(false &&
               "the preference store is already open: call Preferences::Close before opening another");
        return "the preference store is already open (" + store.file + ")";
    }
    store.file = databaseFile.string();
    if (auto error = OpenDatabase(store)) {
        std::string message = "cannot open preference store " + store.file + ": " + *error;
        store.CloseDatabase();  // rolls back anything begun, so the file stays as it was
        return message;
    }
    store.warnedNotOpen = false;
    store.failedWrites = 0;
    // The file is whole as opened: a save in the first second waits like any other, and a short run
    // (a headless test, a quick look) moves its changes in once, at Close, rather than twice.
    store.lastCheckpoint = std::chrono::steady_clock::now();
    return std::nullopt;
}

bool Preferences::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.db) return true;
    const bool saved = !store.fileBehind || RewriteFile(store, true);  // the last chance for refused changes
    store.CloseDatabase();
    return saved;
}

int Preferences::FailedWrites() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.failedWrites;
}

bool Preferences::IsOpen() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.db != nullptr;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return std::string(defaultValue);
    auto found = store.entries.find(key);
    if (found == store.entries.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return false;
    return store.entries.find(key) != store.entries.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return;
    auto found = store.entries.find(key);
    if (found == store.entries.end()) return;  // memory mirrors the file, so the file lacks it too
    store.entries.erase(found);
    store.changedSinceSave = true;
    if (auto error = Run(store.db, store.erase, BindText(store.erase, 1, key))) {
        NoteWriteFailure(store, "a deletion", *error);
    }
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return;
    store.entries.clear();
    store.changedSinceSave = true;
    if (auto error = Run(store.db, store.eraseAll))
        NoteWriteFailure(store, "the deletion of all entries", *error);
}

void Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!RequireOpen(store)) return;
    if (store.fileBehind && !RewriteFile(store, false)) return;
    if (!store.changedSinceSave) return;
    // Every change is already committed to the log, which survives a killed process; moving it into the
    // file only guards against a power cut. Managers save after every change, several a frame in a fast
    // headless run, and each move syncs the disk twice: so at most one a second, and the rest at Close.
    const auto now = std::chrono::steady_clock::now();
    if (store.lastCheckpoint && now - *store.lastCheckpoint < std::chrono::seconds(1)) return;
    store.lastCheckpoint = now;
    store.changedSinceSave = false;
    // Passive: copies what it can and never waits. The changes are safe in the log either way.
    if (sqlite3_wal_checkpoint_v2(store.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Warning("preferences: could not move recent changes into {}: {}", store.file, Reason(store.db));
    }
}

}  // namespace engine
