// RoutineScheduler: owns the running routines and resumes each at the point of the frame its wait names.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct Clock;

class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour& host);
    void StopEverything();
    int RunningCount() const;

    // Points of the frame.
    void AfterPhysicsStep(const Clock& clock);
    void AfterUpdate(const Clock& clock);
    void AtEndOfFrame(const Clock& clock);

    std::uint64_t CurrentPass() const { return pass; }

private:
    template <typename Ready>
    void RunPass(Ready ready);
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> states;  // in start order
    std::uint64_t pass = 1;
    int passDepth = 0;
};

}  // namespace engine
