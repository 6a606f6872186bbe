// ObjectPool<T>: hands out reusable copies of one template object and takes them back; every
// removeIntervalTime seconds of scaled time it trims idle copies down to maxCount. ObjectPool<> is the
// plain pool of PoolableComponent.
//
// The original is the T of a live model object built from a template (often the pool's first child,
// kept inactive): copies are rebuilt from that template with the model's name, tag, layer and pose.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "toolkit/PoolableComponent.h"

namespace TovariUtilities {

template <typename T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual T* GetOriginal() = 0;
    virtual T* GetInstance() = 0;
    virtual void ReturnInstance(const engine::Ref<T>& instance) = 0;
};

template <typename T = PoolableComponent>
class ObjectPool : public engine::Behaviour, public IObjectPool<T> {
    static_assert(std::is_base_of_v<PoolableComponent, T>, "a pool hands out PoolableComponent types");

public:
    using List = std::vector<engine::Ref<T>>;

    // Scene data, set before the pool wakes.
    int maxCount = 3;               // copies kept by the trim; also made up front with isAwakeInstance
    float removeIntervalTime = 10;  // seconds of scaled time between two trims
    bool isAwakeInstance = false;
    engine::Ref<T> original;

    int MaxCount() const { return maxCount; }
    void SetMaxCount(int value) { maxCount = value; }
    // Every live copy, in creation order; the handed-out ones in hand-out order.
    const List& InstanceList() const { return instanceList; }
    const List& ActiveInstanceList() const { return activeInstanceList; }

    // The idle copy returned longest ago, else a new copy under the pool; activated and Init'ed.
    // nullptr, with one log line, when the pool has nothing to copy.
    virtual T* GetInstance() override {
        DiscardDeadIdleCopies();
        T* copy = nullptr;
        if (deactiveInstanceList.empty()) {
            copy = MakeCopy();
            if (!copy) return nullptr;
            instanceList.emplace_back(copy);
        } else {
            copy = deactiveInstanceList.front().Get();
            deactiveInstanceList.erase(deactiveInstanceList.begin());
        }
        activeInstanceList.emplace_back(copy);
        copy->gameObject().SetActive(true);
        copy->Init();
        return copy;
    }

    // Takes a handed-out copy back: under the pool (keeping its world place), inactive, idle.
    // A copy its user destroyed is forgotten; a copy that is not handed out is left alone.
    virtual void ReturnInstance(const engine::Ref<T>& instance) override {
        T* copy = instance.Get();
        if (!copy || copy->IsDestroying()) {
            ForgetDeadHandedOut();
            return;
        }
        auto handedOut = std::find(activeInstanceList.begin(), activeInstanceList.end(), instance);
        if (handedOut == activeInstanceList.end()) {
            engine::Log::Warning(
                "ObjectPool '{}': '{}' is not handed out by this pool; the return is ignored", name(),
                copy->name());
            return;
        }
        // Out of the hand-out list first: its OnDisable may return it again.
        activeInstanceList.erase(handedOut);
        copy->transform().SetParent(&transform(), true);
        copy->gameObject().SetActive(false);
        deactiveInstanceList.emplace_back(copy);
    }

    // The last handed out first, so the next GetInstance hands out the first one handed out last.
    virtual void ReturnAllInstance() {
        const List handedOut = activeInstanceList;
        for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) ReturnInstance(*it);
    }

    // The template; when none is set, the T of the pool's first child, kept from then on.
    virtual T* GetOriginal() override {
        if (!original && transform().childCount() > 0)
            original = transform().GetChild(0).gameObject().template GetComponent<T>();
        return original.Get();
    }

    // Another template destroys every copy, handed out or idle.
    virtual void SetOriginal(T* newOriginal) {
        if (original.Get() == newOriginal) return;
        original = newOriginal;
        for (const auto& entry : instanceList) {
            if (T* copy = entry.Get()) engine::Destroy(copy->gameObject());
        }
        instanceList.clear();
        activeInstanceList.clear();
        deactiveInstanceList.clear();
    }

protected:
    void Awake() override {
        if (!isAwakeInstance) return;
        for (int i = 0; i < maxCount; ++i) GetInstance();
        ReturnAllInstance();
    }
    void OnEnable() override { StartRoutine(TrimRepeatedly()); }
    void OnDisable() override { StopAllRoutines(); }

    // Destroys the idle copies returned longest ago while the pool holds more than maxCount.
    // Handed-out copies are never destroyed here.
    void Trim() {
        DiscardDeadIdleCopies();
        while (!deactiveInstanceList.empty() &&
               instanceList.size() > static_cast<std::size_t>(std::max(maxCount, 0))) {
            T* oldest = deactiveInstanceList.front().Get();
            deactiveInstanceList.erase(deactiveInstanceList.begin());
            Erase(instanceList, oldest);
            engine::Destroy(oldest->gameObject());
        }
    }

    List instanceList;
    List activeInstanceList;
    List deactiveInstanceList;  // oldest return first

private:
    static bool IsDead(const engine::Ref<T>& entry) { return !entry.Get() || entry.Get()->IsDestroying(); }

    // A freed copy reads as nullptr: freed copies can't be told apart, and which freed entry goes doesn't
    // matter.
    static void Erase(List& list, const T* copy) {
        auto it = std::find_if(list.begin(), list.end(),
                               [copy](const engine::Ref<T>& e) { return e.Get() == copy; });
        if (it != list.end()) list.erase(it);
    }

    // Dead idle entries leave the idle list and the pool.
    void DiscardDeadIdleCopies() {
        for (std::size_t i = deactiveInstanceList.size(); i-- > 0;) {
            if (!IsDead(deactiveInstanceList[i])) continue;
            Erase(instanceList, deactiveInstanceList[i].Get());
            deactiveInstanceList.erase(deactiveInstanceList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void ForgetDeadHandedOut() {
        for (std::size_t i = activeInstanceList.size(); i-- > 0;) {
            if (!IsDead(activeInstanceList[i])) continue;
            Erase(instanceList, activeInstanceList[i].Get());
            activeInstanceList.erase(activeInstanceList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    T* MakeCopy() {
        T* model = GetOriginal();
        if (!model) {
            engine::Log::Error("ObjectPool '{}' has no original to copy: set one or give the pool a child",
                               name());
            return nullptr;
        }
        engine::SceneObject* object = engine::Instantiate(model->gameObject(), &transform());
        if (!object) return nullptr;
        T* copy = object->template GetComponent<T>();
        if (!copy) {
            engine::Log::Error("ObjectPool '{}': the copy of '{}' holds no pooled component", name(),
                               model->name());
            engine::Destroy(*object);
        }
        return copy;
    }

    engine::Routine TrimRepeatedly() {
        const float interval = removeIntervalTime;  // read once, when the routine starts
        while (true) {
            co_await engine::Seconds(interval);
            Trim();
        }
    }
};

}  // namespace TovariUtilities
