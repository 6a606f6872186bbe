#include "framework/ObjectStorage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace VirovIvevez {
namespace {

namespace fs = std::filesystem;

bool Verbose() { return StorageLogLevel == LogLevel::Vorbose; }

// Why a key cannot name a file in the storage's folder, or nullptr.
const char* KeyFault(std::string_view key) {
    if (key.empty()) return "it is empty";
    if (key.find('\0') != std::string_view::npos) return "it contains a NUL byte";
    if (key.find('/') != std::string_view::npos) return "it contains \"/\"";
    if (key.find('\\') != std::string_view::npos) return "it contains \"\\\"";
    // Dots inside a name are ordinary ("..Til0" is a store of a manager with an empty name); only the two
    // names that mean a folder are refused.
    if (key == "." || key == "..") return "it names a folder";
    return nullptr;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return out;
}

}  // namespace

const std::shared_ptr<PersistentDataPath>& PersistentDataPath::Instance() {
    static const auto instance = std::make_shared<PersistentDataPath>();
    return instance;
}

std::string PersistentDataPath::Path() const {
    return engine::DataFolder::IsOpen() ? engine::DataFolder::Path().string() : std::string();
}

ObjectStorage& ObjectStorage::Default() {
    // The host's: its cipher comes from the run's settings, and what it has said (no data folder) and
    // made sure of (its folder) is the run's too.
    static std::unique_ptr<ObjectStorage> storage;
    static const engine::ResetWithHost resetWithHost{[] { storage.reset(); }};
    if (!storage) storage = std::make_unique<ObjectStorage>(std::string(DefaultDirName));
    return *storage;
}

ObjectStorage::ObjectStorage(std::string dir, std::shared_ptr<const VirovIvevez::DataPath> dataPath)
    : dir(std::move(dir)),
      dataPath(dataPath ? std::move(dataPath) : PersistentDataPath::Instance()),
      enc(CipherSettings::Asset().storagePassPhrase, this->dir),
      cipherAvailable(CipherSettings::Asset().IsValid()) {}

const std::string& ObjectStorage::Dir() {
    InitDir();
    return dir;
}

std::string ObjectStorage::DataPath() const { return dataPath->Path(); }

void ObjectStorage::InitDir() {
    if (!HasBase()) return;
    std::string folder = DataPath() + "/" + dir;
    if (initDirFor == folder) return;
    std::error_code error;
    if (!fs::exists(folder, error)) fs::create_directories(folder, error);
    // A failure shows at the first write, which names the file.
    initDirFor = folder;
}

std::string ObjectStorage::GetPath(std::string_view key) {
    InitDir();
    return DataPath() + "/" + dir + "/" + std::string(key);
}

bool ObjectStorage::HasBase() {
    if (!DataPath().empty()) return true;
    // Without a base folder every path would hang off the root of the file system.
    if (!reportedNoBase)
        engine::Log::Error("ObjectStorage: no data folder is open: {} is neither read nor written", dir);
    reportedNoBase = true;
    return false;
}

bool ObjectStorage::RefuseKey(std::string_view key) {
    if (const char* fault = KeyFault(key)) {
        engine::Log::Error("ObjectStorage: refused the key \"{}\" of {}: {}", Printable(key), dir, fault);
        return true;
    }
    return !HasBase();
}

bool ObjectStorage::SaveJson(std::string_view key, const nlohmann::ordered_json& json) {
    if (RefuseKey(key)) return false;
    if (encryptData && !cipherAvailable) return false;
    // Bytes that are not UTF-8 become U+FFFD, as a UTF-8 encoder writes them.
    std::string text = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (encryptData) text = enc.EncryptString(text);
    return engine::DataFolder::WriteFileInBackground(GetPath(key), text);
}

bool ObjectStorage::Fill(std::string_view key, const std::function<void(const nlohmann::json&)>& fill) {
    if (RefuseKey(key)) return false;
    if (encryptData && !cipherAvailable) return false;
    std::string path = GetPath(key);
    // A save of this key may still be on its way to the disk.
    engine::DataFolder::WaitForWrites();
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (Verbose()) engine::Log::Info("Key:{} not found", key);
        return false;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) throw std::runtime_error("cannot read " + path);
        if (encryptData) text = enc.DecryptString(text);
        fill(nlohmann::json::parse(text));
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Warning("Fail to parse json for key:{}", key);
        engine::Log::Warning(failure.what());
        return false;
    }
}

bool ObjectStorage::Remove(std::string_view key) {
    if (RefuseKey(key)) return false;
    // A save still on its way would bring the file back.
    engine::DataFolder::WaitForWrites();
    std::error_code error;
    return fs::remove(GetPath(key), error);
}

bool ObjectStorage::RemoveAll() {
    if (!HasBase()) return false;
    InitDir();
    std::string folder = DataPath() + "/" + dir;
    if (!fs::exists(folder)) return false;
    engine::Log::Info("Remove all object in {}", folder);
    engine::DataFolder::WaitForWrites();
    fs::remove_all(folder);
    fs::create_directories(folder);
    return true;
}

bool StorageableObject::Save() const {
    nlohmann::ordered_json json;
    ToJson(json);
    return ObjectStorage::Default().SaveJson(FullName, json);
}

bool StorageableObject::Load() {
    return ObjectStorage::Default().Fill(FullName, [this](const nlohmann::json& json) { FromJson(json); });
}

}  // namespace VirovIvevez
