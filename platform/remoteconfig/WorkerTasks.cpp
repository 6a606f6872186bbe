#include "platform/remoteconfig/WorkerTasks.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace platform::remoteconfig {

namespace {

struct Task {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// Joins what is left when the process ends, so no task runs on while the statics it uses are destroyed.
struct Tasks {
    std::mutex mutex;
    std::vector<Task> running;

    ~Tasks() { Join(); }

    void Join() {
        for (;;) {
            std::vector<Task> batch;
            {
                std::lock_guard lock(mutex);
                batch.swap(running);
            }
            if (batch.empty()) return;
            for (auto& task : batch) task.thread.join();
        }
    }
};

Tasks& Shared() {
    static Tasks tasks;
    return tasks;
}

}  // namespace

void WorkerTasks::Run(std::function<void()> task) {
    Tasks& tasks = Shared();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([task = std::move(task), done] {
        try {
            task();
        } catch (const std::exception& error) {
            engine::Log::Error("Remote config stand-in: a task failed: {}", error.what());
        } catch (...) {
            engine::Log::Error("Remote config stand-in: a task failed");
        }
        done->store(true);
    });
    std::vector<Task> finished;
    {
        std::lock_guard lock(tasks.mutex);
        // Threads that have ended are joined here, so a long run does not collect them.
        std::vector<Task> still;
        for (auto& entry : tasks.running) {
            (entry.done->load() ? finished : still).push_back(std::move(entry));
        }
        tasks.running = std::move(still);
        tasks.running.push_back({std::move(thread), std::move(done)});
    }
    for (auto& entry : finished) entry.thread.join();
}

void WorkerTasks::WaitForIdle() { Shared().Join(); }

}  // namespace platform::remoteconfig
