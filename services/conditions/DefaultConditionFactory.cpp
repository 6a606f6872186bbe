/*
 * Builds the default interstitial rule as one All node over two interval conditions that share a
 * single gap.
 */
#include "services/conditions/DefaultConditionFactory.h"

#include "services/conditions/ConditionFactory.h"

namespace VirovIvevez::Conditions {

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
    // Being a float, it selects the overloads in seconds.
    constexpr float gapSeconds = 10;
    return ConditionFactory::All(
        ConditionFactory::IntervalFromLastInterstitialAd(gapSeconds, CompareOperation::GreaterThanOrEqualTo),
        ConditionFactory::IntervalFromLastRewardAdSuccess(gapSeconds,
                                                          CompareOperation::GreaterThanOrEqualTo));
}

}  // namespace VirovIvevez::Conditions
