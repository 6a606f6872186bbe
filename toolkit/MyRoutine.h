// MyRoutine: wraps a routine so callers can attach start, update and completion callbacks fluently,
//   owner.StartRoutine(ZubUtilities::FloatLerp(0.3f, fade, true).OnCompleted(hide));
// It paces the wrapped routine itself: one step of it per frame, whatever the routine's own waits ask for.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace TovariUtilities {

class MyRoutine {
public:
    using Action = std::function<void()>;

    explicit MyRoutine(engine::Routine logic);

    // Each adds one callback; several run in the order added. They return this routine, so calls chain.
    MyRoutine& OnStart(Action action);
    MyRoutine& OnUpdate(Action action);
    MyRoutine& OnCompleted(Action action);
    // Runs the completion callbacks now, without clearing them.
    void CallCompletedSelf();

    // The run to start or await: StartRoutine(myRoutine), co_await myRoutine. A MyRoutine runs once.
    operator engine::Routine();
    friend engine::Routine operator co_await(MyRoutine& routine) { return routine; }
    friend engine::Routine operator co_await(MyRoutine&& routine) { return routine; }

private:
    struct State {
        engine::Routine logic;
        std::vector<Action> onStart;
        std::vector<Action> onUpdate;
        std::vector<Action> onCompleted;
        bool runMade = false;
    };
    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state;
};

}  // namespace TovariUtilities
