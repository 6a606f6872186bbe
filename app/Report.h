// The one-line JSON summary that --report prints on exit.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runner.h"

namespace springline {

// What the game scene says about the run; empty fields print as null or 0.
struct GameSummary {
    std::optional<int> level;
    std::optional<std::string> state;
    int coins = 0;
    int deaths = 0;
    int levelsCleared = 0;
};

inline std::string BuildReport(const engine::RunResult& run, const GameSummary& game = {}) {
    nlohmann::ordered_json report;
    report["frames"] = run.frames;
    report["level"] = game.level ? nlohmann::ordered_json(*game.level) : nlohmann::ordered_json(nullptr);
    report["state"] = game.state ? nlohmann::ordered_json(*game.state) : nlohmann::ordered_json(nullptr);
    report["coins"] = game.coins;
    report["deaths"] = game.deaths;
    report["levelsCleared"] = game.levelsCleared;
    report["wallSeconds"] = run.wallSeconds;
    return report.dump();
}

}  // namespace springline
