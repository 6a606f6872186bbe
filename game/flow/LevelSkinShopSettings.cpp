#include "game/flow/LevelSkinShopSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/SettingsJson.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/world/GameManager.h"

void LevelSkinShopSettings::Init() {
    skinList.clear();
    skinDictionary.clear();
    for (const auto& element : elements) {
        if (!element.Info) continue;
        skinList.push_back(element.Info);
        skinDictionary[element.Info] = element.unLockLevel;
    }
}

int LevelSkinShopSettings::UnlockLevelOf(const MySkinInfo& skin) const {
    auto found = skinDictionary.find(&skin);
    return found == skinDictionary.end() ? 0 : found->second;
}

void LevelSkinShopSettings::CheckUnlockedSkin() {
    const int level = GameManager::Instance().CurrentLevel;
    for (const auto& element : elements) {
        if (!element.Info || element.Info->Available()) continue;
        if (element.unLockLevel < level) {
            if (auto* manager = MySkinManager::Instance()) manager->UnlockSkin(element.Info->FullID());
        }
    }
}

std::string LevelSkinShopSettings::GetStatusText() const {
    return "LEVEL " + std::to_string(GameManager::Instance().CurrentLevel);
}

std::string LevelSkinShopSettings::GetConditionsText(const MySkinInfo& skin) const {
    return "LV " + std::to_string(UnlockLevelOf(skin));
}

std::string LevelSkinShopSettings::GetConditionsFullText(const MySkinInfo& skin) const {
    return "FINISH LEVEL " + std::to_string(UnlockLevelOf(skin));
}

void from_json(const nlohmann::json& json, LevelSkinShopSettings& settings) {
    engine::ReadField(json, "TitleText", settings.TitleText);
    settings.elements.clear();
    if (!json.contains("elements")) return;
    if (!json["elements"].is_array()) throw engine::SettingsFieldError("elements", "expected an array");
    for (const auto& item : json["elements"]) {
        LevelSkinShopSettings::Element element;
        engine::ReadField(item, "label", element.label);
        engine::ReadField(item, "unLockLevel", element.unLockLevel);
        element.Info = LoadShopSkin(item, "LevelSkinShopSettings");
        if (element.Info) settings.elements.push_back(element);
    }
}
