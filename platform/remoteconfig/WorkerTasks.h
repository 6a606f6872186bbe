// The worker threads the remote-configuration stand-in completes its tasks on: one thread per task, as the
// SDK's task system runs them, so a slow fetch never holds up an activation.
#pragma once

#include <functional>

namespace platform::remoteconfig {

class WorkerTasks {
public:
    // Starts the task on a thread of its own.
    static void Run(std::function<void()> task);
    // Waits until every task started so far, and every task those started, has ended. Not from a task.
    static void WaitForIdle();
};

}  // namespace platform::remoteconfig
