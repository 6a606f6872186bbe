/*
 * Turns the two asset lists into look-ups by group id and by full skin id, which the queries and
 * changes below go through. Build fills both maps, so a change to skinGroups is seen only after
 * Awake or SetSkinData has run it again. The current selection is kept by the group and
 * availability by the skin; this class finds the right object and passes the request on.
 */
#include "game/flow/MySkinManager.h"

#include <cassert>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinShopSettings.h"
#include "services/user/InGameItemLogger.h"

MySkinManager* MySkinManager::InstanceIfAny() {
    const std::string path =
        std::string(TovariUtilities::singletonTemplateFolder) + "/" + std::string(singletonName);
    // Instance() is reached only when a live manager or a template at folder + "/MySkinManager" is
    // found, so a scene without skins gets nullptr.
    if (!engine::FindObjectOfType<MySkinManager>() && !engine::Templates::Find(path)) return nullptr;
    return Instance();
}

void MySkinManager::Awake() {
    SingletonComponent::Awake();
    if (IsDestroying()) return;  // a second manager: the live one keeps the data
    Build();
}

void MySkinManager::SetSkinData(std::vector<MySkinGroup*> groups, std::vector<MySkinShopSettings*> shops) {
    skinGroups = std::move(groups);
    shopSettings = std::move(shops);
    Build();
}

void MySkinManager::Build() {
    // Build can run more than once, from Awake and from SetSkinData. Without the clearing, emplace
    // would meet the skins of the last run and report them as duplicates.
    skinGroupDictionary.clear();
    skinDictionary.clear();
    for (auto* group : skinGroups) {
        if (!group) continue;
        group->Init();
        skinGroupDictionary[group->GroupID] = group;
        for (auto* skin : group->SkinList) {
            // On a clash emplace keeps the first skin, while the assignment above lets the last
            // group with an id win. Where asserts are compiled out, the clash is logged and the
            // later skin cannot be reached by id.
            const bool added = skinDictionary.emplace(skin->FullID(), skin).second;
            assert(added && "two skins share one full id: give each skin of a group its own id");
            if (!added) engine::Log::Error("MySkinManager: the skin {} is listed twice", skin->FullID());
        }
    }
    for (auto* shop : shopSettings) {
        if (shop) shop->Init();
    }
}

MySkinGroup* MySkinManager::GetSkinGroup(const std::string& groupID) const {
    auto found = skinGroupDictionary.find(groupID);
    return found == skinGroupDictionary.end() ? nullptr : found->second;
}

MySkinInfo* MySkinManager::GetSkinInfo(const std::string& fullID) const {
    auto found = skinDictionary.find(fullID);
    return found == skinDictionary.end() ? nullptr : found->second;
}

std::string MySkinManager::GetCurrentSelectSkinID(const std::string& groupID) const {
    auto* group = GetSkinGroup(groupID);
    return group ? group->CurrentSelectSkinID() : NullSkinID;
}

MySkinInfo* MySkinManager::GetCurrentSelectSkin(const std::string& groupID) const {
    auto* group = GetSkinGroup(groupID);
    if (!group) return nullptr;
    if (auto* skin = GetSkinInfo(group->CurrentSelectSkinID())) return skin;
    return group->DefaultSkin();
}

void MySkinManager::SetCurrentSelectSkin(const std::string& fullID) {
    auto* skin = GetSkinInfo(fullID);
    if (!skin) {
        engine::Log::Warning("MySkinManager: no skin {} to select", fullID);
        return;
    }
    // Availability is not tested here. In the shop, a locked skin is held back by its tile, whose
    // button is not interactable.
    if (auto* group = GetSkinGroup(skin->GroupID)) group->SetCurrentSelectSkinID(fullID);
}

void MySkinManager::UnlockSkin(const std::string& fullID) {
    auto* skin = GetSkinInfo(fullID);
    if (!skin) {
        engine::Log::Warning("MySkinManager: no skin {} to unlock", fullID);
        return;
    }
    skin->IsAvailable().SetValue(true);
    NewUnlockedSkinList.push_back(skin);
    InGameItemLogger::Instance().GetSkin(fullID);
}

void MySkinManager::CheckUnlockedSkin() {
    for (auto* shop : shopSettings) {
        if (shop) shop->CheckUnlockedSkin();
    }
}

bool MySkinManager::ContainsNew() const {
    for (const auto& [id, skin] : skinDictionary) {
        if (skin->IsNew()) return true;
    }
    return false;
}

int MySkinManager::GetElementStatus(const std::string& fullID) const {
    auto* skin = GetSkinInfo(fullID);
    if (!skin) return 0;
    // Selection is tested first, so a selected skin gives 2 whatever its availability. An unknown
    // id gives 0, the same as a locked skin.
    if (skin->IsSelect()) return 2;
    return skin->Available() ? 1 : 0;
}
