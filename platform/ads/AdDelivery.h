// AdDelivery: the ad-network stand-in's clock and courier on one engine host. Callbacks are scheduled
// with a latency in the host's unscaled time; at the start of each frame the ones that fell due are
// handed, in due order, to one persistent worker thread, and the frame waits until that batch is done.
// So callbacks really run off the main thread, yet always in the same frame on every run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Host.h"

namespace platform::ads {

class AdDelivery : public engine::EngineSystem {
public:
    // The host's courier, added on first use.
    static AdDelivery& Of(engine::Host& host);
    // The current host's courier when it has one; nullptr otherwise.
    static AdDelivery* Current();
    // True on a courier's worker thread (inside a callback).
    static bool OnWorkerThread();

    AdDelivery() = default;
    ~AdDelivery() override;

    // Runs `deliver` on the worker thread at the start of the first later frame whose unscaled time has
    // reached now + delaySeconds. A delay of 0 means the next frame, never the current one.
    void Schedule(float delaySeconds, std::function<void()> deliver);
    // Forgets what is scheduled and ends the worker thread (it starts again with the next batch).
    // From inside a callback only the schedule is dropped: a thread cannot wait for itself.
    void Shutdown();
    std::size_t Scheduled() const;

    void BeginFrame() override;

private:
    struct Key {
        double dueSeconds;
        std::uint64_t order;  // scheduling order among equal due times
        bool operator<(const Key& other) const {
            return dueSeconds != other.dueSeconds ? dueSeconds < other.dueSeconds : order < other.order;
        }
    };
    struct Item {
        std::int64_t scheduledFrame;
        std::function<void()> deliver;
    };

    void Run();
    void StopWorker();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::map<Key, Item> pending;
    std::uint64_t nextOrder = 0;
    std::vector<std::function<void()>> batch;
    bool batchReady = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace platform::ads
