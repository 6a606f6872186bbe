// AdHistory: what the ad conditions read of the ad manager. The ad manager sits above the conditions, so it
// registers itself here when it starts; until it does, no interstitial or paid reward has happened.
#pragma once

#include "framework/TimeSpan.h"

namespace VirovIvevez::Conditions {

class IAdHistory {
public:
    virtual ~IAdHistory() = default;
    // Now minus the moment the last interstitial closed (from the minimum date-time before the first).
    virtual TimeSpan GetTimeSpanFromLastInterstitial() const = 0;
    // The user data's total games when the last interstitial closed.
    virtual int GetTotalGamesOnLastInterstitial() const = 0;
    // Now minus the moment a rewarded video last paid its reward (from the minimum date-time before).
    virtual TimeSpan GetTimeSpanFromLastRewardSuccess() const = 0;
};

class AdHistory {
public:
    // The registered history; without one, the answers of a run in which no ad has shown yet.
    static const IAdHistory& Current();
    static void Set(const IAdHistory* history);  // null: back to no history
};

}  // namespace VirovIvevez::Conditions
