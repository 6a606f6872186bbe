#include "services/user/AchievementSystem/Achievement.h"

#include <fmt/format.h>

#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"

namespace VirovIvevez::User::AchievementSystem {

Achievement::Achievement(std::string key, std::string groupName, std::string description, Condition condition)
    : key(std::move(key)),
      description(std::move(description)),
      groupName(std::move(groupName)),
      AchievingCondition(std::move(condition)) {}

Achievement& Achievement::AddListenerOnAchieved(std::function<void(Achievement&)> action) {
    OnAchieved.AddListener(std::move(action));
    return *this;
}

Achievement& Achievement::RegisterRatioTextFunc(std::function<std::string()> function) {
    makeRatioText = std::move(function);
    return *this;
}

Achievement& Achievement::RegisterRatioFunc(std::function<float()> function) {
    makeRatio = std::move(function);
    return *this;
}

void Achievement::SetConstData(std::string newKey, std::string newGroupName, std::string newDescription,
                               Condition condition) {
    key = std::move(newKey);
    groupName = std::move(newGroupName);
    description = std::move(newDescription);
    AchievingCondition = std::move(condition);
}

bool Achievement::canUnlockFirst() const { return !isAchieved && AchievingCondition && AchievingCondition(); }

bool Achievement::TryAchieving() {
    if (!canUnlockFirst()) return false;
    Achieve();
    return true;
}

void Achievement::Achieve() {
    isAchieved = true;
    OnAchieved.Invoke(*this);
    const std::string id = groupName.empty() ? key : fmt::format("{0}_{1}", groupName, key);
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::UnlockGroupAchievementKey(), groupName, id);
}

void Achievement::ToJson(nlohmann::ordered_json& json) const {
    json = nlohmann::ordered_json::object();
    json["isAchieved"] = isAchieved;
}

void Achievement::FromJson(const nlohmann::json& json) {
    if (auto it = json.find("isAchieved"); it != json.end()) it->get_to(isAchieved);
}

void OrderedAchievement::RegisterToLast(Achievement* previous) {
    // A previous one achieved on an earlier run never raises OnAchieved again: waiting for it would keep
    // this one locked for good.
    if (!previous || previous->IsAchieved()) {
        Unlock();
        return;
    }
    previous->AddListenerOnAchieved([this](Achievement&) { Unlock(); });
}

void OrderedAchievement::ToJson(nlohmann::ordered_json& json) const {
    Achievement::ToJson(json);
    json["isLocked"] = isLocked;
}

void OrderedAchievement::FromJson(const nlohmann::json& json) {
    Achievement::FromJson(json);
    if (auto it = json.find("isLocked"); it != json.end()) it->get_to(isLocked);
}

}  // namespace VirovIvevez::User::AchievementSystem
