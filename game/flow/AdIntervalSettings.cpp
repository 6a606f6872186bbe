/*
 * Checks and stores the interval for stage-clear ads, passes each accepted value on to
 * MyAdManager, and lists it as a remote config member.
 */
#include "game/flow/AdIntervalSettings.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/flow/MyAdManager.h"

void AdIntervalSettings::SetStageClearIntervalSeconds(float seconds) {
    // NaN needs the isfinite test, since NaN < 0 is false. Zero is accepted.
    if (!std::isfinite(seconds) || seconds < 0) {
        engine::Log::Warning("AdIntervalSettings: {} is not an interval in seconds; {} seconds stay", seconds,
                             stageClearIntervalSeconds);
        return;
    }
    stageClearIntervalSeconds = seconds;
    MyAdManager::Instance().SetClearAdCondition(seconds);
}

void AdIntervalSettings::ListRemoteConfigMembers(VirovIvevez::RemoteConfigMemberInfoPackage& members) const {
    // Registering the setter instead of the field gives remote values the same check.
    members.AddProperty("StageClearIntervalSeconds", &AdIntervalSettings::StageClearIntervalSeconds,
                        &AdIntervalSettings::SetStageClearIntervalSeconds,
                        VirovIvevez::RemoteConfigValueAttribute(std::string(StageClearIntervalKey)));
}
