// ObjectStorage: one record per file under a folder of the data folder ("<data>/ObjectStorage/<key>"), as
// compact JSON in member order, enciphered with Enc by default (the folder name is the salt). Reads never
// throw: a missing, unreadable, undecipherable or malformed file reads as "not found" and the caller keeps
// its defaults. Writes replace the whole file atomically. Keys are file names: an empty key, ".", "..", or
// one holding "/", "\" or NUL, is refused with one error line. Without valid cipher settings an enciphering
// storage neither reads nor writes (CipherSettings says so once), so files a correct build wrote survive.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/Enc.h"

namespace VirovIvevez {

// The base folder of a storage.
class DataPath {
public:
    virtual ~DataPath() = default;
    virtual std::string Path() const = 0;
};

// The engine's data folder, empty while none is open. Read anew on every use rather than cached: the engine
// holds it for the process already, and tests open a fresh one each.
class PersistentDataPath final : public DataPath {
public:
    static const std::shared_ptr<PersistentDataPath>& Instance();
    std::string Path() const override;
};

enum class LogLevel { Vorbose = 0, Info = 1 };
// Lines marked verbose are written only while this is Vorbose. Main thread only.
inline LogLevel StorageLogLevel = LogLevel::Info;

class ObjectStorage {
public:
    static constexpr std::string_view DefaultDirName = "ObjectStorage";

    // Over the data folder, directory "ObjectStorage"; made anew for each host (a reference to it ends with
    // the host).
    static ObjectStorage& Default();

    // An empty dataPath means PersistentDataPath. Touches no file.
    explicit ObjectStorage(std::string dir, std::shared_ptr<const VirovIvevez::DataPath> dataPath = nullptr);

    bool EncryptData() const { return encryptData; }
    void SetEncryptData(bool value) { encryptData = value; }
    // The directory name, after making sure the directory exists.
    const std::string& Dir();
    std::string DataPath() const;
    // Creates base/dir (with parents) if missing, once per storage and base folder.
    void InitDir();
    std::string GetPath(std::string_view key);

    // T needs to_json(nlohmann::ordered_json&, const T&). False when the key is refused or the write failed
    // (one error line each); the old file is then unchanged. The new file takes the old one's place on
    // the data folder's saver thread (DataFolder::WriteFileInBackground); reads here wait for it.
    template <typename T>
    bool Save(std::string_view key, const T& obj) {
        return SaveJson(key, nlohmann::ordered_json(obj));
    }
    // Fills obj from the file: members absent from the file keep their values. T needs
    // from_json(const nlohmann::json&, T&). True if the file was read.
    template <typename T>
    bool Overwrite(std::string_view key, T& obj) {
        return Fill(key, [&obj](const nlohmann::json& json) { json.get_to(obj); });
    }
    // A new T from the file, or empty.
    template <typename T>
    std::optional<T> Load(std::string_view key) {
        T obj{};
        if (!Overwrite(key, obj)) return std::nullopt;
        return obj;
    }
    bool Remove(std::string_view key);
    // Empties the storage's folder, other records' files included.
    bool RemoveAll();

    // The same under the key T::FullName, the namespace-qualified type name ("VirovIvevez.Foo").
    template <typename T>
    bool Save(const T& obj) {
        return Save(T::FullName, obj);
    }
    template <typename T>
    bool Overwrite(T& obj) {
        return Overwrite(T::FullName, obj);
    }
    template <typename T>
    std::optional<T> Load() {
        return Load<T>(T::FullName);
    }
    template <typename T>
    bool Remove() {
        return Remove(T::FullName);
    }

    bool SaveJson(std::string_view key, const nlohmann::ordered_json& json);
    // Reads, deciphers and parses the file of key, then calls fill; any failure on the way (fill's included)
    // gives the two warning lines and false.
    bool Fill(std::string_view key, const std::function<void(const nlohmann::json&)>& fill);

private:
    // Refused keys and a missing data folder: one error line each (the folder's once per storage).
    bool RefuseKey(std::string_view key);
    bool HasBase();

    std::string dir;
    std::shared_ptr<const VirovIvevez::DataPath> dataPath;
    Enc enc;
    bool cipherAvailable;  // the cipher settings were valid when enc was made
    bool encryptData = true;
    std::string initDirFor;  // the folder InitDir made sure of
    bool reportedNoBase = false;
};

// A serialisable holder of one value.
template <typename T>
struct ValueHolder {
    ValueHolder() = default;
    explicit ValueHolder(T value) : value(std::move(value)) {}
    T value{};
};
template <typename T>
void to_json(nlohmann::ordered_json& json, const ValueHolder<T>& holder) {
    json = nlohmann::ordered_json::object();
    json["value"] = holder.value;
}
template <typename T>
void from_json(const nlohmann::json& json, ValueHolder<T>& holder) {
    if (auto it = json.find("value"); it != json.end()) it->get_to(holder.value);
}

// A record that saves and loads itself through ObjectStorage::Default, under this base type's full name.
class StorageableObject {
public:
    static constexpr std::string_view FullName = "VirovIvevez.StorageableObject";
    virtual ~StorageableObject() = default;
    bool Save() const;
    bool Load();

protected:
    virtual void ToJson(nlohmann::ordered_json& json) const = 0;
    virtual void FromJson(const nlohmann::json& json) = 0;
};

}  // namespace VirovIvevez
