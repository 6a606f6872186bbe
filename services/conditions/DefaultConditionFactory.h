// DefaultConditionFactory: the framework's own rule for interstitials, used where the game sets none.
#pragma once

#include "services/conditions/Condition.h"

namespace VirovIvevez::Conditions {

class DefaultConditionFactory {
public:
    // At least 10 s since the last interstitial closed and since a rewarded video last paid its reward.
    static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace VirovIvevez::Conditions
