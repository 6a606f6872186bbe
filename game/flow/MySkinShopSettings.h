// MySkinShopSettings: one page of the skin shop, and the rule by which its skins unlock. The pages are
// settings assets ("Settings/Skins/<Kind>SkinShopSettings"); each element names its skin by asset path
// under "Settings/Skins/" ("Character/Mint").
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class MySkinInfo;

class MySkinShopSettings {
public:
    virtual ~MySkinShopSettings() = default;

    std::string TitleText;
    // Template paths of the page's tile and of its status line ("ElementTemplate" and
    // "StatusTextTemplate" in the asset); each page kind has its own default status line.
    std::string ElementTemplate = "SkinShop/Element";
    std::string StatusTextTemplate;

    virtual const std::vector<MySkinInfo*>& SkinList() const = 0;
    virtual void SetSkinList(std::vector<MySkinInfo*> value) = 0;
    // What the page's status line shows ("LEVEL 7", the coin count).
    virtual std::string GetStatusText() const = 0;
    virtual std::string GetConditionsText(const MySkinInfo& skin) const = 0;
    virtual std::string GetConditionsFullText(const MySkinInfo& skin) const = 0;
    virtual void Init() = 0;
    // Unlocks, through MySkinManager, every locked skin of the page whose condition now holds.
    virtual void CheckUnlockedSkin() = 0;
};

// The skin an element names: "Info": "<group>/<name>" loads "Settings/Skins/<group>/<name>"; nullptr,
// with one warning, when there is none.
MySkinInfo* LoadShopSkin(const nlohmann::json& json, const char* page);
