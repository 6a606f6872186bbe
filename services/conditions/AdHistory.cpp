#include "services/conditions/AdHistory.h"

#include "engine/core/HostState.h"
#include "services/user/LocalDateTime.h"

namespace VirovIvevez::Conditions {
namespace {

// A run in which no ad has shown yet: both moments are the minimum date-time, no games were counted at one.
class NoAdHistory final : public IAdHistory {
public:
    TimeSpan GetTimeSpanFromLastInterstitial() const override {
        return LocalDateTime::Now() - LocalDateTime::MinValue();
    }
    int GetTotalGamesOnLastInterstitial() const override { return 0; }
    TimeSpan GetTimeSpanFromLastRewardSuccess() const override {
        return LocalDateTime::Now() - LocalDateTime::MinValue();
    }
};

// The run's ad manager registers itself: the next host starts with no ad shown, as a new process would.
const IAdHistory*& Registered() {
    static const IAdHistory* history = nullptr;
    static const engine::ResetWithHost resetWithHost{[] { history = nullptr; }};
    return history;
}

}  // namespace

const IAdHistory& AdHistory::Current() {
    static const NoAdHistory none;
    const IAdHistory* history = Registered();
    return history ? *history : none;
}

void AdHistory::Set(const IAdHistory* history) { Registered() = history; }

}  // namespace VirovIvevez::Conditions
