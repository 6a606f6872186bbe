// The conditions the ad rules are written with: constants, all/any/not trees, a random draw, a caller's
// function, play counts and intervals. Each is immutable once built, so one node may sit in several trees.
// Build them through ConditionFactory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/Calculator.h"
#include "framework/SerializableTimeSpan.h"
#include "framework/TimeSpan.h"
#include "services/conditions/Condition.h"

namespace VirovIvevez::Conditions {

using CompareOperation = Calculator::CompareOperation;

class SatisfiedCondition final : public Condition {
public:
    bool IsSatisfied() const override { return true; }
};

class NonSatisfiedCondition final : public Condition {
public:
    bool IsSatisfied() const override { return false; }
};

// Satisfied when every child is, checked in order up to the first that is not; no children: satisfied.
class AllCondition final : public Condition {
public:
    // Null entries are dropped, the order kept.
    explicit AllCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() const override;
    // "[AllCondition(child,child)]"
    std::string ToString() const override;
    const std::vector<ConditionPtr>& Conditions() const { return conditions; }

private:
    std::vector<ConditionPtr> conditions;
};

// Satisfied when a child is, checked in order up to the first that is; no children: not satisfied.
class AnyCondition final : public Condition {
public:
    // Null entries are dropped, the order kept.
    explicit AnyCondition(std::vector<ConditionPtr> conditions);
    bool IsSatisfied() const override;
    // "[AnyCondition(child,child)]"
    std::string ToString() const override;
    const std::vector<ConditionPtr>& Conditions() const { return conditions; }

private:
    std::vector<ConditionPtr> conditions;
};

class NotCondition final : public Condition {
public:
    // A null inner condition stands for "always", so its negation is never satisfied.
    explicit NotCondition(ConditionPtr condition);
    bool IsSatisfied() const override { return !condition->IsSatisfied(); }
    // "[NotCondition<inner>]"
    std::string ToString() const override;
    const ConditionPtr& Inner() const { return condition; }

private:
    ConditionPtr condition;
};

// Satisfied by chance: every evaluation draws from the engine's shared random source in [0, 1] and
// compares with the rate. Rate 0 never draws and is never satisfied; rate 1 always is.
class ProbabilityCondition final : public Condition {
public:
    // The rate is clamped to [0, 1]; not-a-number counts as 0.
    explicit ProbabilityCondition(float rate);
    bool IsSatisfied() const override;
    // "[ProbabilityCondition0.25]"
    std::string ToString() const override;
    float Rate() const { return rate; }

private:
    float rate;
};

// Whatever the caller's function answers at the moment of the call.
class WrappedCondition final : public Condition {
public:
    // An empty function is never satisfied (logged once, here).
    explicit WrappedCondition(std::function<bool()> func);
    bool IsSatisfied() const override { return func && func(); }

private:
    std::function<bool()> func;
};

// A count of games compared with a threshold: measured `compare` count. Its subclasses keep its text.
class CountCondition : public Condition {
public:
    CountCondition(int count, CompareOperation compare) : count(count), compare(compare) {}
    bool IsSatisfied() const final;
    // "[CountCondition>=3]"
    std::string ToString() const override;
    int Count() const { return count; }
    CompareOperation Compare() const { return compare; }

protected:
    // Wider than int: a difference of two counts cannot overflow.
    virtual std::int64_t MeasuredCount() const = 0;

private:
    int count;
    CompareOperation compare;
};

// Games counted since installation.
class PlayCountFromInstallCondition final : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    std::int64_t MeasuredCount() const override;
};

// Games counted since the last interstitial closed.
class PlayCountFromLastInterstitialAdCondition final : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    std::int64_t MeasuredCount() const override;
};

// Games counted since the application started.
class PlayCountFromOpenCondition final : public CountCondition {
public:
    using CountCondition::CountCondition;

protected:
    std::int64_t MeasuredCount() const override;
};

// A time measured now compared with a span: measured `compare` span. Its subclasses keep its text.
// A span beyond the clock's range compares as the longest (or most negative) span; a not-a-number span
// logs an error and is never satisfied.
class IntervalCondition : public Condition {
public:
    IntervalCondition(SerializableTimeSpan span, CompareOperation compare) : span(span), compare(compare) {}
    // "[IntervalCondition>=10Seconds]"
    std::string ToString() const override;
    const SerializableTimeSpan& Span() const { return span; }
    CompareOperation Compare() const { return compare; }

protected:
    // The span as a clock duration; empty (logged) when it is not a number.
    std::optional<TimeSpan> Threshold() const;
    // For the wall-clock intervals: measured `compare` span.
    bool Compares(TimeSpan measured) const;

private:
    SerializableTimeSpan span;
    CompareOperation compare;
};

// Time since the first login.
class IntervalFromInstallCondition final : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

// Time since the last interstitial closed.
class IntervalFromLastInterstitialAdCondition final : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

// Time since a rewarded video last paid its reward.
class IntervalFromLastRewardAdSuccessCondition final : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

// Scaled game seconds since the application started: slow motion counts less, a paused game not at all.
class IntervalFromOpenCondition final : public IntervalCondition {
public:
    using IntervalCondition::IntervalCondition;
    bool IsSatisfied() const override;
};

}  // namespace VirovIvevez::Conditions
