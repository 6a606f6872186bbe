// LevelSkinShopSettings: skins that unlock once their level is finished (unLockLevel 5 unlocks when
// the current level is 6).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/flow/MySkinShopSettings.h"

class LevelSkinShopSettings : public MySkinShopSettings {
public:
    static constexpr const char* Path = "Settings/Skins/LevelSkinShopSettings";

    // The template belongs to the base class, so its default is set here; from_json may replace it
    // afterwards.
    LevelSkinShopSettings() { StatusTextTemplate = "SkinShop/LevelStatusText"; }

    struct Element {
        std::string label;
        int unLockLevel = 0;
        MySkinInfo* Info = nullptr;
    };
    std::vector<Element> elements;

    const std::vector<MySkinInfo*>& SkinList() const override { return skinList; }
    // Replaces only the list to show. The levels stay as Init stored them, so a skin brought in
    // here that Init never saw reads as level 0.
    void SetSkinList(std::vector<MySkinInfo*> value) override { skinList = std::move(value); }
    std::string GetStatusText() const override;
    std::string GetConditionsText(const MySkinInfo& skin) const override;
    std::string GetConditionsFullText(const MySkinInfo& skin) const override;
    void Init() override;
    void CheckUnlockedSkin() override;

private:
    int UnlockLevelOf(const MySkinInfo& skin) const;
    std::vector<MySkinInfo*> skinList;
    // Unlock level by the skin's address, not its id: a lookup needs the very object that elements
    // point to.
    std::map<const MySkinInfo*, int> skinDictionary;
};

void from_json(const nlohmann::json& json, LevelSkinShopSettings& settings);
