// RecordedCalls<T>: the newest calls a stand-in received, kept in memory for tests to read. Bounded, so a
// soak run does not grow without end (the full history is in the stand-in's record file). Thread-safe:
// some SDK calls and callbacks happen on worker threads.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class RecordedCalls {
public:
    static constexpr std::size_t kept = 512;

    void Push(T call) {
        std::lock_guard lock(mutex);
        if (calls.size() >= kept) calls.pop_front();
        calls.push_back(std::move(call));
    }
    // A copy, oldest first: the caller may read it while other threads go on recording.
    std::vector<T> Snapshot() const {
        std::lock_guard lock(mutex);
        return {calls.begin(), calls.end()};
    }
    void Clear() {
        std::lock_guard lock(mutex);
        calls.clear();
    }

private:
    mutable std::mutex mutex;
    std::deque<T> calls;
};

}  // namespace platform
