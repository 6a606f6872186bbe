/*
 * Fills the promoted-game records from the JSON of the settings asset, field by field; reading the
 * list in turn uses the reader for a single record.
 */
#include "monetisation/crosspromotion/CrossPromotionAdSetting.h"

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"

namespace VirovIvevez {

void from_json(const nlohmann::json& json, CrossPromotionAdSetting& setting) {
    engine::ReadField(json, "AppTitleText", setting.AppTitleText);
    engine::ReadField(json, "AppIdentifier", setting.AppIdentifier);
    engine::ReadField(json, "VideoClip", setting.VideoClip);
    // The enum travels as a plain number, 0 for Tenjin and 1 for Adjust, and starts from the
    // field's present value. The number is not checked: a 7 is stored as it is, and BuildLink then
    // returns links unchanged.
    int type = static_cast<int>(setting.TrackingType);
    engine::ReadField(json, "TrackingType", type);
    setting.TrackingType = static_cast<CrossPromotionAdSetting::TrackingTypeEnum>(type);
    engine::ReadField(json, "IOSClickLink", setting.IOSClickLink);
    engine::ReadField(json, "IOSImpressionLink", setting.IOSImpressionLink);
    engine::ReadField(json, "AndroidClickLink", setting.AndroidClickLink);
    engine::ReadField(json, "AndroidImpressionLink", setting.AndroidImpressionLink);
    engine::ReadField(json, "AdjustClickLink", setting.AdjustClickLink);
    engine::ReadField(json, "AdjustImpressionLink", setting.AdjustImpressionLink);
}

void from_json(const nlohmann::json& json, CrossPromotionAdSettings& settings) {
    engine::ReadField(json, "settings", settings.settings);
}

}  // namespace VirovIvevez
