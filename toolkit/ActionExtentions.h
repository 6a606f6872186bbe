// Null-safe calls of actions: an empty action is skipped, never called.
#pragma once

#include <functional>
#include <utility>

namespace TovariUtilities {

class ActionExtentions {
public:
    template <typename... Params, typename... Args>
    static void SafeInvoke(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) action(std::forward<Args>(args)...);
    }
};

}  // namespace TovariUtilities
