// CoinSkinShopSettings: skins that unlock once the saved coin total exceeds their number (coins are
// not spent: with 100 on the page, 101 coins unlock it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/flow/MySkinShopSettings.h"

// The elements are the loaded data; skinList and skinDictionary are derived from them by Init.
// Call Init after loading or changing elements, or the list and the condition texts stay as they
// were.
class CoinSkinShopSettings : public MySkinShopSettings {
public:
    static constexpr const char* Path = "Settings/Skins/CoinSkinShopSettings";

    CoinSkinShopSettings() {
        ElementTemplate = "SkinShop/CoinElement";
        StatusTextTemplate = "SkinShop/CoinStatusText";
    }

    struct Element {
        std::string label;
        int coinNum = 0;
        // Not owned: it points at the settings object handed out by Resources and is not deleted
        // here.
        MySkinInfo* Info = nullptr;
    };
    std::vector<Element> elements;

    const std::vector<MySkinInfo*>& SkinList() const override { return skinList; }
    void SetSkinList(std::vector<MySkinInfo*> value) override { skinList = std::move(value); }
    std::string GetStatusText() const override;
    std::string GetConditionsText(const MySkinInfo& skin) const override;
    std::string GetConditionsFullText(const MySkinInfo& skin) const override;
    void Init() override;
    void CheckUnlockedSkin() override;

private:
    int CoinNumOf(const MySkinInfo& skin) const;
    std::vector<MySkinInfo*> skinList;
    // Keyed by address, so a lookup needs the same skin object that the element holds, not a copy.
    std::map<const MySkinInfo*, int> skinDictionary;
};

void from_json(const nlohmann::json& json, CoinSkinShopSettings& settings);
