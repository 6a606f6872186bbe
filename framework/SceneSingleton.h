// SceneSingleton<T>: base of framework components that exist exactly once in the running scene.
// Instance finds the live component, or the first active one in the scene, or creates an object
// named after T to carry it. A later duplicate removes itself at creation (its object stays).
//
//   class ApplicationStatusDetector : public SceneSingleton<ApplicationStatusDetector> {
//   public:
//       static constexpr std::string_view typeName = "ApplicationStatusDetector";
//   protected:
//       void AwakeValidly() override { KeepAcrossSceneLoads(); }
//   };
//
// Main thread only: finding and creating scene objects are main-thread operations.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/TypeName.h"

namespace VirovIvevez {

template <typename T>
class SceneSingleton : public engine::Behaviour {
public:
    static T* Instance() { return CreateInstance(); }

    // The live instance, found or created when absent; nullptr only when it could not be created.
    static T* CreateInstance() {
        if (T* live = instance.Get()) return live;
        instance = engine::FindObjectOfType<T>();
        if (!instance) {
            const auto typeName = SimpleTypeName<T>();
            if (auto* host = engine::Host::CurrentOrNull()) {
                engine::Log::Info("Create singleton object: {0}", typeName);
                auto& added = host->CreateObject(typeName).template AddComponent<T>();
                // Its Awake registered it, unless a scene under construction holds Awake back: then it
                // is registered here and its Awake later finds itself the instance.
                if (!instance && !added.IsDestroying()) instance = &added;
            }
            if (!instance) {
                engine::Log::Warning("Can't find singleton object: {}", typeName);
                engine::Log::Error("Can't create singleton object: {}", typeName);
                return nullptr;
            }
        }
        return instance.Get();
    }

    // Whether an instance is registered now; never finds or creates one.
    static bool IsInstantiated() { return instance.Get() != nullptr; }

    // Tests only: forgets the registered instance (the engine forgets it anyway with its host).
    static void ResetForTests() { instance.Reset(); }

protected:
    SceneSingleton() = default;

    // Runs once, at creation, for the component that became the instance.
    virtual void AwakeValidly() {}

    // Keeps this component's object when another scene is loaded.
    void KeepAcrossSceneLoads() { engine::KeepAcrossSceneLoads(gameObject()); }

private:
    void Awake() final {
        if (CheckInstance()) AwakeValidly();
    }

    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            return true;
        }
        if (Instance() == self) return true;
        engine::Destroy(*this);  // only this component: its object and the object's other parts stay
        return false;
    }

    static inline engine::Ref<T> instance;
};

}  // namespace VirovIvevez
