#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void CloseWithHost();

std::optional<fs::path>& OpenedPath() {
    static std::optional<fs::path> path;
    CloseWithHost();
    return path;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service, a stripped environment): the account's entry still knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

// Files whose last write failed: each is logged when it starts failing, not at every later attempt.
struct FailedWriteState {
    std::mutex mutex;
    std::set<std::string> failingFiles;
    int count = 0;
};

FailedWriteState& WriteFailures() {
    static FailedWriteState state;
    CloseWithHost();
    return state;
}

// The folders whose new names wait for a flush at the end of this thread's outermost Batch.
struct PendingFolderFlushes {
    int depth = 0;
    std::vector<fs::path> folders;
};
thread_local PendingFolderFlushes pendingFlushes;

// The new name must reach the disk too, or a power cut could bring back the old file. Best effort.
void FlushFolder(const fs::path& folder) {
    if (int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

void FlushFolderNowOrAtBatchEnd(const fs::path& folder) {
    auto& pending = pendingFlushes;
    if (pending.depth == 0) {
        FlushFolder(folder);
    } else if (std::find(pending.folders.begin(), pending.folders.end(), folder) == pending.folders.end()) {
        pending.folders.push_back(folder);
    }
}

// The folder closes with its host and its failures are forgotten.
void CloseWithHost() {
    static const bool registered = [] {
        HostState::OnHostEndAfterHolders([] {
            OpenedPath().reset();
            std::lock_guard lock(WriteFailures().mutex);
            WriteFailures().failingFiles.clear();
            WriteFailures().count = 0;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

fs::path DataFolder::DefaultPath() {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "springline";
    }
    fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "springline";
}

std::optional<DataFolderError> DataFolder::Open(const fs::path& path) {
    Close();
    if (path.empty()) {
        return DataFolderError{"no data folder: neither XDG_DATA_HOME nor HOME names one; pass --data-dir"};
    }
    std::error_code error;
    fs::path folder = fs::absolute(path, error);
    if (error) return DataFolderError{"cannot use data folder " + path.string() + ": " + error.message()};
    folder = folder.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" names the same folder as "dir"

    fs::create_directories(folder, error);
    if (error)
        return DataFolderError{"cannot create data folder " + folder.string() + ": " + error.message()};
    if (!fs::is_directory(folder, error)) {
        return DataFolderError{"data folder " + folder.string() + " is not a directory"};
    }
    std::string probe = (folder / ".write-probe-XXXXXX").string();
    int fd = mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return DataFolderError{"data folder " + folder.string() +
                               " is not writable: " + std::strerror(errno)};
    }
    close(fd);
    unlink(probe.c_str());

    OpenedPath() = std::move(folder);
    return std::nullopt;
}

const fs::path& DataFolder::Path() {
    assert(OpenedPath() && "open the data folder first: DataFolder::Open at start-up");
    static const fs::path none;
    return OpenedPath() ? *OpenedPath() : none;
}

bool DataFolder::IsOpen() { return OpenedPath().has_value(); }

void DataFolder::Close() { OpenedPath().reset(); }

std::optional<std::string> DataFolder::ReplaceFile(const fs::path& file, std::string_view bytes,
                                                   Readers readers) {
    if (!file.has_filename()) return "could not write " + file.string() + ": the path names no file";
    auto failure = [&](const char* step, int reason) {
        return "could not write " + file.string() + ": " + step + ": " + std::strerror(reason);
    };

    std::error_code statusError;
    const auto status = fs::status(file, statusError);
    if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return failure("opening", errno);
        const bool written = WriteAll(fd, bytes);
        int reason = errno;
        if (close(fd) != 0 && written) return failure("closing", errno);
        if (!written) return failure("writing", reason);
        return std::nullopt;
    }

    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Same folder as the target, so the rename stays on one file system and is atomic.
    // Built by appending: GCC 12 reports a false overlap for "." + string at -O2 (a known bug).
    std::string hiddenName(".");
    hiddenName.append(file.filename().string()).append(".tmp-XXXXXX");
    std::string temporary = (folder / hiddenName).string();
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failure("creating a temporary file", errno);
    auto fail = [&](const char* step) {
        int reason = errno;
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        return failure(step, reason);
    };
    if (readers == Readers::Everyone && fchmod(fd, 0644) != 0) return fail("setting who may read it");
    if (!WriteAll(fd, bytes)) return fail("writing");
    if (fsync(fd) != 0) return fail("flushing to disk");
    int closing = close(fd);
    fd = -1;
    if (closing != 0) return fail("closing");
    if (std::rename(temporary.c_str(), file.c_str()) != 0) return fail("replacing the old file");

    FlushFolderNowOrAtBatchEnd(folder);
    return std::nullopt;
}

DataFolder::Batch::Batch() { ++pendingFlushes.depth; }

DataFolder::Batch::~Batch() {
    if (--pendingFlushes.depth > 0) return;
    for (const fs::path& folder : std::exchange(pendingFlushes.folders, {})) FlushFolder(folder);
}

bool DataFolder::WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    auto error = ReplaceFile(file, bytes);
    std::lock_guard lock(WriteFailures().mutex);
    auto& failing = WriteFailures().failingFiles;
    if (!error) {
        failing.erase(file.string());
        return true;
    }
    ++WriteFailures().count;
    if (failing.insert(file.string()).second) Log::Error("{}", *error);
    return false;
}

int DataFolder::FailedWrites() {
    std::lock_guard lock(WriteFailures().mutex);
    return WriteFailures().count;
}

bool DataFolder::WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace engine
