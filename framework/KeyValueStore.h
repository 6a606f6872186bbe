// KeyValueStore: a string-to-string dictionary kept as one ObjectStorage file {"keys":[...],"values":[...]},
// the pairs in the dictionary's enumeration order. Stores handed out by KeyValueStore::Get are shared per
// store key and save after every change. AutoOverwriteValueStore is a typed front that writes a value only
// when a checker allows it (for example only a greater score).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/IOUtility.h"
#include "framework/ObjectStorage.h"

namespace VirovIvevez {

// Keeps the enumeration order of the platform's hash dictionary, which files written elsewhere follow:
// insertion order, except that a new key takes the slot of the most recently removed one.
class InsertionOrderedDictionary {
public:
    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string value);
    // Fails (false) when the key is present already.
    bool Add(std::string key, std::string value);
    bool Remove(std::string_view key);
    void Clear();
    size_t Count() const { return index.size(); }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Slot& slot : slots) {
            if (slot.used) visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        std::string key;
        std::string value;
        bool used = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Slot> slots;
    std::vector<size_t> freeSlots;  // the last freed is reused first
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index;
};

class KeyValueStore;

class IKeyValueStoreRepository {
public:
    virtual ~IKeyValueStoreRepository() = default;
    virtual KeyValueStore& Get(std::string_view key) = 0;
};

class KeyValueStore {
public:
    // The shared store of that store key, loaded on first use, saving after every change.
    static KeyValueStore& Get(std::string_view key);
    // Replaces the shared repository; empty: a fresh one over ObjectStorage::Default on next use. Also drops
    // AutoOverwriteValueStore::Default. Stores handed out before become dangling (tests only).
    static void SetRepository(std::unique_ptr<IKeyValueStoreRepository> repository);

    KeyValueStore() = default;  // what reading makes: AutoSave off
    // Borrows storage, which must outlive the store. AutoSave on.
    KeyValueStore(std::string key, ObjectStorage& storage);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    // "True" or "False", any letter case, white space around allowed.
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    // int, long, float, double and bool parsed from their text forms, strings as they are, anything else
    // from its JSON. An absent key or unreadable text (one error line) gives T{}.
    template <typename T>
    T Get(std::string_view key) const;
    // False when AutoSave's write was refused or failed (the store stays dirty, the value in memory).
    template <typename T>
    bool Set(std::string_view key, const T& value) {
        return SetText(key, ValueText(value));
    }

    bool HasKey(std::string_view key) const { return keyValues.Find(key) != nullptr; }
    std::vector<std::string> Keys() const;
    bool Remove(std::string_view key);
    void RemoveAll();
    // Writes the file if anything changed since; false when a write was needed and failed (still dirty).
    bool Save();
    // Takes the file's content; changes not yet saved are lost when the file exists.
    void Load();
    // Runs several changes with one write at the end; false when that write failed. If scope throws,
    // nothing is written, AutoSave is restored and the exception goes on: the changes made so far stay in
    // memory, unsaved.
    bool SetMultiKeysScope(const std::function<void()>& scope);

    bool AutoSave() const { return autoSave; }
    void SetAutoSave(bool value) { autoSave = value; }
    bool IsDirty() const { return isDirty; }
    const std::string& StoreKey() const { return key; }

    // The stored text of a value.
    template <typename T>
    static std::string ValueText(const T& value);

    friend void to_json(nlohmann::ordered_json& json, const KeyValueStore& store);
    friend void from_json(const nlohmann::json& json, KeyValueStore& store);

private:
    bool SetText(std::string_view key, std::string text);
    template <typename T>
    static const char* TypeName();

    InsertionOrderedDictionary keyValues;
    bool isDirty = false;
    std::string key;
    ObjectStorage* storage = nullptr;
    bool autoSave = false;
};

template <typename T>
const char* KeyValueStore::TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, char>)
        return "Char";
    else if constexpr (std::is_same_v<T, signed char>)
        return "SByte";
    else if constexpr (std::is_same_v<T, unsigned char>)
        return "Byte";
    else if constexpr (std::is_same_v<T, short>)
        return "Int16";
    else if constexpr (std::is_same_v<T, unsigned short>)
        return "UInt16";
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return sizeof(T) == 4 ? "Int32" : "Int64";
    else if constexpr (std::is_integral_v<T>)
        return sizeof(T) == 4 ? "UInt32" : "UInt64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else
        return "Decimal";
}

template <typename T>
std::string KeyValueStore::ValueText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return IOUtility::InvariantText(value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return nlohmann::ordered_json(value).dump(-1, ' ', false,
                                                  nlohmann::ordered_json::error_handler_t::replace);
    }
}

template <typename T>
T KeyValueStore::Get(std::string_view key) const {
    const std::string* text = keyValues.Find(key);
    if (!text) return T{};
    if constexpr (std::is_arithmetic_v<T>) {
        std::optional<T> value;
        if constexpr (std::is_same_v<T, bool>) {
            value = IOUtility::ParseBool(*text);
        } else if constexpr (std::is_same_v<T, float>) {
            value = IOUtility::ParseFloat(*text);
        } else if constexpr (std::is_same_v<T, double>) {
            value = IOUtility::ParseDouble(*text);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 4) {
            value = IOUtility::ParseInt(*text);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8 &&
                             !std::is_same_v<T, char>) {
            if (auto parsed = IOUtility::ParseLong(*text)) value = static_cast<T>(*parsed);
        } else {
            engine::Log::Error("Unsupported primitive type:{}", TypeName<T>());
            return T{};
        }
        if (!value) {
            engine::Log::Error(
                "KVS:{} key {}: {} is not a valid {}: Input string was not in a correct format.", this->key,
                key, *text, TypeName<T>());
            return T{};
        }
        return *value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return *text;
    } else {
        try {
            T value{};
            nlohmann::json::parse(*text).get_to(value);
            return value;
        } catch (const std::exception& error) {
            engine::Log::Error("KVS:{} key {}: {}", this->key, key, error.what());
            return T{};
        }
    }
}

class KeyValueStoreRepository final : public IKeyValueStoreRepository {
public:
    explicit KeyValueStoreRepository(ObjectStorage& objectStorage) : objectStorage(objectStorage) {}
    KeyValueStore& Get(std::string_view key) override;

private:
    ObjectStorage& objectStorage;
    std::unordered_map<std::string, std::unique_ptr<KeyValueStore>> keyValueStores;  // never evicted
};

template <typename T>
class OverwriteChecker {
public:
    virtual ~OverwriteChecker() = default;
    virtual bool NeedOverwrite(const T& onStorage, const T& passed) const = 0;
};

template <typename T>
using OverwriteCheckerPtr = std::shared_ptr<const OverwriteChecker<T>>;

template <typename T>
class WithFuncOverwriteChcker final : public OverwriteChecker<T> {
public:
    explicit WithFuncOverwriteChcker(std::function<bool(const T&, const T&)> func) : func(std::move(func)) {}
    bool NeedOverwrite(const T& onStorage, const T& passed) const override { return func(onStorage, passed); }

private:
    std::function<bool(const T&, const T&)> func;
};

struct OverwriteCheckers {
    static constexpr double EPSILON = 1e-8;
    static constexpr float EPSILONf = 1e-8f;

    template <typename T>
    static OverwriteCheckerPtr<T> Make(bool (*func)(const T&, const T&)) {
        return std::make_shared<WithFuncOverwriteChcker<T>>(func);
    }
    template <typename T>
    static bool Greater(const T& stored, const T& passed) {
        return stored < passed;
    }
    template <typename T>
    static bool Less(const T& stored, const T& passed) {
        return stored > passed;
    }
    template <typename T>
    static bool NotSame(const T& stored, const T& passed) {
        return stored != passed;
    }

    static inline const OverwriteCheckerPtr<int> IntGreater = Make<int>(Greater<int>);
    static inline const OverwriteCheckerPtr<std::int64_t> LongGreater =
        Make<std::int64_t>(Greater<std::int64_t>);
    static inline const OverwriteCheckerPtr<float> FloatGreater = Make<float>(Greater<float>);
    static inline const OverwriteCheckerPtr<double> DoubleGreater = Make<double>(Greater<double>);
    static inline const OverwriteCheckerPtr<int> IntLess = Make<int>(Less<int>);
    static inline const OverwriteCheckerPtr<std::int64_t> LongLess = Make<std::int64_t>(Less<std::int64_t>);
    static inline const OverwriteCheckerPtr<float> FloatLess = Make<float>(Less<float>);
    static inline const OverwriteCheckerPtr<double> DoubleLess = Make<double>(Less<double>);
    static inline const OverwriteCheckerPtr<int> IntNotSame = Make<int>(NotSame<int>);
    static inline const OverwriteCheckerPtr<std::int64_t> LongNotSame =
        Make<std::int64_t>(NotSame<std::int64_t>);
    static inline const OverwriteCheckerPtr<float> FloatNotSame = Make<float>(
        [](const float& stored, const float& passed) { return std::abs(stored - passed) > EPSILONf; });
    static inline const OverwriteCheckerPtr<double> DoubleNotSame = Make<double>(
        [](const double& stored, const double& passed) { return std::abs(stored - passed) > EPSILON; });
    static inline const OverwriteCheckerPtr<std::string> StringNotSame =
        Make<std::string>(NotSame<std::string>);
};

class AutoOverwriteValueStore {
public:
    // Over KeyValueStore::Get("DefaultKVS").
    static AutoOverwriteValueStore& Default();
    // Borrows kvs, which must outlive this store. Per-type checkers: the Greater ones for the numbers,
    // StringNotSame for strings.
    explicit AutoOverwriteValueStore(KeyValueStore& kvs);

    template <typename T>
    T Get(std::string_view key) const {
        return keyValueStore->Get<T>(key);
    }
    template <typename T>
    void RegisterChecker(std::string_view key, OverwriteCheckerPtr<T> checker) {
        overwriteCheckers.insert_or_assign(std::string(key), AnyChecker{typeid(T), std::move(checker)});
    }
    template <typename T>
    void SetDefaultChecker(OverwriteCheckerPtr<T> checker) {
        defaultChckers.insert_or_assign(std::type_index(typeid(T)), std::move(checker));
    }
    template <typename T>
    OverwriteCheckerPtr<T> GetDefaultChecker() const {
        auto found = defaultChckers.find(typeid(T));
        if (found == defaultChckers.end()) return nullptr;
        return std::static_pointer_cast<const OverwriteChecker<T>>(found->second);
    }
    // With the key's own checker if one of type T is registered, else the per-type checker of T.
    template <typename T>
    bool Set(std::string_view key, const T& v) {
        auto found = overwriteCheckers.find(std::string(key));
        if (found != overwriteCheckers.end() && found->second.type == typeid(T)) {
            return Set(key, v, std::static_pointer_cast<const OverwriteChecker<T>>(found->second.checker));
        }
        return Set(key, v, GetDefaultChecker<T>());
    }
    // Writes v (and saves) unless the key holds a value and the checker says no. Throws
    // std::invalid_argument without a checker.
    template <typename T>
    bool Set(std::string_view key, const T& v, const OverwriteCheckerPtr<T>& checker) {
        if (!checker)
            throw std::invalid_argument("OverwriterChcker's type and passed value type aren't match'");
        const char* message = "Save value for {} to {}";
        if (keyValueStore->HasKey(key)) {
            if (!checker->NeedOverwrite(keyValueStore->Get<T>(key), v)) return false;
            message = "Update value for {} to {}";
        }
        if (StorageLogLevel == LogLevel::Vorbose) {
            engine::Log::Info(fmt::runtime(message), key, KeyValueStore::ValueText(v));
        }
        keyValueStore->Set(key, v);
        keyValueStore->Save();
        return true;
    }
    bool Remove(std::string_view key) { return keyValueStore->Remove(key); }
    void RemoveAll() { keyValueStore->RemoveAll(); }

private:
    friend class KeyValueStore;
    static std::unique_ptr<AutoOverwriteValueStore>& DefaultSlot();

    struct AnyChecker {
        std::type_index type;
        std::shared_ptr<const void> checker;
    };
    std::unordered_map<std::string, AnyChecker> overwriteCheckers;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> defaultChckers;
    KeyValueStore* keyValueStore;
};

}  // namespace VirovIvevez
