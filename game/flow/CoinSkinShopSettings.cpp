/*
 * Builds the coin page from JSON and supplies its texts and unlocks. from_json resolves each
 * element to a skin asset and keeps those that load; Init then derives the displayed list and the
 * number lookup from the elements whose skins are initialised. CheckUnlockedSkin walks the
 * elements themselves, so replacing the list through SetSkinList does not change what can unlock.
 * The coin total is read from the store at each use.
 */
#include "game/flow/CoinSkinShopSettings.h"

#include <string>
#include <vector>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/MyUserDataManager.h"

MySkinInfo* LoadShopSkin(const nlohmann::json& json, const char* page) {
    std::string path;
    engine::ReadField(json, "Info", path);
    // An element without a path is dropped silently; a path that fails to load is logged, with
    // page telling which settings hold it.
    if (path.empty()) return nullptr;
    auto* skin = engine::Resources::LoadSettings<MySkinInfo>("Settings/Skins/" + path);
    if (!skin)
        engine::Log::Warning("{}: no skin asset at Settings/Skins/{}; the element is left out", page, path);
    return skin;
}

namespace {
// The saved count, read from the store: the page may be asked before the user data manager exists.
int SavedCoinNum() {
    return TovariUtilities::MyPrefs::LoadInt(TovariUtilities::MyUserDataManager::CoinNumKey, 0);
}
}  // namespace

void CoinSkinShopSettings::Init() {
    // Cleared first so that a second Init does not list the skins again. A skin named by two
    // elements is listed twice, and the later number replaces the earlier one in the dictionary.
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
        skinDictionary[element.Info] = element.coinNum;
    }
    if (!ungrouped.empty()) {
        engine::Log::Warning("CoinSkinShopSettings: no skin group lists {}; left off the page",
                             fmt::join(ungrouped, ", "));
    }
}

int CoinSkinShopSettings::CoinNumOf(const MySkinInfo& skin) const {
    // A skin that is not on the page, or one asked about before Init, gives 0.
    auto found = skinDictionary.find(&skin);
    return found == skinDictionary.end() ? 0 : found->second;
}

void CoinSkinShopSettings::CheckUnlockedSkin() {
    const int coins = SavedCoinNum();
    for (const auto& element : elements) {
        // Skins already available are passed over, so they are not unlocked again. Without a skin
        // manager nothing unlocks, and a later call tries again.
        if (!element.Info || !element.Info->IsInitialised() || element.Info->Available()) continue;
        if (element.coinNum < coins) {
            if (auto* manager = MySkinManager::Instance()) manager->UnlockSkin(element.Info->FullID());
        }
    }
}

std::string CoinSkinShopSettings::GetStatusText() const { return std::to_string(SavedCoinNum()); }

std::string CoinSkinShopSettings::GetConditionsText(const MySkinInfo& skin) const {
    return std::to_string(CoinNumOf(skin));
}

std::string CoinSkinShopSettings::GetConditionsFullText(const MySkinInfo& skin) const {
    return "EARN " + std::to_string(CoinNumOf(skin)) + " COINS";
}

void from_json(const nlohmann::json& json, CoinSkinShopSettings& settings) {
    engine::ReadField(json, "TitleText", settings.TitleText);
    engine::ReadField(json, "ElementTemplate", settings.ElementTemplate);
    engine::ReadField(json, "StatusTextTemplate", settings.StatusTextTemplate);
    settings.elements.clear();
    // This test must come before operator[], which is undefined for an absent key on a const json.
    // An absent list leaves the page empty, since the old elements are already cleared.
    if (!json.contains("elements")) return;
    if (!json["elements"].is_array()) throw engine::SettingsFieldError("elements", "expected an array");
    for (const auto& item : json["elements"]) {
        CoinSkinShopSettings::Element element;
        engine::ReadField(item, "label", element.label);
        engine::ReadField(item, "coinNum", element.coinNum, engine::NonNegative);
        element.Info = LoadShopSkin(item, "CoinSkinShopSettings");
        if (element.Info) settings.elements.push_back(element);
    }
}
