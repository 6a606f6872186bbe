#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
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

// A replacement's new bytes, written to a temporary file beside its target and still open: what remains
// is to flush it, close it and give it the target's name.
struct Written {
    fs::path file;
    std::string temporary;
    int fd = -1;
};

// Reasons are worded as every failed replacement words them, naming the file.
std::string Failure(const fs::path& file, const char* step, int reason) {
    return "could not write " + file.string() + ": " + step + ": " + std::strerror(reason);
}

void Discard(Written& written) {
    if (written.fd >= 0) close(written.fd);
    written.fd = -1;
    unlink(written.temporary.c_str());
}

// The bytes of file in a new temporary file of its folder (the same file system, so the rename is atomic).
std::optional<std::string> WriteTemporary(const fs::path& file, std::string_view bytes,
                                          DataFolder::Readers readers, Written& written) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Built by appending: GCC 12 reports a false overlap for "." + string at -O2 (a known bug).
    std::string hiddenName(".");
    hiddenName.append(file.filename().string()).append(".tmp-XXXXXX");
    written.file = file;
    written.temporary = (folder / hiddenName).string();
    written.fd = mkostemp(written.temporary.data(), O_CLOEXEC);
    if (written.fd < 0) return Failure(file, "creating a temporary file", errno);
    auto fail = [&](const char* step) {
        const int reason = errno;
        Discard(written);
        return Failure(file, step, reason);
    };
    if (readers == DataFolder::Readers::Everyone && fchmod(written.fd, 0644) != 0)
        return fail("setting who may read it");
    if (!DataFolder::WriteAll(written.fd, bytes)) return fail("writing");
    return std::nullopt;
}

// The bytes reach the disk, then take the file's name; the old file stays whole until then.
std::optional<std::string> Commit(Written& written) {
    auto fail = [&](const char* step) {
        const int reason = errno;
        Discard(written);
        return Failure(written.file, step, reason);
    };
    if (fsync(written.fd) != 0) return fail("flushing to disk");
    const int closing = close(written.fd);
    written.fd = -1;
    if (closing != 0) return fail("closing");
    if (std::rename(written.temporary.c_str(), written.file.c_str()) != 0)
        return fail("replacing the old file");
    FlushFolderNowOrAtBatchEnd(written.file.has_parent_path() ? written.file.parent_path() : fs::path("."));
    return std::nullopt;
}

// A failed replacement is logged when its file starts failing (again after a success), and counted.
bool Report(const fs::path& file, const std::optional<std::string>& error) {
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

// Written files waiting for their flush and rename, in the order first queued, the newest of each file.
// The saver thread takes all that is queued as one group and flushes each folder of the group once.
class Saver {
public:
    ~Saver() { Stop(); }

    // False when no thread can be started: the caller commits the file itself.
    bool Queue(Written& written) {
        std::lock_guard lock(mutex);
        if (!thread.joinable()) {
            try {
                thread = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        auto waiting = std::find_if(queued.begin(), queued.end(),
                                    [&](const Written& entry) { return entry.file == written.file; });
        if (waiting != queued.end()) {
            // Newer bytes for a file not yet renamed: the older ones never need to reach the disk.
            Discard(*waiting);
            *waiting = std::move(written);
        } else {
            queued.push_back(std::move(written));
        }
        // Inside a batch the saver is woken at its end, so the batch's files make one group.
        if (pendingFlushes.depth == 0) changed.notify_all();
        return true;
    }

    void Wake() {
        std::lock_guard lock(mutex);
        changed.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex);
        changed.notify_all();  // what an unfinished batch of this thread queued is taken now
        changed.wait(lock, [&] { return queued.empty() && !committing; });
    }

    // Commits what is queued, then ends the thread; the next Queue starts another.
    void Stop() {
        std::thread ending;
        {
            std::lock_guard lock(mutex);
            stopping = true;
            ending = std::move(thread);
        }
        changed.notify_all();
        if (ending.joinable()) ending.join();
        std::lock_guard lock(mutex);
        stopping = false;
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !queued.empty(); });
            if (queued.empty()) return;
            auto group = std::exchange(queued, {});
            committing = true;
            lock.unlock();
            {
                DataFolder::Batch oneFlushPerFolder;
                for (Written& written : group) Report(written.file, Commit(written));
            }
            lock.lock();
            committing = false;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Written> queued;
    bool committing = false;
    bool stopping = false;
    std::thread thread;
};

Saver& BackgroundSaver() {
    static Saver saver;
    return saver;
}

// The folder closes with its host and its failures are forgotten, once what the host saved is written.
void CloseWithHost() {
    static const bool registered = [] {
        HostState::OnHostEndAfterHolders([] {
            BackgroundSaver().Stop();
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

void DataFolder::Close() {
    // The saver's thread ends with the folder: none is left running into a fork or the process's end.
    BackgroundSaver().Stop();
    OpenedPath().reset();
}

std::optional<std::string> DataFolder::ReplaceFile(const fs::path& file, std::string_view bytes,
                                                   Readers readers) {
    if (!file.has_filename()) return "could not write " + file.string() + ": the path names no file";
    auto failure = [&](const char* step, int reason) { return Failure(file, step, reason); };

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

    Written written;
    if (auto error = WriteTemporary(file, bytes, readers, written)) return error;
    return Commit(written);
}

DataFolder::Batch::Batch() { ++pendingFlushes.depth; }

DataFolder::Batch::~Batch() {
    if (--pendingFlushes.depth > 0) return;
    for (const fs::path& folder : std::exchange(pendingFlushes.folders, {})) FlushFolder(folder);
    BackgroundSaver().Wake();
}

bool DataFolder::WriteFileAtomically(const fs::path& file, std::string_view bytes) {
    return Report(file, ReplaceFile(file, bytes));
}

bool DataFolder::WriteFileInBackground(const fs::path& file, std::string_view bytes) {
    // Only a regular file (or none yet) is replaced by a rename; the refusals a rename would give later
    // are given now, as WriteFileAtomically gives them.
    std::error_code statusError;
    const auto status = fs::status(file, statusError);
    if (!file.has_filename() || (fs::exists(status) && !fs::is_regular_file(status)))
        return WriteFileAtomically(file, bytes);
    Written written;
    if (auto error = WriteTemporary(file, bytes, Readers::OwnerOnly, written)) return Report(file, error);
    if (BackgroundSaver().Queue(written)) return true;
    return Report(file, Commit(written));
}

void DataFolder::WaitForWrites() { BackgroundSaver().Wait(); }

int DataFolder::FailedWrites() {
    BackgroundSaver().Wait();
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
