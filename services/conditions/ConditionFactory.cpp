/*
 * Creates the condition objects and returns them as shared pointers to const, so callers can
 * combine them into trees without naming the concrete classes. The overloads that take seconds
 * convert them to a SerializableTimeSpan and forward to the span overload, which keeps the
 * construction of each interval condition in one place.
 */
#include "services/conditions/ConditionFactory.h"

#include <memory>

namespace VirovIvevez::Conditions {

ConditionPtr ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
ConditionPtr ConditionFactory::NonSatisfied() { return std::make_shared<NonSatisfiedCondition>(); }

// The vector is taken by value and moved on. A caller that keeps its own copy copies only the
// pointers, so both lists share the same condition nodes.
ConditionPtr ConditionFactory::All(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AllCondition>(std::move(conditions));
}
ConditionPtr ConditionFactory::Any(std::vector<ConditionPtr> conditions) {
    return std::make_shared<AnyCondition>(std::move(conditions));
}
// Adds a node each time: Not(Not(c)) is two nested NotConditions, unlike
// EventKeyFilterExtensions::Not, which unwraps.
ConditionPtr ConditionFactory::Not(ConditionPtr condition) {
    return std::make_shared<NotCondition>(std::move(condition));
}
ConditionPtr ConditionFactory::Probability(float rate) {
    return std::make_shared<ProbabilityCondition>(rate);
}

// The three play-count functions take the same arguments and differ only in the class they create,
// so swapping one for another still compiles but counts from a different starting point.
ConditionPtr ConditionFactory::PlayCountFromInstall(int count, CompareOperation compare) {
    return std::make_shared<PlayCountFromInstallCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(int count, CompareOperation compare) {
    return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, compare);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(int count, CompareOperation compare) {
    return std::make_shared<PlayCountFromOpenCondition>(count, compare);
}

ConditionPtr ConditionFactory::IntervalFromInstall(SerializableTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromInstallCondition>(span, compare);
}
// The converted argument selects the span overload, so this does not call itself. The number is
// the whole span in seconds: 90 means one and a half minutes.
ConditionPtr ConditionFactory::IntervalFromInstall(float seconds, CompareOperation compare) {
    return IntervalFromInstall(SerializableTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(SerializableTimeSpan span,
                                                              CompareOperation compare) {
    return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float seconds, CompareOperation compare) {
    return IntervalFromLastInterstitialAd(SerializableTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(SerializableTimeSpan span,
                                                               CompareOperation compare) {
    return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, compare);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float seconds, CompareOperation compare) {
    return IntervalFromLastRewardAdSuccess(SerializableTimeSpan::CreateFromTotalSeconds(seconds), compare);
}
ConditionPtr ConditionFactory::IntervalFromOpen(SerializableTimeSpan span, CompareOperation compare) {
    return std::make_shared<IntervalFromOpenCondition>(span, compare);
}
// A float holds every whole second only up to 16,777,216, about 194 days; longer spans that need
// exact seconds should use the SerializableTimeSpan overload.
ConditionPtr ConditionFactory::IntervalFromOpen(float seconds, CompareOperation compare) {
    return IntervalFromOpen(SerializableTimeSpan::CreateFromTotalSeconds(seconds), compare);
}

// The condition owns the function, and trees may share the condition, so whatever the function
// captures by reference must outlive the last tree that holds it.
ConditionPtr ConditionFactory::Wrapped(std::function<bool()> func) {
    return std::make_shared<WrappedCondition>(std::move(func));
}

}  // namespace VirovIvevez::Conditions
