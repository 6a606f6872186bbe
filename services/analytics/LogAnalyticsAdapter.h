// LogAnalyticsAdapter: every event as one line of the game's log, in every build:
// "AnalyticsEvent:post_best_score, score=120".
#pragma once

#include "services/analytics/AnalyticsAdapter.h"

namespace VirovIvevez {

class LogAnalyticsAdapter final : public AnalyticsAdapter {
protected:
    bool SendBoxedEvent(const IEventKey& key, const EventValues& values) override;
};

}  // namespace VirovIvevez
