/*
 * Loads a group's skins by name from settings and keeps one of them selected through a saved
 * string. from_json fills the list first; Init then opens the saved selection and initialises each
 * skin, after which the selection can be read or changed. Selections are compared as full ids, the
 * group id followed by the skin id.
 */
#include "game/flow/MySkinGroup.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "game/flow/MySkinInfo.h"

using TovariUtilities::RegisterStringParameter;

void MySkinGroup::Init() {
    currentSelectSkinID =
        std::make_unique<RegisterStringParameter>(GroupID + "CurrentSelectSkinID", GroupID + DefaultSkinID);
    for (auto* skin : SkinList) {
        skin->GroupID = GroupID;
        skin->Init(*this);
        if (skin->id == DefaultSkinID) skin->IsAvailable().SetValue(true);
    }
    // A skin removed in an update leaves its id saved; dressing by it would show nothing.
    if (!Find(CurrentSelectSkinID())) {
        // With no default skin in the list either, the stale id stays saved.
        if (auto* fallback = DefaultSkin()) {
            engine::Log::Warning("skin group {}: the saved selection {} names no skin; back to {}", GroupID,
                                 CurrentSelectSkinID(), fallback->FullID());
            currentSelectSkinID->SetValue(fallback->FullID());
        }
    }
}

const std::string& MySkinGroup::CurrentSelectSkinID() const {
    assert(currentSelectSkinID && "a skin group's selection exists once it has run Init");
    return currentSelectSkinID->GetValue();
}

// Stores the id as given, without looking it up; the check that it names a skin is made in Init.
void MySkinGroup::SetCurrentSelectSkinID(const std::string& fullID) {
    assert(currentSelectSkinID && "a skin group's selection exists once it has run Init");
    currentSelectSkinID->SetValue(fullID);
}

std::vector<MySkinInfo*> MySkinGroup::AvailableSkinList() const {
    std::vector<MySkinInfo*> available;
    for (auto* skin : SkinList) {
        // The order matters: Available asserts that the flags exist, so a skin not yet initialised
        // has to be dropped first.
        if (skin->IsInitialised() && skin->Available()) available.push_back(skin);
    }
    return available;
}

std::vector<ISkin*> MySkinGroup::AvailableSkins() const {
    const auto available = AvailableSkinList();
    return {available.begin(), available.end()};
}

MySkinInfo* MySkinGroup::DefaultSkin() const { return Find(GroupID + DefaultSkinID); }

MySkinInfo* MySkinGroup::Find(const std::string& fullID) const {
    for (auto* skin : SkinList) {
        // Joined afresh, not through FullID, which would cache an id built before the skin has its
        // group.
        if (skin->GroupID + skin->id == fullID) return skin;
    }
    return nullptr;
}

void from_json(const nlohmann::json& json, MySkinGroup& group) {
    // Read first, because each skin path below is built from it.
    engine::ReadField(json, "GroupID", group.GroupID);
    std::vector<std::string> names;
    engine::ReadField(json, "SkinList", names);
    group.SkinList.clear();
    for (const auto& name : names) {
        const std::string path = "Settings/Skins/" + group.GroupID + "/" + name;
        auto* skin = engine::Resources::LoadSettings<MySkinInfo>(path);
        if (!skin) {
            engine::Log::Warning("skin group {}: no skin asset at {}; left out", group.GroupID, path);
            continue;
        }
        // A skin asset without an id takes its list name, so one listed as "Default" still matches
        // DefaultSkinID.
        if (skin->id.empty()) skin->id = name;
        group.SkinList.push_back(skin);
    }
}
