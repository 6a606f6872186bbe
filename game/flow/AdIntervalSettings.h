// AdIntervalSettings: the stage-clear interstitial's interval as a remote value. It sits on a root object
// of the game scene, so the remote configuration binds it: the interval in use is the remote default, and
// every activated document sets the ad manager's stage-clear condition through it.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "services/remoteconfig/RemoteConfigBinding.h"

class AdIntervalSettings : public engine::Behaviour, public VirovIvevez::RemoteConfigurableAttribute {
public:
    static constexpr std::string_view StageClearIntervalKey = "stage_clear_ad_interval_seconds";
    static constexpr float DefaultStageClearIntervalSeconds = 25;  // the ad manager's own

    // Seconds since the last interstitial before a stage clear may show one.
    float StageClearIntervalSeconds() const { return stageClearIntervalSeconds; }
    // A value that is not a finite number of seconds, or is negative, is refused with one warning and the
    // interval in use stays.
    void SetStageClearIntervalSeconds(float seconds);

    void ListRemoteConfigMembers(VirovIvevez::RemoteConfigMemberInfoPackage& members) const override;

private:
    float stageClearIntervalSeconds = DefaultStageClearIntervalSeconds;
};
