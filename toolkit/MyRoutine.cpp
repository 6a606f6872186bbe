/*
 * Builder calls append callbacks to one shared State, and the conversion to a routine hands that
 * State to the Run coroutine. The coroutine holds its own shared pointer, so it can go on after
 * the MyRoutine, often a temporary in a StartRoutine call, is gone.
 */
#include "toolkit/MyRoutine.h"

#include <cassert>

namespace TovariUtilities {
namespace {
void CallAll(const std::vector<MyRoutine::Action>& actions) {
    for (const auto& action : actions) {
        if (action) action();
    }
}
}  // namespace

MyRoutine::MyRoutine(engine::Routine logic) : state(std::make_shared<State>()) {
    state->logic = std::move(logic);
}

MyRoutine& MyRoutine::OnStart(Action action) {
    state->onStart.push_back(std::move(action));
    return *this;
}

MyRoutine& MyRoutine::OnUpdate(Action action) {
    state->onUpdate.push_back(std::move(action));
    return *this;
}

MyRoutine& MyRoutine::OnCompleted(Action action) {
    state->onCompleted.push_back(std::move(action));
    return *this;
}

void MyRoutine::CallCompletedSelf() { CallAll(state->onCompleted); }

MyRoutine::operator engine::Routine() {
    assert(!state->runMade && "a MyRoutine runs once: build a new one to run it again");
    state->runMade = true;
    return Run(state);
}

engine::Routine MyRoutine::Run(std::shared_ptr<State> state) {
    CallAll(state->onStart);
    // Logic that ends on its first Step goes straight from the start callbacks to the completion
    // ones: no update callback runs and no frame is waited.
    while (state->logic.Step()) {
        CallAll(state->onUpdate);
        co_await engine::NextFrame();
    }
    // Taken out before the call: a callback may add callbacks of its own, and these run only once.
    auto completed = std::move(state->onCompleted);
    state->onCompleted.clear();
    CallAll(completed);
}

}  // namespace TovariUtilities
