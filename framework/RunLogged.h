// RunLogged: runs one callback of many (an event listener, a queued action, a start-up step) so that its
// failure is one error line, "<what> failed: <reason>", and the caller goes on with the next.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace VirovIvevez {

// Whether fn returned normally.
template <typename Fn>
bool RunLogged(std::string_view what, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        engine::Log::Error("{} failed with an exception of unknown type", what);
    }
    return false;
}

}  // namespace VirovIvevez
