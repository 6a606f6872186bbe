#include "platform/SdkRecord.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace platform {

std::filesystem::path SdkRecord::File() const {
    return engine::DataFolder::Path() / "sdk" / (kind + ".jsonl");
}

void SdkRecord::Append(const nlohmann::ordered_json& line) {
    std::lock_guard lock(mutex);
    if (!engine::DataFolder::IsOpen()) return;
    const auto file = File();
    const std::string text = line.dump() + '\n';
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size + text.size() > maxBytes) {
        auto previous = file;
        previous += ".1";
        std::filesystem::rename(file, previous, error);
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out.is_open()) {
        // The folder is made by the first record, not looked for by every one (a start appends dozens).
        std::filesystem::create_directories(file.parent_path(), error);
        out.open(file, std::ios::app | std::ios::binary);
    }
    out << text;
    out.flush();
    if (!out && !warned) {
        warned = true;
        engine::Log::Warning("{} stand-in: could not append to {}", kind, file.string());
    }
}

}  // namespace platform
