// SingletonComponent<T>: the base of scene components that exist once, reached through T::Instance().
// The instance is the component that registered itself at creation, else the first object tagged
// "GameController" that holds a T, else a copy of the template "Singletons/<T's simple name>".
//
// T names itself for the template path and the warning:
//   class AudioManager : public SingletonComponent<AudioManager> {
//   public:
//       static constexpr std::string_view singletonName = "AudioManager";
//   };
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"

namespace TovariUtilities {

// The resource folder of singleton templates.
inline constexpr std::string_view singletonTemplateFolder = "Singletons";

template <typename T>
class SingletonComponent : public engine::Behaviour {
public:
    // Present, or nullptr after a warning when nothing tagged holds a T and no template exists.
    static T* Instance() {
        if (T* live = Live()) return live;
        for (auto* object : engine::FindGameObjectsWithTag(findTag)) {
            instance = LiveComponentOf(*object);
            if (instance) return instance.Get();
        }
        // A template copy being built reads Instance from its own creation hook; when the template lacks
        // the tag, that read must not build another copy. The copy then registers itself.
        if (creatingFromTemplate) return nullptr;
        const std::string path = std::string(singletonTemplateFolder) + "/" + std::string(T::singletonName);
        const auto* original = engine::Templates::Find(path);
        if (!original) {
            engine::Log::Warning(
                "{}"
                "\nリソースにテンプレートが存在しないか、オブジェクトのタグがGameControllerに設定されていませ"
                "ん。",
                T::singletonName);
            return nullptr;
        }
        creatingFromTemplate = true;
        auto& copy = engine::Instantiate(*original);
        creatingFromTemplate = false;
        // The copy's own creation hook may have registered it already; otherwise take its component.
        if (!Live()) instance = LiveComponentOf(copy);
        if (!Live()) {
            engine::Log::Warning("{}: the template {} holds no {}", T::singletonName, path, T::singletonName);
            engine::Destroy(copy);
        }
        return Live();
    }

    // Set in scene or template data before the component wakes.
    bool keepAcrossSceneLoads = false;

    // The tag searched for; the same text as the game's GameController tag name.
    inline static std::string findTag = "GameController";

protected:
    SingletonComponent() = default;

    // Subclasses that override a hook call the base first, then do their own work.
    void Awake() override {
        T* found = Instance();
        if (found == Self()) return;
        if (Live()) {
            engine::Destroy(*this);  // only the component: its object and other components stay
            return;
        }
        instance = Self();
    }

    void Start() override {
        if (keepAcrossSceneLoads) engine::KeepAcrossSceneLoads(gameObject());
    }

    // Only the registered instance forgets itself: a removed duplicate leaves the live one in place.
    void OnDestroy() override {
        if (instance.Get() == Self()) instance.Reset();
    }

private:
    T* Self() { return static_cast<T*>(this); }

    // A component marked for destruction counts as absent.
    static T* Live() {
        T* registered = instance.Get();
        return registered && !registered->IsDestroying() ? registered : nullptr;
    }
    static T* LiveComponentOf(const engine::SceneObject& object) {
        for (T* component : object.GetComponents<T>()) {
            if (!component->IsDestroying()) return component;
        }
        return nullptr;
    }

    inline static engine::Ref<T> instance;
    inline static bool creatingFromTemplate = false;
};

}  // namespace TovariUtilities
