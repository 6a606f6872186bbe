// The promoted games: one record per game (its title, identifier, clip and tracking links), and the
// settings asset that lists them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/video/VideoPlayer.h"

namespace VirovIvevez {

struct CrossPromotionAdSetting {
    // Which attribution service's links the record carries.
    enum class TrackingTypeEnum : int { Tenjin = 0, Adjust = 1 };

    std::string AppTitleText;
    std::string AppIdentifier;
    platform::video::VideoClip VideoClip;
    TrackingTypeEnum TrackingType = TrackingTypeEnum::Tenjin;
    std::string IOSClickLink, IOSImpressionLink;  // kept with the record; nothing reads them
    std::string AndroidClickLink, AndroidImpressionLink;
    std::string AdjustClickLink, AdjustImpressionLink;
};
void from_json(const nlohmann::json& json, CrossPromotionAdSetting& setting);

struct CrossPromotionAdSettings {
    static constexpr std::string_view typeName = "CrossPromotionAdSettings";
    std::vector<CrossPromotionAdSetting> settings;
};
void from_json(const nlohmann::json& json, CrossPromotionAdSettings& settings);

}  // namespace VirovIvevez
