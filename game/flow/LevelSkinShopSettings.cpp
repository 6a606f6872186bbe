/*
 * Loads the skins that are earned by level, prepares them for the shop page and unlocks those
 * whose level has been passed. from_json fills elements; Init then derives skinList and
 * skinDictionary from them, so it has to run again whenever elements change. The condition texts
 * take their level from that dictionary, while CheckUnlockedSkin walks elements itself and does
 * not depend on either.
 */
#include "game/flow/LevelSkinShopSettings.h"

#include <string>
#include <vector>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/world/GameManager.h"

void LevelSkinShopSettings::Init() {
    skinList.clear();
    skinDictionary.clear();
    std::vector<std::string> ungrouped;
    for (const auto& element : elements) {
        if (!element.Info) continue;
        // A skin no group lists (its group asset is damaged or lacks it) has no saved flags to show.
        if (!element.Info->IsInitialised()) {
            ungrouped.push_back(element.Info->id);
            continue;
        }
        skinList.push_back(element.Info);
        // A skin listed twice appears twice in skinList, but the later entry's level is the one
        // kept here.
        skinDictionary[element.Info] = element.unLockLevel;
    }
    if (!ungrouped.empty()) {
        engine::Log::Warning("LevelSkinShopSettings: no skin group lists {}; left off the page",
                             fmt::join(ungrouped, ", "));
    }
}

int LevelSkinShopSettings::UnlockLevelOf(const MySkinInfo& skin) const {
    auto found = skinDictionary.find(&skin);
    // A skin that Init left out counts as level 0, so its short text reads "LV 0".
    return found == skinDictionary.end() ? 0 : found->second;
}

void LevelSkinShopSettings::CheckUnlockedSkin() {
    const int level = GameManager::Instance().CurrentLevel;
    for (const auto& element : elements) {
        // Skins already available are passed over, so repeated calls ask the manager only for
        // those still locked.
        if (!element.Info || !element.Info->IsInitialised() || element.Info->Available()) continue;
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
    engine::ReadField(json, "ElementTemplate", settings.ElementTemplate);
    engine::ReadField(json, "StatusTextTemplate", settings.StatusTextTemplate);
    settings.elements.clear();
    // The key must be known to exist before operator[] reads it from a const json. The old
    // elements are already gone, so settings without the list end up with an empty page.
    if (!json.contains("elements")) return;
    if (!json["elements"].is_array()) throw engine::SettingsFieldError("elements", "expected an array");
    for (const auto& item : json["elements"]) {
        LevelSkinShopSettings::Element element;
        engine::ReadField(item, "label", element.label);
        engine::ReadField(item, "unLockLevel", element.unLockLevel, engine::NonNegative);
        element.Info = LoadShopSkin(item, "LevelSkinShopSettings");
        if (element.Info) settings.elements.push_back(element);
    }
}
