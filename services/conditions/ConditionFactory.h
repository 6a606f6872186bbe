// ConditionFactory: the one way the ad rules build conditions, so a tree reads like the rule it states:
//   All(IntervalFromLastInterstitialAd(30, GreaterThanOrEqualTo), Not(PlayCountFromOpen(1, Less)))
#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "framework/SerializableTimeSpan.h"
#include "services/conditions/Condition.h"
#include "services/conditions/Conditions.h"

namespace VirovIvevez::Conditions {

class ConditionFactory {
public:
    static ConditionPtr Satisfied();
    static ConditionPtr NonSatisfied();

    // Null children are dropped: All() of nothing (or of nulls only) is satisfied, Any() is not.
    static ConditionPtr All(std::vector<ConditionPtr> conditions);
    template <typename... Children>
    requires(std::convertible_to<Children, ConditionPtr>&&...) static ConditionPtr
        All(Children&&... conditions) {
        return All(std::vector<ConditionPtr>{ConditionPtr(std::forward<Children>(conditions))...});
    }
    static ConditionPtr Any(std::vector<ConditionPtr> conditions);
    template <typename... Children>
    requires(std::convertible_to<Children, ConditionPtr>&&...) static ConditionPtr
        Any(Children&&... conditions) {
        return Any(std::vector<ConditionPtr>{ConditionPtr(std::forward<Children>(conditions))...});
    }
    // Not(null) is never satisfied.
    static ConditionPtr Not(ConditionPtr condition);
    // Rate clamped to [0, 1].
    static ConditionPtr Probability(float rate);

    static ConditionPtr PlayCountFromInstall(int count, CompareOperation compare);
    static ConditionPtr PlayCountFromLastInterstitialAd(int count, CompareOperation compare);
    static ConditionPtr PlayCountFromOpen(int count, CompareOperation compare);

    static ConditionPtr IntervalFromInstall(SerializableTimeSpan span, CompareOperation compare);
    static ConditionPtr IntervalFromInstall(float seconds, CompareOperation compare);
    static ConditionPtr IntervalFromLastInterstitialAd(SerializableTimeSpan span, CompareOperation compare);
    static ConditionPtr IntervalFromLastInterstitialAd(float seconds, CompareOperation compare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(SerializableTimeSpan span, CompareOperation compare);
    static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare);
    // Scaled game time since the application started.
    static ConditionPtr IntervalFromOpen(SerializableTimeSpan span, CompareOperation compare);
    static ConditionPtr IntervalFromOpen(float seconds, CompareOperation compare);

    static ConditionPtr Wrapped(std::function<bool()> func);
};

// The negation of a condition, written after it reads as `Not(condition)` by argument lookup.
inline ConditionPtr Not(ConditionPtr condition) { return ConditionFactory::Not(std::move(condition)); }

}  // namespace VirovIvevez::Conditions
