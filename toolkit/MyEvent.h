// MyEvent: the toolkit's event with zero to two arguments (MyEvent<>, MyEvent<T>, MyEvent<T1, T2>).
// Listeners wired in scene data run first, then run-time listeners in the order they were added.
// std::function can't be compared, so AddListener hands back a token that removes the listener.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace TovariUtilities {

// Names one listener; unique in the process, so a token never removes another event's listener. 0 is none.
struct ListenerToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(ListenerToken, ListenerToken) = default;
};

namespace detail {
inline std::uint64_t NextListenerId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace detail

template <typename... Args>
class MyEvent {
public:
    using Listener = std::function<void(Args...)>;

    MyEvent() = default;
    // A moved-from event is empty but still usable.
    MyEvent(MyEvent&& other) noexcept : core(std::exchange(other.core, std::make_shared<Core>())) {}
    MyEvent& operator=(MyEvent&& other) noexcept {
        if (this != &other) core = std::exchange(other.core, std::make_shared<Core>());
        return *this;
    }
    MyEvent(const MyEvent&) = delete;
    MyEvent& operator=(const MyEvent&) = delete;

    ListenerToken AddListener(Listener listener) { return Add(core->runtime, std::move(listener)); }
    // A listener that belongs to the scene's wiring: it runs before every run-time listener.
    ListenerToken AddPersistentListener(Listener listener) {
        return Add(core->persistent, std::move(listener));
    }
    // Removing a listener that is gone already does nothing.
    void RemoveListener(ListenerToken token) { core->Remove(token); }
    // Run-time listeners only; the scene's wiring stays.
    void RemoveAllListeners() { core->runtime.clear(); }
    int ListenerCount() const { return static_cast<int>(core->runtime.size() + core->persistent.size()); }

    // Calls the listeners present when the call begins: a listener added by a listener waits for the next
    // call, and one removed by a listener is not called.
    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = core->persistent;
        snapshot.insert(snapshot.end(), core->runtime.begin(), core->runtime.end());
        auto keep = core;  // a listener may destroy the event's owner
        for (const auto& entry : snapshot) {
            if (!keep->Contains(entry.token)) continue;
            entry.listener(args...);
        }
    }

private:
    struct Core;

public:
    // Removes one listener later without keeping the event alive: for waiters that may outlive it.
    class WeakListener {
    public:
        void Remove() const {
            if (auto alive = core.lock()) alive->Remove(token);
        }
        bool EventAlive() const { return !core.expired(); }

    private:
        friend class MyEvent;
        std::weak_ptr<Core> core;
        ListenerToken token;
    };
    WeakListener Weak(ListenerToken token) const {
        WeakListener weak;
        weak.core = core;
        weak.token = token;
        return weak;
    }

private:
    struct Entry {
        ListenerToken token;
        Listener listener;
    };
    struct Core {
        std::vector<Entry> persistent;
        std::vector<Entry> runtime;
        void Remove(ListenerToken token) {
            std::erase_if(runtime, [token](const Entry& e) { return e.token == token; });
            std::erase_if(persistent, [token](const Entry& e) { return e.token == token; });
        }
        bool Contains(ListenerToken token) const {
            auto has = [token](const std::vector<Entry>& list) {
                for (const auto& e : list)
                    if (e.token == token) return true;
                return false;
            };
            return has(runtime) || has(persistent);
        }
    };

    ListenerToken Add(std::vector<Entry>& list, Listener listener) {
        if (!listener) return {};
        ListenerToken token{detail::NextListenerId()};
        list.push_back({token, std::move(listener)});
        return token;
    }

    std::shared_ptr<Core> core = std::make_shared<Core>();
};

}  // namespace TovariUtilities
