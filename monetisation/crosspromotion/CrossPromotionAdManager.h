// CrossPromotionAdManager: the house ads for the maker's other games. It keeps the promoted games (less
// this one), hands them out in turn from a random start, and knows what the tracking links carry: the
// device's advertising identifier (asked of the ad manager once its mediation is up) and the platform.
// Initialised at start-up when its settings asset ships.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "framework/SettingsObject.h"
#include "monetisation/crosspromotion/CrossPromotionAdSetting.h"

namespace VirovIvevez {

class CrossPromotionAdManager : public SettingsObject<CrossPromotionAdManager> {
public:
    static constexpr std::string_view typeName = "CrossPromotionAdManager";
    static constexpr float AdIdPollSeconds = 1.0f;  // scaled time

    void Init() override;
    void LoadData();
    void LoadPlatform();
    void LoadAdID();
    void LoadDeviceInformation();
    // The next record in turn, or nullptr when there are none.
    const CrossPromotionAdSetting* GetNextAvailableCrossPromotionAdSetting();

    const std::string& AdvertisingId() const { return advertisingId; }
    const std::string& PlatformString() const { return platformString; }
    const std::vector<CrossPromotionAdSetting>& AvailableCrossPromotionAdSettings() const {
        return availableCrossPromotionAdSettings;
    }
    int CurrentCrossPromotionAdIndex() const { return currentCrossPromotionAdIndex; }

    // The link with the query of its tracking type: Tenjin "advertising_id", "bundle_id", "platform";
    // Adjust "campaign", "adgroup"; any other type the link unchanged. Values are percent-encoded, and
    // the query is joined to one the link already has with "&" (before any "#fragment").
    std::string BuildLink(std::string_view link, CrossPromotionAdSetting::TrackingTypeEnum type) const;
    static std::string AppendQuery(std::string_view link,
                                   const std::vector<std::pair<std::string_view, std::string_view>>& query);

    friend void from_json(const nlohmann::json& json, CrossPromotionAdManager& settings);

    // Settings: the name of the asset under Settings/ that lists the games; empty: none.
    std::string presetCrossPromotionAdSettings{CrossPromotionAdSettings::typeName};

    // Tests only: the identifier and the poll start afresh.
    void ResetDeviceInformationForTests();

private:
    std::vector<CrossPromotionAdSetting> availableCrossPromotionAdSettings;
    int currentCrossPromotionAdIndex = 0;
    std::string advertisingId;
    std::string platformString;
    engine::RoutineHandle adIdPoll;
    int adIdGeneration = 0;  // answers to an older poll are dropped
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace VirovIvevez
