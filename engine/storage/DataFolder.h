// The per-user folder that holds the preference database, "ObjectStorage/", logs and the stand-ins' records,
// and the whole-file write every saved record goes through.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFolderError {
    std::string message;  // names the folder and the system's reason
};

// Opened once at start-up (before other threads run), from --data-dir or DefaultPath().
class DataFolder {
public:
    // $XDG_DATA_HOME/springline, else $HOME/.local/share/springline; empty when neither gives a home.
    static std::filesystem::path DefaultPath();
    // Creates the folder and its parents if needed and checks that files can be created in it.
    static std::optional<DataFolderError> Open(const std::filesystem::path& path);
    // The opened folder, absolute.
    static const std::filesystem::path& Path();
    static bool IsOpen();
    static void Close();

    // Replaces the whole file or leaves the old one as it was: the bytes go to a temporary file in the same
    // folder, reach the disk, then take the file's name. On failure: false, and one log line the first time
    // this file fails (again after a success), so a full disk is said once per file rather than per save.
    static bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);
    // The same replacement, but only the writing of the new bytes happens now, so its failures (a full
    // disk, a missing folder) are returned and logged as WriteFileAtomically's are. Their flush to the
    // disk and the rename wait for the saver thread, so a record saved during play costs the frame no
    // flush; until then the old file is what a reader finds. Newer bytes for a file still waiting replace
    // its older ones, and the files committed together have their folders flushed once. A failure there
    // is logged and counted. Without a thread the file is committed at once.
    static bool WriteFileInBackground(const std::filesystem::path& file, std::string_view bytes);
    // Returns once every file queued before the call has its new bytes under its name, on the disk, or has
    // failed. Read a file saved in the background after this. Closing the folder and the end of a host
    // wait too, so what a run saved is written before the next starts.
    static void WaitForWrites();
    // Whole-file writes through WriteFileAtomically and WriteFileInBackground that failed during this host's
    // run (the end of a host closes the folder and forgets its failures), once the queued ones are done.
    static int FailedWrites();
    // The same replacement, logging nothing: the reason on failure, naming the file. A target that exists
    // and is not a regular file (a device such as /dev/stdout, a pipe) is written in place: renaming over
    // it would replace the device. Saved records are readable by the user alone; shared files (a
    // screenshot) by everyone, as a new file usually is.
    enum class Readers { OwnerOnly, Everyone };
    static std::optional<std::string> ReplaceFile(const std::filesystem::path& file, std::string_view bytes,
                                                  Readers readers = Readers::OwnerOnly);
    // Writes all of bytes to an open file descriptor, through short and interrupted writes. False on an
    // error, with errno set by the write that failed.
    static bool WriteAll(int descriptor, std::string_view bytes);

    // Replacements made on this thread while one is alive flush each file as usual, but their folders once,
    // when the outermost ends: a save that replaces several records of one folder pays one folder flush, and
    // all of them are on the disk when it returns. Background writes queued meanwhile go to the saver
    // together at that end, to be committed as one group with one flush of each folder.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
