// ScoreSet: what one stage has seen under one stage-score manager: plays, clears, the clears' scores and
// continues, and whether a start is waiting for its end. Stored as compact JSON in member order.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace VirovIvevez {

struct ScoreSet {
    int playCount = 0;
    int clearCount = 0;
    std::int64_t lastScore = 0;
    int lastContinueCount = 0;
    std::int64_t totalScore = 0;
    int totalContinueCount = 0;
    std::int64_t bestScore = 0;
    bool isStartStageCalled = false;  // started, its fail or clear still to come

    // totalScore / clearCount; not a number before the first clear.
    double AverageScore() const;

    bool operator==(const ScoreSet&) const = default;
};

void to_json(nlohmann::ordered_json& json, const ScoreSet& set);
// Members absent from json keep their values.
void from_json(const nlohmann::json& json, ScoreSet& set);

}  // namespace VirovIvevez
