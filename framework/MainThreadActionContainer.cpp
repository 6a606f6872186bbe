#include "framework/MainThreadActionContainer.h"

#include <memory>

#include "framework/RunLogged.h"

namespace VirovIvevez {

void MainThreadActionContainer::ActionContainer::Add(std::function<void()> action) {
    if (!action) return;
    std::lock_guard guard(lock);
    actions.push_back(std::move(action));
    hasActions.store(true, std::memory_order_seq_cst);
}

void MainThreadActionContainer::ActionContainer::Add(engine::Routine routine) {
    if (!routine.IsValid()) return;
    // std::function must be copyable and a routine is not: the queue shares it until it starts.
    auto pending = std::make_shared<engine::Routine>(std::move(routine));
    Add([this, pending] { behaviour.StartRoutine(std::move(*pending)); });
}

void MainThreadActionContainer::ActionContainer::Invoke() {
    if (!hasActions.load(std::memory_order_seq_cst)) return;  // the empty case takes no lock
    copied.clear();
    {
        std::lock_guard guard(lock);
        copied.swap(actions);
        hasActions.store(false, std::memory_order_seq_cst);
    }
    for (auto& action : copied) {
        RunLogged("MainThreadActionContainer: an action", action);
    }
    copied.clear();
}

}  // namespace VirovIvevez
