// MainThreadActionContainer: the hand-off point from other threads (SDK callbacks) to the main thread.
// Any thread queues an action or a routine; the container runs it on the main thread at the next
// update, late update or physics step. Each action runs on its own: one that throws is logged and the
// rest of its batch still runs.
//
// The start-up hook creates the container on the main thread before anything else can reach it, and it
// survives scene loads, so a queued action is never lost with an old scene.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/SceneSingleton.h"

namespace VirovIvevez {

class MainThreadActionContainer : public SceneSingleton<MainThreadActionContainer> {
public:
    static constexpr std::string_view typeName = "MainThreadActionContainer";

    // One queue. Add from any thread; Invoke on the main thread only.
    class ActionContainer {
    public:
        explicit ActionContainer(engine::Behaviour& behaviour) : behaviour(behaviour) {}
        ActionContainer(const ActionContainer&) = delete;
        ActionContainer& operator=(const ActionContainer&) = delete;

        // An empty action or routine is ignored.
        void Add(std::function<void()> action);
        // The routine starts on the container (its first step at this queue's point of the frame).
        void Add(engine::Routine routine);
        // Runs the batch queued before this call, in order; what the batch queues waits for the next pass.
        void Invoke();

    private:
        engine::Behaviour& behaviour;
        std::atomic<bool> hasActions{false};  // written under the lock, read without it
        std::mutex lock;
        std::vector<std::function<void()>> actions;  // shared between threads, under lock
        std::vector<std::function<void()>> copied;   // the batch being run; main thread only
    };

    void AddActionOnUpdate(std::function<void()> action) { actionContainerOnUpdate.Add(std::move(action)); }
    void AddActionOnUpdate(engine::Routine routine) { actionContainerOnUpdate.Add(std::move(routine)); }
    void AddActionOnLateUpdate(std::function<void()> action) {
        actionContainerOnLateUpdate.Add(std::move(action));
    }
    void AddActionOnLateUpdate(engine::Routine routine) {
        actionContainerOnLateUpdate.Add(std::move(routine));
    }
    void AddActionOnFixedUpdate(std::function<void()> action) {
        actionContainerOnFixedUpdate.Add(std::move(action));
    }
    void AddActionOnFixedUpdate(engine::Routine routine) {
        actionContainerOnFixedUpdate.Add(std::move(routine));
    }

    void Update() override { actionContainerOnUpdate.Invoke(); }
    void LateUpdate() override { actionContainerOnLateUpdate.Invoke(); }
    void FixedUpdate() override { actionContainerOnFixedUpdate.Invoke(); }

protected:
    void AwakeValidly() override { KeepAcrossSceneLoads(); }

private:
    // Built with the component, so no thread ever sees a queue being made.
    ActionContainer actionContainerOnUpdate{*this};
    ActionContainer actionContainerOnLateUpdate{*this};
    ActionContainer actionContainerOnFixedUpdate{*this};
};

}  // namespace VirovIvevez
