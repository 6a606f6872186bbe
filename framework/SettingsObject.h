// SettingsObject<T>: base of every framework manager that is configured by a settings asset. The one
// instance of T is resolved on first access: the JSON asset resources/Settings/<typeName>.json if it
// ships with the application, else a fresh object with the class defaults; then its Init runs once per
// host: the end of the host forgets it.
//
//   class UserDataManager : public SettingsObject<UserDataManager> {
//   public:
//       static constexpr std::string_view typeName = "UserDataManager";
//       void Init() override { if (IsInitialized()) return; ...; SetIsInitialized(true); }
//       friend void from_json(const nlohmann::json& json, UserDataManager& settings);
//   };
//
// Main thread only, like every other resource load.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/IInitializable.h"
#include "framework/SettingsAssetCreator.h"
#include "framework/TypeName.h"

namespace VirovIvevez {

struct SettingsObjectConstants {
    static constexpr const char* SettingsDirectory = "Settings";
};

template <typename T>
class SettingsObject : public IInitializable {
public:
    // Never empty: resolved and initialised on the first access, cached once Init has returned. An Init that
    // throws leaves nothing cached (one error line, and the exception goes on to the caller), so the next
    // access tries again instead of handing out a half-made manager for the rest of the run.
    static T& Instance() {
        if (instance) return *instance;
        // An Init that reaches its own Instance gets the object it is setting up.
        if (initializing) return *initializing;
        T* resolved = Load();
        initializing = resolved;
        try {
            resolved->Init();
        } catch (const std::exception& error) {
            initializing = nullptr;
            engine::Log::Error("{}: Init failed, set up again on the next access: {}", SimpleTypeName<T>(),
                               error.what());
            throw;
        } catch (...) {
            initializing = nullptr;
            engine::Log::Error("{}: Init failed, set up again on the next access", SimpleTypeName<T>());
            throw;
        }
        initializing = nullptr;
        instance = resolved;
        // The manager belongs to this host's run: the next host resolves and initialises its own. T's own
        // ResetForTests, where it has one, also forgets what T keeps beside the instance.
        static const engine::ResetWithHost resetWithHost{[] { T::ResetForTests(); }};
        return *instance;
    }

    // Whether T's asset ships with the application. Resolves and initialises nothing.
    static bool Exists() { return engine::Resources::Exists(GetResourcesPath(), ".json"); }

    bool IsInitialized() const override { return isInitialized; }

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }

    // Forgets the instance, so the next access resolves and initialises afresh; the end of each host does
    // this. An instance loaded from resources stays in the resource cache until the host ends.
    static void ResetForTests() {
        instance = nullptr;
        initializing = nullptr;
        created.reset();
    }

protected:
    SettingsObject() = default;

    void SetIsInitialized(bool value) { isInitialized = value; }

    static T* Load() {
        if (T* loaded = LoadFromResources()) return loaded;
        return Create();
    }

    // Not saved with the asset; each subclass sets it at the end of its Init.
    bool isInitialized = false;

private:
    static T* LoadFromResources() {
        T* loaded = engine::Resources::LoadSettings<T>(GetResourcesPath());
        if (!loaded) return nullptr;
        loaded->SetName(SimpleTypeName<T>());
        // The resource cache owns this instance; a test that clears the cache frees it, and the next access
        // must load afresh instead of using freed memory.
        static const bool forgetsFreedInstance = [] {
            engine::Resources::AddCacheClearedListener([] {
                if (instance && instance != created.get()) instance = nullptr;
                if (initializing && initializing != created.get()) initializing = nullptr;
            });
            return true;
        }();
        (void)forgetsFreedInstance;
        return loaded;
    }

    static std::string GetResourcesPath() {
        return std::string(SettingsObjectConstants::SettingsDirectory) + "/" + SimpleTypeName<T>();
    }

    // Lives in memory only; nothing is written.
    static T* Create() {
        created = SettingsAssetCreator::CreateInstance<T>();
        return created.get();
    }

    static inline T* instance = nullptr;       // owned by the resource cache, or by created
    static inline T* initializing = nullptr;   // while its Init runs
    static inline std::unique_ptr<T> created;  // the instance made when no asset exists
    std::string objectName;
};

}  // namespace VirovIvevez
