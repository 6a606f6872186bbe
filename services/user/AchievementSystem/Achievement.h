// Achievements declared in code: a key within a group, a description and a condition that is asked at each
// check. An achievement is achieved once, when its condition holds at a check; the ordered kind can only be
// achieved after the one before it. Only the achieved (and locked) flags are saved; everything else is
// given again by the code that declares the achievement on every run.
//
//   auto& first = manager.MakeNewAchievement("clear10", "Clear 10 stages", [&] { return clears >= 10; });
//   first.AddListenerOnAchieved([](Achievement& done) { ShowBadge(done.Key()); });
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/Event.h"

namespace VirovIvevez::User::AchievementSystem {

class Achievement {
public:
    using Condition = std::function<bool()>;

    Achievement() = default;
    Achievement(std::string key, std::string groupName, std::string description, Condition condition);
    virtual ~Achievement() = default;
    // Listeners hold on to the achievement itself.
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    const std::string& Description() const { return description; }
    void SetDescription(std::string value) { description = std::move(value); }
    const std::string& GroupName() const { return groupName; }
    void SetGroupName(std::string value) { groupName = std::move(value); }
    bool IsAchieved() const { return isAchieved; }
    // The caller's progress functions; without them, an empty text and 0.
    std::string RatioText() const { return makeRatioText ? makeRatioText() : std::string(); }
    float Ratio() const { return makeRatio ? makeRatio() : 0.0f; }

    // Each returns the achievement, so that calls chain.
    Achievement& AddListenerOnAchieved(std::function<void(Achievement&)> action);
    Achievement& RegisterRatioTextFunc(std::function<std::string()> function);
    Achievement& RegisterRatioFunc(std::function<float()> function);

    void SetConstData(std::string key, std::string groupName, std::string description, Condition condition);

    // Not yet achieved and the condition holds now. A throwing condition throws here.
    virtual bool canUnlockFirst() const;
    bool TryAchieving();
    // Marks it achieved, tells the listeners, then sends the unlock event.
    void Achieve();

    // The saved flags, in member order.
    virtual void ToJson(nlohmann::ordered_json& json) const;
    // Flags absent from json keep their values.
    virtual void FromJson(const nlohmann::json& json);

    Event<Achievement&> OnAchieved;

protected:
    bool isAchieved = false;

private:
    std::string key;
    std::string description;
    std::string groupName;
    Condition AchievingCondition;
    std::function<std::string()> makeRatioText;
    std::function<float()> makeRatio;
};

// One link of a chain: locked until the achievement before it is achieved.
class OrderedAchievement final : public Achievement {
public:
    using Achievement::Achievement;

    bool IsLocked() const { return isLocked; }
    // The first of a chain (no previous) is unlocked at once, and so is one whose previous was achieved
    // already (on an earlier run, say); otherwise it unlocks when the previous one is achieved. previous
    // must outlive this achievement.
    void RegisterToLast(Achievement* previous);
    void Unlock() { isLocked = false; }

    bool canUnlockFirst() const override { return !isLocked && Achievement::canUnlockFirst(); }

    void ToJson(nlohmann::ordered_json& json) const override;
    void FromJson(const nlohmann::json& json) override;

private:
    bool isLocked = true;
};

}  // namespace VirovIvevez::User::AchievementSystem
