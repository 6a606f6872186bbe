// HostState: the process-wide state that belongs to one host's run. A holder of such state (a static
// store, a cached asset, a stand-in's record) registers, on first use, a function that returns it to its
// defaults; the end of each engine::Host runs them all, so the next host starts as a new process would.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class HostState {
public:
    // Registers reset for every host's end, for the rest of the process: call it once per holder. Resets
    // run in reverse order of registration; a reset that throws is logged and the others still run.
    static void OnHostEnd(std::function<void()> reset);
    // For the engine's stores (preferences, data folder, resource cache, application values): these run
    // after every OnHostEnd reset, so a holder's reset still finds the stores it reads or writes.
    static void OnHostEndAfterHolders(std::function<void()> reset);

    // Called by Host::~Host once its objects and systems are gone.
    static void EndHost();
};

// Registers its reset once, where it is made: a holder keeps one beside its state, as in
//     static const engine::ResetWithHost resetWithHost{[] { manager.reset(); }};
class ResetWithHost {
public:
    explicit ResetWithHost(std::function<void()> reset) { HostState::OnHostEnd(std::move(reset)); }
};

}  // namespace engine
