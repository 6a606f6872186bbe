#include "platform/ads/AdDelivery.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform::ads {
namespace {

thread_local bool onWorker = false;

// Unscaled time is a float sum of frame deltas: thirty frames of 1/60 s may add up to a hair under 0.5.
// A latency counts as elapsed within this margin, so 0.5 s is always exactly 30 frames at 60 per second.
constexpr double kDueMarginSeconds = 1e-4;

}  // namespace

AdDelivery& AdDelivery::Of(engine::Host& host) {
    if (auto* existing = host.GetSystem<AdDelivery>()) return *existing;
    return host.AddSystem(std::make_unique<AdDelivery>());
}

AdDelivery* AdDelivery::Current() {
    auto* host = engine::Host::CurrentOrNull();
    return host ? host->GetSystem<AdDelivery>() : nullptr;
}

bool AdDelivery::OnWorkerThread() { return onWorker; }

AdDelivery::~AdDelivery() {
    {
        std::lock_guard lock(mutex);
        pending.clear();
    }
    StopWorker();
}

void AdDelivery::Schedule(float delaySeconds, std::function<void()> deliver) {
    const double due = static_cast<double>(engine::Time::unscaledTime()) + std::max(0.0f, delaySeconds);
    const auto frame = engine::Time::frameCount();
    std::lock_guard lock(mutex);
    pending.emplace(Key{due, nextOrder++}, Item{frame, std::move(deliver)});
}

std::size_t AdDelivery::Scheduled() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

void AdDelivery::Shutdown() {
    {
        std::lock_guard lock(mutex);
        pending.clear();
    }
    if (!onWorker) StopWorker();
}

void AdDelivery::StopWorker() {
    {
        std::lock_guard lock(mutex);
        if (!worker.joinable()) return;
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    std::lock_guard lock(mutex);
    worker = std::thread();
    stopping = false;
}

void AdDelivery::BeginFrame() {
    const double now = engine::Time::unscaledTime();
    const auto frame = engine::Time::frameCount();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex);
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->first.dueSeconds > now + kDueMarginSeconds) break;
            // Scheduled in this frame (before this point of it): the next frame's.
            if (it->second.scheduledFrame >= frame) {
                ++it;
                continue;
            }
            due.push_back(std::move(it->second.deliver));
            it = pending.erase(it);
        }
        if (due.empty()) return;
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
        batch = std::move(due);
        batchReady = true;
    }
    wake.notify_all();
    std::unique_lock lock(mutex);
    finished.wait(lock, [this] { return !batchReady; });
}

void AdDelivery::Run() {
    onWorker = true;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return batchReady || stopping; });
        if (batchReady) {
            auto work = std::move(batch);
            batch.clear();
            lock.unlock();
            for (auto& deliver : work) {
                // A subscriber's exception must not end the thread the next frames wait for.
                try {
                    deliver();
                } catch (const std::exception& error) {
                    engine::Log::Error("AdNetwork: a callback failed: {}", error.what());
                } catch (...) {
                    engine::Log::Error("AdNetwork: a callback failed with an exception of unknown type");
                }
            }
            lock.lock();
            batchReady = false;
            finished.notify_all();
            continue;
        }
        return;  // stopping, nothing left to deliver
    }
}

}  // namespace platform::ads
