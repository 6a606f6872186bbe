#include "platform/SdkRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace platform {
SdkRecord::~SdkRecord() { CloseFile(); }

std::filesystem::path SdkRecord::File() const {
    return engine::DataFolder::Path() / "sdk" / (kind + ".jsonl");
}

void SdkRecord::CloseFile() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
    openPath.clear();
}

// The file stays open between lines: a busy play appends thousands, and opening, sizing and closing the
// file for each cost more than the rest of the frame's work. It is opened again when the data folder
// changes or the file was deleted under it (a test starting afresh), so each line lands in the file
// that File() names.
bool SdkRecord::OpenFile(const std::filesystem::path& file) {
    if (descriptor >= 0 && openPath == file) {
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && status.st_nlink > 0) {
            openSize = static_cast<std::uintmax_t>(status.st_size);
            return true;
        }
    }
    CloseFile();
    constexpr int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    descriptor = open(file.c_str(), flags, 0644);
    if (descriptor < 0) {
        // The folder is made when the file will not open, not looked for at every opening.
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        descriptor = open(file.c_str(), flags, 0644);
    }
    if (descriptor < 0) return false;
    struct stat status {};
    openSize = fstat(descriptor, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    openPath = file;
    return true;
}

void SdkRecord::Append(const nlohmann::ordered_json& line) {
    std::lock_guard lock(mutex);
    if (!engine::DataFolder::IsOpen()) {
        CloseFile();
        return;
    }
    const auto file = File();
    const std::string text = line.dump() + '\n';
    bool written = OpenFile(file);
    if (written && openSize + text.size() > maxBytes) {
        CloseFile();
        auto previous = file;
        previous += ".1";
        std::error_code error;
        std::filesystem::rename(file, previous, error);
        written = OpenFile(file);
    }
    written = written && engine::DataFolder::WriteAll(descriptor, text);
    if (!written && !warned) {
        warned = true;
        engine::Log::Warning("{} stand-in: could not append to {}", kind, file.string());
    }
}

}  // namespace platform
