// The one-line JSON summary that --report prints on exit.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runner.h"

namespace springline {

// Fields the game does not fill yet stay 0 or null.
inline std::string BuildReport(const engine::RunResult& run) {
    nlohmann::ordered_json report;
    report["frames"] = run.frames;
    report["level"] = nullptr;
    report["state"] = nullptr;
    report["coins"] = 0;
    report["deaths"] = 0;
    report["levelsCleared"] = 0;
    report["wallSeconds"] = run.wallSeconds;
    return report.dump();
}

}  // namespace springline
