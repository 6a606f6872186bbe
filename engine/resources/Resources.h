// Resources: finds files under the resource root by the paths the game uses ("Settings/UserDataManager",
// "Audios/Spring1") and loads settings assets, JSON files read into plain structs and cached until the host
// ends.
//
// A settings type is a default-constructible struct with an nlohmann from_json found by ADL. Write it with
// engine::ReadField (engine/resources/SettingsJson.h) so a missing field keeps its default and a field of
// the wrong type is reported instead of silently converted.
#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"

namespace engine {

namespace detail {

// One cached settings object of any type; the cache holds these by (type, file).
class CachedAsset {
public:
    virtual ~CachedAsset() = default;
    virtual void* Object() = 0;
    virtual void Read(const nlohmann::json& json) = 0;
};

template <typename T>
class CachedSettings final : public CachedAsset {
public:
    void* Object() override { return &value; }
    void Read(const nlohmann::json& json) override { json.get_to(value); }

private:
    T value{};
};

}  // namespace detail

// A settings type whose values are secrets (pass phrases, keys) says so with
//   static constexpr bool confidentialSettings = true;
// and the warnings about its file then name the file, the field and the fault, never a value.
template <typename T>
concept ConfidentialSettings = requires {
    requires T::confidentialSettings;
};

template <typename T>
concept SettingsAsset = std::default_initializable<T> && requires(const nlohmann::json& json, T& settings) {
    nlohmann::adl_serializer<T>::from_json(json, settings);
};

class Resources {
public:
    // The folder every resource path is relative to: SetRoot's path, else $SPRINGLINE_RESOURCES, else
    // ../share/springline/resources from the executable's folder (where `cmake --install` puts them),
    // else, for a program run from the build folder, the source tree's resources/. An empty path given to
    // SetRoot returns to that default.
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    // The existing regular file for relativePath + extension ("Settings/Foo", ".json"), or nothing.
    // The path must stay inside the root: absolute paths, "..", backslashes, NUL and empty paths are
    // rejected with one warning. A plain missing file is not an error and logs nothing.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath,
                                                        std::string_view extension);
    static bool Exists(std::string_view relativePath, std::string_view extension);

    // The settings asset at path + ".json" ("Settings/StageGenerateSettings"); a trailing ".json" on path is
    // accepted too. Missing file: nullptr, no log. Malformed file, nesting deeper than MaxSettingsDepth, or a
    // field of the wrong type or out of its range: one warning naming the file, the field and the fault, and
    // the struct with its class defaults. Either way the object is cached by
    // (type, file) and owned by the cache, so later loads return the same address until the host ends.
    template <SettingsAsset T>
    static T* LoadSettings(std::string_view path) {
        return static_cast<T*>(LoadErased(typeid(T), path, &MakeCached<T>, ConfidentialSettings<T>));
    }
    template <SettingsAsset T>
    static T* Load(std::string_view path) {
        return LoadSettings<T>(path);
    }
    // The settings asset, or the class defaults when the file is missing.
    template <SettingsAsset T>
    static const T& LoadSettingsOrDefaults(std::string_view path) {
        static const T defaults{};
        const T* settings = LoadSettings<T>(path);
        return settings ? *settings : defaults;
    }

    // Frees every cached settings object: pointers handed out before become dangling. The end of each host
    // does this (and forgets SetRoot's path), so the next host reads its settings afresh.
    static void ClearCache();
    // Called by ClearCache before the objects are freed, so a holder of one can forget it (the settings
    // objects' cached instances do). Registered for the rest of the process.
    static void AddCacheClearedListener(std::function<void()> listener);

private:
    using CachedFactory = std::unique_ptr<detail::CachedAsset> (*)();

    template <typename T>
    static std::unique_ptr<detail::CachedAsset> MakeCached() {
        return std::make_unique<detail::CachedSettings<T>>();
    }
    static void* LoadErased(std::type_index type, std::string_view path, CachedFactory factory,
                            bool confidential);
};

}  // namespace engine
