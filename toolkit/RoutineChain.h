// Routine chains: a sequence of timed steps written fluently and played one after another,
//   ComponentExtend::StartChain(owner).Play(Intro()).Wait(0.5f).Parallel(std::move(both)).Call(done);
// Steps added in the frame of StartChain all play, starting in the next frame. Chains and their nodes are
// recycled through pools, so a holder must not keep a chain after it has played out.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "toolkit/MemoryPool.h"

namespace TovariUtilities {

enum class ELogType { NORMAL = 0, WARRNING = 1, ERROR = 2 };

// One step of a chain.
class Chain {
public:
    enum class EType { Single = 0, Parallel = 1, NonRoutine = 2 };

    EType type = EType::Single;
    engine::Ref<engine::Behaviour> player;
    engine::Routine routine;
    std::vector<engine::Routine> parallelRoutine;
    std::function<void()> action;

    Chain& SetupRoutine(engine::Routine routine, engine::Behaviour* player);
    Chain& SetupParallel(std::vector<engine::Routine> routines, engine::Behaviour* player);
    Chain& SetupNon(std::function<void()> action, engine::Behaviour* player);
};

class IChain {
public:
    virtual ~IChain() = default;
    virtual engine::RoutineHandle Play(engine::Behaviour& component) = 0;
};

class ChainBase {
public:
    // Spawning binds the chain to a component and starts it there; despawning clears it.
    static MemoryPool<ChainBase, engine::Behaviour*> BasePool;
    // Despawning clears a node's player, routines and action; its type is kept.
    static MemoryPool<Chain> ChainPool;

    ChainBase() = default;
    ChainBase(const ChainBase&) = delete;
    ChainBase& operator=(const ChainBase&) = delete;

    ChainBase& Play(engine::Routine routine);
    // Seconds of scaled time.
    ChainBase& Wait(float seconds);
    // One step per routine, in order.
    ChainBase& Sequential(std::vector<engine::Routine> routines);
    // All side by side; the step ends when the last of them has.
    ChainBase& Parallel(std::vector<engine::Routine> routines);
    ChainBase& Call(std::function<void()> action);
    ChainBase& Log(std::string text, ELogType type = ELogType::NORMAL);

    void Setup(engine::Behaviour* player);
    void Clear();
    bool IsPlaying() const { return m_isPlay; }

    // A routine may wait for a chain: co_await chain; it goes on once the chain has played out.
    friend engine::ConditionWait operator co_await(const ChainBase& chain) {
        return engine::WaitUntil([&chain] { return !chain.m_isPlay; });
    }

private:
    ChainBase& Enqueue(Chain& node);
    engine::Routine PlayQueue();
    static engine::Routine ParallelRoutine(std::vector<engine::Routine> routines,
                                           engine::Ref<engine::Behaviour> player);

    engine::Ref<engine::Behaviour> _player;
    std::deque<Chain*> m_chainQueue;
    bool m_isPlay = true;
};

class ComponentExtend {
public:
    // A chain bound to the component; its steps play on that component's routines.
    static ChainBase& StartChain(engine::Behaviour& component);
};

// The hidden component that runs chains not tied to any scene component.
class Dispather : public engine::Behaviour {};

class RoutineChain {
public:
    // Made on first use: an object named "RoutineChain", kept across scene loads.
    static Dispather& Instance();
    static ChainBase& Start();
    // Ends the dispatcher's chains mid-way: their remaining steps never play.
    static void StopAll();
};

}  // namespace TovariUtilities
