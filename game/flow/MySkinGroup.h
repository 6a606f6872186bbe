// MySkinGroup: the skins of one kind (the hero's characters form "Character"), with the selected one
// saved under "<GroupID>CurrentSelectSkinID" (default "<GroupID>Default"). Settings asset
// "Settings/Skins/<GroupID>": {"GroupID": .., "SkinList": ["Default", ..]}, each name a skin asset
// "Settings/Skins/<GroupID>/<name>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/world/ISkinCatalog.h"
#include "toolkit/RegisterParameter.h"

class MySkinInfo;

class MySkinGroup : public ISkinGroup {
public:
    static constexpr const char* DefaultSkinID = "Default";

    std::string GroupID;
    std::vector<MySkinInfo*> SkinList;  // the skins are settings assets: not owned

    // Creates the saved selection, hands every skin its group and flags, unlocks "Default", and puts a
    // saved selection that names no skin of the group back to the default (one warning).
    void Init();

    const std::string& CurrentSelectSkinID() const;
    void SetCurrentSelectSkinID(const std::string& fullID);
    int TotalSkinCount() const { return static_cast<int>(SkinList.size()); }
    // The unlocked skins, in list order.
    std::vector<MySkinInfo*> AvailableSkinList() const;
    std::vector<ISkin*> AvailableSkins() const override;
    int AvailableSkinCount() const { return static_cast<int>(AvailableSkinList().size()); }
    // "<GroupID>Default", or nullptr when the group has no default skin.
    MySkinInfo* DefaultSkin() const;
    MySkinInfo* Find(const std::string& fullID) const;

private:
    std::unique_ptr<TovariUtilities::RegisterStringParameter> currentSelectSkinID;
};

void from_json(const nlohmann::json& json, MySkinGroup& group);
