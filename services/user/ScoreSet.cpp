/*
 * Computes a stage's average score and maps its counters to and from JSON. The member names in
 * to_json and from_json must stay in step, because a name found on one side only would silently
 * keep its default on loading.
 */
#include "services/user/ScoreSet.h"

#include <limits>

namespace VirovIvevez {
namespace {

template <typename T>
void ReadMember(const nlohmann::json& json, const char* name, T& value) {
    // A null counts as absent, while a value of the wrong type makes get_to throw.
    if (auto it = json.find(name); it != json.end() && !it->is_null()) it->get_to(value);
}

}  // namespace

double ScoreSet::AverageScore() const {
    if (clearCount == 0) return std::numeric_limits<double>::quiet_NaN();
    // The casts keep the fraction: a total of 7 over 2 clears gives 3.5, not 3.
    return static_cast<double>(totalScore) / static_cast<double>(clearCount);
}

void to_json(nlohmann::ordered_json& json, const ScoreSet& set) {
    // Starts from an empty object, so nothing json held before survives. ordered_json keeps the
    // order of insertion, which makes the lines below the stored order.
    json = nlohmann::ordered_json::object();
    json["playCount"] = set.playCount;
    json["clearCount"] = set.clearCount;
    json["lastScore"] = set.lastScore;
    json["lastContinueCount"] = set.lastContinueCount;
    json["totalScore"] = set.totalScore;
    json["totalContinueCount"] = set.totalContinueCount;
    json["bestScore"] = set.bestScore;
    json["isStartStageCalled"] = set.isStartStageCalled;
}

void from_json(const nlohmann::json& json, ScoreSet& set) {
    ReadMember(json, "playCount", set.playCount);
    ReadMember(json, "clearCount", set.clearCount);
    ReadMember(json, "lastScore", set.lastScore);
    ReadMember(json, "lastContinueCount", set.lastContinueCount);
    ReadMember(json, "totalScore", set.totalScore);
    ReadMember(json, "totalContinueCount", set.totalContinueCount);
    ReadMember(json, "bestScore", set.bestScore);
    ReadMember(json, "isStartStageCalled", set.isStartStageCalled);
}

}  // namespace VirovIvevez
