/*
 * Evaluates and prints the condition trees of the ad rules. A call on the root runs down through
 * the all, any and not nodes; the count, interval and probability leaves read their figure afresh
 * from user data, ad history, the game clock or the random source, so one tree can answer
 * differently from call to call. Intervals first turn their span into a duration and are not
 * satisfied when that fails.
 */
#include "services/conditions/Conditions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "services/conditions/AdHistory.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez::Conditions {
namespace {

// IsSatisfied() and TreeText() call through the children unchecked, so nulls have to go before a
// list is stored.
std::vector<ConditionPtr> WithoutNulls(std::vector<ConditionPtr> conditions) {
    std::erase(conditions, nullptr);
    return conditions;
}

// "[Name(child,child)]"
std::string TreeText(std::string_view name, const std::vector<ConditionPtr>& children) {
    std::string text = fmt::format("[{}(", name);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i > 0) text += ',';
        text += children[i]->ToString();
    }
    return text + ")]";
}

// The shortest text that reads back as the same float, exponent in capitals ("0.25", "1", "1E-05").
std::string FloatText(float value) {
    std::string text = fmt::format("{}", value);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

}  // namespace

AllCondition::AllCondition(std::vector<ConditionPtr> conditions)
    : conditions(WithoutNulls(std::move(conditions))) {}

// Stopping early also decides what runs: a probability child behind an unsatisfied one makes no
// draw, and a wrapped function there is not called.
bool AllCondition::IsSatisfied() const {
    return std::all_of(conditions.begin(), conditions.end(),
                       [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AllCondition::ToString() const { return TreeText("AllCondition", conditions); }

AnyCondition::AnyCondition(std::vector<ConditionPtr> conditions)
    : conditions(WithoutNulls(std::move(conditions))) {}

bool AnyCondition::IsSatisfied() const {
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const ConditionPtr& c) { return c->IsSatisfied(); });
}

std::string AnyCondition::ToString() const { return TreeText("AnyCondition", conditions); }

// The member is never null after this, which IsSatisfied() and ToString() rely on.
NotCondition::NotCondition(ConditionPtr condition)
    : condition(condition ? std::move(condition) : std::make_shared<SatisfiedCondition>()) {}

std::string NotCondition::ToString() const { return fmt::format("[NotCondition{}]", condition->ToString()); }

// Not-a-number is tested first because std::clamp would pass it through.
ProbabilityCondition::ProbabilityCondition(float rate)
    : rate(std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f)) {}

bool ProbabilityCondition::IsSatisfied() const {
    // A draw can be exactly 0, and 0 <= 0 would hold, so rate 0 needs its own answer.
    if (rate == 0) return false;
    return engine::Random::value() <= rate;
}

std::string ProbabilityCondition::ToString() const {
    return fmt::format("[ProbabilityCondition{}]", FloatText(rate));
}

WrappedCondition::WrappedCondition(std::function<bool()> func) : func(std::move(func)) {
    // `this->` matters: the plain name is the parameter, already moved from here.
    if (!this->func) engine::Log::Warning("WrappedCondition: no function was given; it is never satisfied.");
}

bool CountCondition::IsSatisfied() const {
    return Calculator::Calculate<std::int64_t>(MeasuredCount(), compare, count);
}

std::string CountCondition::ToString() const {
    return fmt::format("[CountCondition{}{}]", Calculator::ToMarkString(compare), count);
}

std::int64_t PlayCountFromInstallCondition::MeasuredCount() const {
    return UserDataManager::Instance().GetTotalGames();
}

// With 12 games in all and 9 at the last interstitial this gives 3, so `>= 3` holds. The left side
// is widened first, so the subtraction is done in 64 bits.
std::int64_t PlayCountFromLastInterstitialAdCondition::MeasuredCount() const {
    return std::int64_t{UserDataManager::Instance().GetTotalGames()} -
           AdHistory::Current().GetTotalGamesOnLastInterstitial();
}

std::int64_t PlayCountFromOpenCondition::MeasuredCount() const {
    return UserDataManager::Instance().GetCurrentGames();
}

std::string IntervalCondition::ToString() const {
    return fmt::format("[IntervalCondition{}{}]", Calculator::ToMarkString(compare), span.ToString());
}

// The overflow handler stands before the general one: std::overflow_error is itself a
// std::exception and would otherwise be treated as not a number.
std::optional<TimeSpan> IntervalCondition::Threshold() const {
    try {
        return span.ToTimeSpan();
    } catch (const std::overflow_error&) {
        // Every measured time lies inside the clock's range, so the range's end compares the same.
        return span.Value() > 0 ? TimeSpan::max() : TimeSpan::min();
    } catch (const std::exception&) {
        engine::Log::Error("IntervalCondition: the span {} is not a number; the condition is not satisfied.",
                           span.Value());
        return std::nullopt;
    }
}

// An empty threshold answers false whichever comparison is asked for, so a Not around it is
// satisfied.
bool IntervalCondition::Compares(TimeSpan measured) const {
    const auto threshold = Threshold();
    return threshold && Calculator::Calculate(measured, compare, *threshold);
}

bool IntervalFromInstallCondition::IsSatisfied() const {
    return Compares(UserDataManager::Instance().GetTimeSpanFromInstall());
}

bool IntervalFromLastInterstitialAdCondition::IsSatisfied() const {
    return Compares(AdHistory::Current().GetTimeSpanFromLastInterstitial());
}

bool IntervalFromLastRewardAdSuccessCondition::IsSatisfied() const {
    return Compares(AdHistory::Current().GetTimeSpanFromLastRewardSuccess());
}

// The engine's clock counts in float seconds, so the threshold is converted to match: a span of
// one minute is compared as 60.
bool IntervalFromOpenCondition::IsSatisfied() const {
    const auto threshold = Threshold();
    return threshold && Calculator::Calculate(engine::Time::time(), Compare(),
                                              static_cast<float>(TotalSeconds(*threshold)));
}

}  // namespace VirovIvevez::Conditions
