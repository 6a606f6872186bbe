/*
 * Keeps string pairs in slots with a hash index over them, and writes a store as one file through
 * ObjectStorage. A change made with SetText or Remove marks the store dirty and, with AutoSave on,
 * goes straight on to Save, which clears the mark after a successful write. The shared repository
 * and the default AutoOverwriteValueStore live in two static slots; the second borrows a store
 * from the first, so SetRepository must drop it first.
 */
#include "framework/KeyValueStore.h"

#include <cassert>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"

namespace VirovIvevez {
namespace {

void ResetWithHost();

std::unique_ptr<IKeyValueStoreRepository>& RepositorySlot() {
    static std::unique_ptr<IKeyValueStoreRepository> repository;
    ResetWithHost();
    return repository;
}

// The shared stores were loaded for this host's run (its data folder): the next host loads its own.
void ResetWithHost() {
    // Both slots call this, and the static registers the reset once, whichever slot is used first.
    static const engine::ResetWithHost resetWithHost{[] { KeyValueStore::SetRepository(nullptr); }};
}

}  // namespace

// The pointer leads into slots: use it before the next change, since a growing vector moves its
// strings.
const std::string* InsertionOrderedDictionary::Find(std::string_view key) const {
    auto found = index.find(key);
    return found == index.end() ? nullptr : &slots[found->second].value;
}

void InsertionOrderedDictionary::Set(std::string key, std::string value) {
    if (auto found = index.find(key); found != index.end()) {
        slots[found->second].value = std::move(value);
        return;
    }
    Add(std::move(key), std::move(value));
}

bool InsertionOrderedDictionary::Add(std::string key, std::string value) {
    if (index.find(key) != index.end()) return false;
    size_t slot;
    if (!freeSlots.empty()) {
        // With a, b, c in slots 0 to 2, removing a and then b leaves 0, 1 here: d takes slot 1, e
        // slot 0, and the order becomes e, d, c.
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = slots.size();
        slots.emplace_back();
    }
    slots[slot] = Slot{key, std::move(value), true};
    index.emplace(std::move(key), slot);
    return true;
}

bool InsertionOrderedDictionary::Remove(std::string_view key) {
    auto found = index.find(key);
    if (found == index.end()) return false;
    size_t slot = found->second;
    index.erase(found);
    // Emptied rather than erased: erasing would shift the later slots and make their numbers in
    // index wrong.
    slots[slot] = Slot{};
    freeSlots.push_back(slot);
    return true;
}

void InsertionOrderedDictionary::Clear() {
    slots.clear();
    freeSlots.clear();
    index.clear();
}

KeyValueStore& KeyValueStore::Get(std::string_view key) {
    auto& repository = RepositorySlot();
    if (!repository) repository = std::make_unique<KeyValueStoreRepository>(ObjectStorage::Default());
    return repository->Get(key);
}

void KeyValueStore::SetRepository(std::unique_ptr<IKeyValueStoreRepository> repository) {
    AutoOverwriteValueStore::DefaultSlot().reset();
    RepositorySlot() = std::move(repository);
}

KeyValueStore::KeyValueStore(std::string key, ObjectStorage& storage)
    : key(std::move(key)), storage(&storage), autoSave(true) {}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    // Text that does not parse gives defaultValue without a log line, unlike the Get template,
    // which logs an error and gives T{}: "abc" with default 7 reads as 7.
    const std::string* text = keyValues.Find(key);
    return text ? IOUtility::ParseInt(*text).value_or(defaultValue) : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = keyValues.Find(key);
    return text ? IOUtility::ParseFloat(*text).value_or(defaultValue) : defaultValue;
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* text = keyValues.Find(key);
    return text ? IOUtility::ParseBool(*text).value_or(defaultValue) : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = keyValues.Find(key);
    return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::SetText(std::string_view key, std::string text) {
    keyValues.Set(std::string(key), std::move(text));
    // Dirty even when the text is unchanged, so with AutoSave every set writes the file.
    isDirty = true;
    return !autoSave || Save();
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(keyValues.Count());
    keyValues.ForEach([&keys](const std::string& key, const std::string&) { keys.push_back(key); });
    return keys;
}

bool KeyValueStore::Remove(std::string_view key) {
    if (!keyValues.Remove(key)) return false;
    isDirty = true;
    if (autoSave) Save();
    return true;
}

void KeyValueStore::RemoveAll() {
    engine::Log::Info("Remove all keys of KVS:{}", key);
    keyValues.Clear();
    // The stored copy is removed, not written empty, whatever AutoSave says; with the mark
    // cleared, a later Save does nothing until the next change.
    if (storage) storage->Remove(key);
    isDirty = false;
}

bool KeyValueStore::Save() {
    if (!isDirty) return true;
    if (!storage) {
        assert(false &&
               "this store has no storage: make it with KeyValueStore(key, storage) or KeyValueStore::Get");
        return false;
    }
    if (!storage->Save(key, *this)) return false;
    isDirty = false;
    return true;
}

void KeyValueStore::Load() {
    if (isDirty) engine::Log::Info("KVS:{} is marked dirty", key);
    if (storage) storage->Overwrite(key, *this);
    isDirty = false;
}

bool KeyValueStore::SetMultiKeysScope(const std::function<void()>& scope) {
    bool wasAutoSave = autoSave;
    autoSave = false;
    // A destructor restores AutoSave so that it also happens when scope throws. In a nested call
    // the restored value is false, so the outer scope goes on gathering changes.
    struct Restore {
        KeyValueStore& store;
        bool value;
        ~Restore() { store.autoSave = value; }
    } restore{*this, wasAutoSave};
    scope();
    return Save();
}

void to_json(nlohmann::ordered_json& json, const KeyValueStore& store) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    store.keyValues.ForEach([&](const std::string& key, const std::string& value) {
        keys.push_back(key);
        values.push_back(value);
    });
    json = nlohmann::ordered_json::object();
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
}

void from_json(const nlohmann::json& json, KeyValueStore& store) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    if (auto it = json.find("keys"); it != json.end() && !it->is_null()) it->get_to(keys);
    if (auto it = json.find("values"); it != json.end() && !it->is_null()) it->get_to(values);
    // Cleared after both lists are read, so a list of the wrong type throws with the old pairs
    // still in place.
    store.keyValues.Clear();
    // Pair by pair: a failure keeps the pairs before it, as the reader reports the failure.
    for (size_t i = 0; i < keys.size(); ++i) {
        // Keys a, b, c with values 1, 2 keep a and b and throw at i = 2; values beyond the last
        // key are ignored.
        if (i >= values.size()) throw std::out_of_range("Index was out of range: fewer values than keys.");
        if (!store.keyValues.Add(keys[i], values[i]))
            throw std::invalid_argument("An item with the same key has already been added. Key: " + keys[i]);
    }
}

KeyValueStore& KeyValueStoreRepository::Get(std::string_view key) {
    auto found = keyValueStores.find(std::string(key));
    if (found != keyValueStores.end()) return *found->second;
    auto store = std::make_unique<KeyValueStore>(std::string(key), objectStorage);
    // Loaded before it enters the map, so if Load throws, the next Get starts again with a new
    // store.
    store->Load();
    return *keyValueStores.emplace(std::string(key), std::move(store)).first->second;
}

std::unique_ptr<AutoOverwriteValueStore>& AutoOverwriteValueStore::DefaultSlot() {
    static std::unique_ptr<AutoOverwriteValueStore> store;
    ResetWithHost();
    return store;
}

AutoOverwriteValueStore& AutoOverwriteValueStore::Default() {
    auto& store = DefaultSlot();
    // Made again after SetRepository has dropped it; checkers registered on the former one are
    // gone with it.
    if (!store) store = std::make_unique<AutoOverwriteValueStore>(KeyValueStore::Get("DefaultKVS"));
    return *store;
}

AutoOverwriteValueStore::AutoOverwriteValueStore(KeyValueStore& kvs) : keyValueStore(&kvs) {
    // With 50 stored, a Set of 40 returns false and 60 is written. A type with no entry here, such
    // as bool, needs its own checker, or Set throws.
    SetDefaultChecker<int>(OverwriteCheckers::IntGreater);
    SetDefaultChecker<std::int64_t>(OverwriteCheckers::LongGreater);
    SetDefaultChecker<float>(OverwriteCheckers::FloatGreater);
    SetDefaultChecker<double>(OverwriteCheckers::DoubleGreater);
    SetDefaultChecker<std::string>(OverwriteCheckers::StringNotSame);
}

}  // namespace VirovIvevez
