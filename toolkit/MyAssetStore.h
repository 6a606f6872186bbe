// MyAssetStore: loads named assets from the resource folders once and keeps them by name for the whole
// run. The name alone is the key: "Spring1" loaded from "Audios/" is the same entry whichever folder a
// later call names. Names are unique across folders and kinds.
//
// Kinds, by the type asked for:
//   engine::AudioClip*             sound clips ("Audios/"), through engine::AudioClip::Load
//   const engine::Template*        particle, sprite-animation and dialog templates ("Particles/",
//                                  "SpriteAnimations/", "Dialogs/"), through engine::Templates::Find
//   std::shared_ptr<engine::Sprite> images such as skin thumbnails ("Skins/Thumbnails/"), from the shape
//                                  descriptions under resources/Sprites/
#pragma once

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scenes.h"
#include "engine/render/Sprite.h"
#include "toolkit/Singleton.h"

namespace TovariUtilities {

// The resource folders the game loads assets from.
namespace AssetFolder {
inline constexpr std::string_view Audios = "Audios/";
inline constexpr std::string_view Particles = "Particles/";
inline constexpr std::string_view SpriteAnimations = "SpriteAnimations/";
inline constexpr std::string_view Dialogs = "Dialogs/";
inline constexpr std::string_view SkinThumbnails = "Skins/Thumbnails/";
}  // namespace AssetFolder

class IMyAsset {
public:
    virtual ~IMyAsset() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Path() const = 0;
};

template <typename T>
class MyAsset final : public IMyAsset {
public:
    MyAsset(std::string name, std::string path, T data)
        : name(std::move(name)), path(std::move(path)), Data(std::move(data)) {}
    const std::string& Name() const override { return name; }
    // The folder the asset was loaded from.
    const std::string& Path() const override { return path; }
    // Leaves the entry in the store with no data.
    void Unload() { Data = T{}; }

private:
    std::string name;
    std::string path;

public:
    T Data;
};

// How each kind is found; every loader answers absent (a null value) when nothing is there.
template <typename T>
struct AssetLoader;
template <>
struct AssetLoader<engine::AudioClip*> {
    static engine::AudioClip* Load(std::string_view fullPath) { return engine::AudioClip::Load(fullPath); }
};
template <>
struct AssetLoader<const engine::Template*> {
    static const engine::Template* Load(std::string_view fullPath) {
        return engine::Templates::Find(fullPath);
    }
};
template <>
struct AssetLoader<std::shared_ptr<engine::Sprite>> {
    static std::shared_ptr<engine::Sprite> Load(std::string_view fullPath);
};

class MyAssetStore : public Singleton<MyAssetStore> {
public:
    // The asset cached under name, else loaded from path + name and cached. Nothing found: one error line,
    // an absent result, and nothing cached, so the next call looks again.
    template <typename T>
    T GetAsset(std::string_view name, std::string_view path) {
        if (auto* cached = FindAsset<T>(name)) return cached->Data;
        T loaded = AssetLoader<T>::Load(std::string(path) + std::string(name));
        if (!loaded) {
            LogMissing(name, path);
            return T{};
        }
        assetDictionray.emplace(std::string(name),
                                std::make_unique<MyAsset<T>>(std::string(name), std::string(path), loaded));
        return loaded;
    }

    // The cached entry, or nullptr.
    template <typename T>
    MyAsset<T>* FindAsset(std::string_view name) const {
        auto found = assetDictionray.find(name);
        if (found == assetDictionray.end()) return nullptr;
        auto* typed = dynamic_cast<MyAsset<T>*>(found->second.get());
        assert(typed && "an asset of this name is cached as another kind: give every asset its own name");
        return typed;
    }

    int Count() const { return static_cast<int>(assetDictionray.size()); }
    // Tests only: the engine's caches can free what the entries point to (AudioClip::ClearCache,
    // Templates::Unregister), so tests that do that empty the store too.
    void ClearForTests() { assetDictionray.clear(); }

private:
    friend class Singleton<MyAssetStore>;
    MyAssetStore() = default;
    static void LogMissing(std::string_view name, std::string_view path);

    std::map<std::string, std::unique_ptr<IMyAsset>, std::less<>> assetDictionray;
};

}  // namespace TovariUtilities
