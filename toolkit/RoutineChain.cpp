/*
 * Runs queued steps one after another as a coroutine on the component a chain is bound to.
 * Spawning a chain from BasePool calls Setup, which starts PlayQueue; the builder methods
 * meanwhile wrap each step in a node from ChainPool and append it. PlayQueue takes nodes from the
 * front, waits for each to finish, returns it to its pool, and finally returns the chain itself.
 * Chains with no component of their own run on one dispatcher object made on demand.
 */
#include "toolkit/RoutineChain.h"

#include <memory>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace TovariUtilities {

using engine::Behaviour;
using engine::Routine;

MemoryPool<ChainBase, Behaviour*> ChainBase::BasePool([](ChainBase& chain,
                                                         Behaviour* player) { chain.Setup(player); },
                                                      [](ChainBase& chain) { chain.Clear(); });

// The type needs no reset because each Setup method assigns it. Clearing the rest releases
// whatever the action captured as soon as the step is over.
MemoryPool<Chain> ChainBase::ChainPool({}, [](Chain& node) {
    node.player.Reset();
    node.routine = Routine();
    node.parallelRoutine.clear();
    node.action = nullptr;
});

Chain& Chain::SetupRoutine(Routine newRoutine, Behaviour* newPlayer) {
    type = EType::Single;
    player = newPlayer;
    routine = std::move(newRoutine);
    return *this;
}

Chain& Chain::SetupParallel(std::vector<Routine> routines, Behaviour* newPlayer) {
    type = EType::Parallel;
    player = newPlayer;
    parallelRoutine = std::move(routines);
    return *this;
}

Chain& Chain::SetupNon(std::function<void()> newAction, Behaviour* newPlayer) {
    type = EType::NonRoutine;
    player = newPlayer;
    action = std::move(newAction);
    return *this;
}

namespace {
Routine WaitSeconds(float seconds) { co_await engine::Seconds(seconds); }
}  // namespace

ChainBase& ChainBase::Enqueue(Chain& node) {
    m_chainQueue.push_back(&node);
    return *this;
}

ChainBase& ChainBase::Play(Routine routine) {
    return Enqueue(ChainPool.Spawn().SetupRoutine(std::move(routine), _player.Get()));
}

ChainBase& ChainBase::Wait(float seconds) { return Play(WaitSeconds(seconds)); }

ChainBase& ChainBase::Sequential(std::vector<Routine> routines) {
    for (auto& routine : routines) Play(std::move(routine));
    return *this;
}

ChainBase& ChainBase::Parallel(std::vector<Routine> routines) {
    return Enqueue(ChainPool.Spawn().SetupParallel(std::move(routines), _player.Get()));
}

ChainBase& ChainBase::Call(std::function<void()> action) {
    return Enqueue(ChainPool.Spawn().SetupNon(std::move(action), _player.Get()));
}

// The text is stored in the step and logged when its turn comes, not when the chain is written.
ChainBase& ChainBase::Log(std::string text, ELogType type) {
    return Call([text = std::move(text), type] {
        switch (type) {
            case ELogType::NORMAL: engine::Log::Info(text); break;
            case ELogType::WARRNING: engine::Log::Warning(text); break;
            case ELogType::ERROR: engine::Log::Error(text); break;
        }
    });
}

void ChainBase::Setup(Behaviour* player) {
    m_isPlay = true;
    _player = player;
    if (player) player->StartRoutine(PlayQueue());
}

void ChainBase::Clear() {
    _player.Reset();
    m_chainQueue.clear();
}

Routine ChainBase::PlayQueue() {
    co_await engine::NextFrame();  // every step added in the starting frame is queued by now
    while (!m_chainQueue.empty()) {
        Chain* node = m_chainQueue.front();
        // Taken off before it runs, so a step that adds to its own chain appends behind the
        // remaining steps, and the loop still reaches the addition.
        m_chainQueue.pop_front();
        // Routine steps need a live player and are skipped without one; an action runs either way.
        Behaviour* player = node->player.Get();
        switch (node->type) {
            case Chain::EType::Single:
                if (player) {
                    auto running = player->StartRoutine(std::move(node->routine));
                    co_await running;
                }
                break;
            case Chain::EType::Parallel:
                if (player) {
                    auto running =
                        player->StartRoutine(ParallelRoutine(std::move(node->parallelRoutine), player));
                    co_await running;
                }
                break;
            case Chain::EType::NonRoutine:
                if (node->action) node->action();
                break;
        }
        ChainPool.Despawn(*node);
    }
    m_isPlay = false;
    // Has to come last: Clear runs in here and the pool may then hand this chain to another
    // caller, so no member may be used afterwards.
    BasePool.Despawn(*this);
}

// Gives each routine a chain of its own, ending in a Call that adds one to the shared counter.
// With three routines the wait ends once the counter reads 3; with none it ends at once. The
// counter is held by shared_ptr because the chains refer to it independently of this coroutine's
// frame.
Routine ChainBase::ParallelRoutine(std::vector<Routine> routines, engine::Ref<Behaviour> player) {
    auto ended = std::make_shared<int>(0);
    const int count = static_cast<int>(routines.size());
    for (auto& routine : routines) {
        if (auto* p = player.Get())
            ComponentExtend::StartChain(*p).Play(std::move(routine)).Call([ended] { ++*ended; });
    }
    while (*ended < count) co_await engine::NextFrame();
}

ChainBase& ComponentExtend::StartChain(Behaviour& component) { return ChainBase::BasePool.Spawn(&component); }

namespace {
engine::Ref<Dispather>& DispatcherSlot() {
    static engine::Ref<Dispather> dispatcher;
    return dispatcher;
}
}  // namespace

Dispather& RoutineChain::Instance() {
    auto& slot = DispatcherSlot();
    // A dispatcher already being destroyed is treated as absent and replaced.
    if (auto* live = slot.Get(); live && !live->IsDestroying()) return *live;
    auto& object = engine::CreateObject("RoutineChain");
    engine::KeepAcrossSceneLoads(object);
    slot = &object.AddComponent<Dispather>();
    return *slot.Get();
}

ChainBase& RoutineChain::Start() { return ComponentExtend::StartChain(Instance()); }

void RoutineChain::StopAll() { Instance().StopAllRoutines(); }

}  // namespace TovariUtilities
