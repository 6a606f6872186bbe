#include "engine/core/HostState.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> holders;
    std::vector<std::function<void()>> stores;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void RunGuarded(const std::function<void()>& reset) {
    try {
        reset();
    } catch (const std::exception& error) {
        Log::Error("Resetting host state failed: {}", error.what());
    } catch (...) {
        Log::Error("Resetting host state failed with an exception of unknown type");
    }
}

// Newest first. A reset may make a holder for the first time (it reads another holder), and that holder
// registers now: its reset runs in the same pass, so nothing made during the end outlives it.
void RunNewestFirst(std::vector<std::function<void()>> Registry::*list) {
    auto& registry = TheRegistry();
    std::size_t done = 0;
    for (;;) {
        std::vector<std::function<void()>> pending;
        {
            std::lock_guard lock(registry.mutex);
            auto& all = registry.*list;
            if (done == all.size()) return;
            pending.assign(all.begin() + static_cast<std::ptrdiff_t>(done), all.end());
            done = all.size();
        }
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) RunGuarded(*it);
    }
}

}  // namespace

void HostState::OnHostEnd(std::function<void()> reset) {
    if (!reset) return;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.holders.push_back(std::move(reset));
}

void HostState::OnHostEndAfterHolders(std::function<void()> reset) {
    if (!reset) return;
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.stores.push_back(std::move(reset));
}

void HostState::EndHost() {
    RunNewestFirst(&Registry::holders);
    RunNewestFirst(&Registry::stores);
}

}  // namespace engine
