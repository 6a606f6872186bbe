// Event<Args...>: a list of listeners raised together, as framework components expose them. A listener
// that throws is logged and the others still run; listeners may be added or removed while it is raised.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/RunLogged.h"

namespace VirovIvevez {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty listener is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners;  // a listener may change the list
        for (const auto& entry : snapshot) {
            RunLogged("An event listener", [&] { entry.listener(args...); });
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace VirovIvevez
