/*
 * Keeps the player's skins by part: which one is selected, which have been used and which
 * achievement each depends on. The groups come from settings JSON or SetSkinGroups; Init then
 * links achievements by name, sets the default flags and lays the saved record over them. From
 * then on the flags in the skins are the working state, and SaveData rebuilds the record from
 * them. The selection screen is created from a template when it is first needed.
 */
#include "services/user/SkinManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/resources/SettingsJson.h"
#include "framework/IOUtility.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"
#include "services/user/AchievementManager.h"
#include "services/user/SavedRecord.h"
#include "services/user/SkinSelector.h"

namespace VirovIvevez {

// Builds the name under which the skin is saved and reported: part "hat" with Obj "Red" gives
// "hat/Red", and an empty Obj gives "hat/NULL". LoadData compares these names, so this must run
// before it.
void Skin::SetFullName(const std::string& part) {
    Part = part;
    Name = Obj.empty() ? "NULL" : Obj;
    FullName = fmt::format("{0}/{1}", Part, Name);
}

std::string Skin::GetPart(std::string_view fullName) {
    // "hat/Red" gives "hat"; without a slash, find returns npos and the whole text comes back. A
    // part name therefore must not contain a slash itself, or the saved names would not lead back
    // to their group.
    return std::string(fullName.substr(0, fullName.find('/')));
}

std::string Skin::GetAchievementText() const {
    return Achievement ? fmt::format("{0}", Achievement->GetDescription()) : std::string();
}

bool SkinGroup::ContainsNew() const {
    for (const auto& skin : Skins) {
        if (skin.IsNew()) return true;
    }
    return false;
}

std::string SkinGroup::GetAvailableRatioText() const {
    // An empty group shows no text rather than "0/0".
    if (Skins.empty()) return {};
    int available = 0;
    for (const auto& skin : Skins) available += skin.IsAvailable() ? 1 : 0;
    return fmt::format("{0}/{1}", available, Skins.size());
}

float SkinGroup::GetAvailableRatio() const {
    // Avoids dividing by zero for an empty group. With 2 of 5 skins available the result is 0.4.
    if (Skins.empty()) return 0.0f;
    int available = 0;
    for (const auto& skin : Skins) available += skin.IsAvailable() ? 1 : 0;
    return static_cast<float>(available) / static_cast<float>(Skins.size());
}

void to_json(nlohmann::ordered_json& json, const SkinData& data) {
    // nlohmann::json reads a braced list of pairs that each begin with a string as an object, so
    // this gives two named members, not a nested array.
    json = nlohmann::ordered_json{{"Selected", data.Selected}, {"Used", data.Used}};
}

void from_json(const nlohmann::json& json, SkinData& data) {
    engine::ReadField(json, "Selected", data.Selected);
    engine::ReadField(json, "Used", data.Used);
}

void from_json(const nlohmann::json& json, SkinManager& manager) {
    auto groups = json.find("skinGroups");
    if (groups == json.end()) return;
    if (!groups->is_array()) throw engine::SettingsFieldError("skinGroups", "expected a list");
    // The groups are collected in a local list and moved in at the end, so a field error part way
    // through leaves the manager's earlier groups in place.
    std::vector<SkinGroup> list;
    for (const auto& groupJson : *groups) {
        SkinGroup group;
        engine::ReadField(groupJson, "Part", group.Part);
        auto skins = groupJson.find("Skins");
        if (skins != groupJson.end() && !skins->is_array())
            throw engine::SettingsFieldError("skinGroups.Skins", "expected a list");
        if (skins != groupJson.end()) {
            for (const auto& skinJson : *skins) {
                Skin skin;
                engine::ReadField(skinJson, "Obj", skin.Obj);
                engine::ReadField(skinJson, "Thumbnail", skin.Thumbnail);
                if (auto achievement = skinJson.find("Achievement"); achievement != skinJson.end()) {
                    // An object defines the skin's own achievement on the spot. Any other value is
                    // read as the name of a catalogue entry, which ResolveAchievements looks up
                    // later.
                    if (achievement->is_object()) {
                        auto own = ReadAchievement(*achievement);
                        if (!dynamic_cast<AchievementWrapper*>(own.get()))
                            throw engine::SettingsFieldError(
                                "skinGroups.Skins.Achievement",
                                "an inline achievement must be an AchievementWrapper; "
                                "name a catalogue entry instead");
                        // The skin holds a plain pointer and ownAchievements holds the owner, so
                        // the owner must stay there as long as the skin may use it.
                        skin.Achievement = own.get();
                        manager.ownAchievements.push_back(std::move(own));
                    } else {
                        engine::ReadField(skinJson, "Achievement", skin.achievementName);
                    }
                }
                group.Skins.push_back(std::move(skin));
            }
        }
        list.push_back(std::move(group));
    }
    manager.skinGroups = std::move(list);
}

void SkinManager::Init() {
    if (IsInitialized()) return;
    // The flag goes up before the steps below, so a call to Init from within them returns at once.
    SetIsInitialized(true);
    InitAchievements();
    // InitSkins must come before LoadData: it builds the full names that the saved ones are
    // matched with, and sets the defaults that remain for groups the record does not mention.
    InitSkins();
    LoadData();
}

void SkinManager::SetSkinGroups(std::vector<SkinGroup> list) {
    // Replaces the Skin objects, so pointers handed out earlier by GetSelectedSkin or
    // GetSkinsWithAchievement must not be used after this.
    skinGroups = std::move(list);
    // Before Init the achievement names are left alone, as Init resolves them once the catalogue
    // is ready.
    if (IsInitialized()) ResolveAchievements();
    InitSkins();
}

void SkinManager::InitSkins() {
    for (auto& group : skinGroups) {
        for (std::size_t i = 0; i < group.Skins.size(); ++i) {
            auto& skin = group.Skins[i];
            // The first skin of each group is the starting choice and counts as used, so the order
            // of the list matters.
            skin.IsSelected = i == 0;
            skin.IsUsed = i == 0;
            skin.SetFullName(group.Part);
        }
    }
}

void SkinManager::InitAchievements() {
    AchievementManager::Instance().Init();
    ResolveAchievements();
}

void SkinManager::ResolveAchievements() {
    auto& achievements = AchievementManager::Instance();
    for (auto& group : skinGroups) {
        for (auto& skin : group.Skins) {
            // Skips skins without a name and those already linked, which makes repeated calls
            // harmless. A skin given a placeholder below is linked too, so its warning is not
            // logged again.
            if (skin.achievementName.empty() || skin.Achievement) continue;
            skin.Achievement = achievements.Find(skin.achievementName);
            if (skin.Achievement) continue;
            // Locked rather than free: a skin meant to be earned must not be given away by a typing mistake.
            engine::Log::Warning(
                "SkinManager: the skin \"{}\" names the achievement \"{}\", which the catalogue "
                "does not hold; the skin stays locked",
                skin.Obj, skin.achievementName);
            // The placeholder is an AchievementWrapper, so TryConnectAchievementAndSkin can still
            // attach a code-built achievement to this skin.
            auto placeholder = std::make_shared<AchievementWrapper>();
            skin.Achievement = placeholder.get();
            ownAchievements.push_back(std::move(placeholder));
        }
    }
}

void SkinManager::LoadData() {
    auto loaded = SavedRecord::Load<SkinData>(SkinDataKey, "SkinManager");
    // With no readable record the flags set by InitSkins stand.
    if (!loaded) {
        data = SkinData{};
        return;
    }
    data = std::move(*loaded);
    for (const auto& selected : data.Selected) {
        SkinGroup* group = GetSkinGroup(Skin::GetPart(selected));
        if (!group) continue;
        // Assigning to the whole group also clears the default choice. If the saved skin is no
        // longer in the group, none stays selected and GetSelectedSkin falls back to the default
        // skin.
        for (auto& skin : group->Skins) skin.IsSelected = skin.FullName == selected;
    }
    for (const auto& used : data.Used) {
        SkinGroup* group = GetSkinGroup(Skin::GetPart(used));
        if (!group) continue;
        for (auto& skin : group->Skins) {
            // Used flags are only added here, so the first skin of a group stays used even when
            // the record does not list it.
            if (skin.FullName == used) skin.IsUsed = true;
        }
    }
}

void SkinManager::SaveData() {
    // The lists are rebuilt from the flags, so saved names that match no current skin drop out of
    // the record at the next save.
    data.Selected.clear();
    data.Used.clear();
    for (const auto& group : skinGroups) {
        for (const auto& skin : group.Skins) {
            if (skin.IsSelected) data.Selected.push_back(skin.FullName);
            if (skin.IsUsed) data.Used.push_back(skin.FullName);
        }
    }
    IOUtility::Prefs::SaveEncryptedObject(SkinDataKey, data);
}

void SkinManager::ResetData() {
    IOUtility::Prefs::DeleteEncryptedKey(SkinDataKey);
    // Clears the record and its copy in memory; the flags in the skins stay as they are until
    // something sets them again.
    data = SkinData{};
}

SkinGroup* SkinManager::GetSkinGroup(std::string_view part) {
    for (auto& group : skinGroups) {
        if (group.Part == part) return &group;
    }
    return nullptr;
}

bool SkinManager::ContainsNew() const {
    for (const auto& group : skinGroups) {
        if (group.ContainsNew()) return true;
    }
    return false;
}

// Makes skin the one choice of its group and saves it, or returns false and changes nothing when
// it is null or not available. skin must point into skinGroups, because the others are told apart
// from it by address.
bool SkinManager::SelectSkin(Skin* skin) {
    if (!skin || !skin->IsAvailable()) return false;
    const bool wasSelected = skin->IsSelected;
    if (SkinGroup* group = GetSkinGroup(skin->Part)) {
        for (auto& other : group->Skins) {
            if (&other != skin) other.IsSelected = false;
        }
    }
    skin->IsSelected = true;
    skin->IsUsed = true;
    // Choosing the current skin again sends no event and calls no listener, but still saves.
    // Listeners run with the new flags in place and before the record is written.
    if (!wasSelected) {
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ChangeSkinKey, skin->FullName);
        onChangeSkin.Invoke(*skin);
    }
    SaveData();
    return true;
}

Skin* SkinManager::GetSelectedSkin(std::string_view part) {
    SkinGroup* group = GetSkinGroup(part);
    if (!group) return nullptr;
    for (auto& skin : group->Skins) {
        // A selected skin that is not available is passed over, and the group's default takes its
        // place. The result is null when the part is unknown or the group has no default.
        if (skin.IsSelected && skin.IsAvailable()) return &skin;
    }
    for (auto& skin : group->Skins) {
        if (skin.IsDefault()) return &skin;
    }
    return nullptr;
}

std::vector<Skin*> SkinManager::GetSkinsWithAchievement(const AchievementBase* achievement) {
    std::vector<Skin*> skins;
    for (auto& group : skinGroups) {
        for (auto& skin : group.Skins) {
            // Compares addresses, so it finds skins sharing one catalogue achievement; a null
            // argument returns the skins that have none.
            if (skin.Achievement == achievement) skins.push_back(&skin);
        }
    }
    return skins;
}

void SkinManager::TryConnectAchievementAndSkin(Skin* skin,
                                               User::AchievementSystem::Achievement& achievement) {
    // dynamic_cast of a null pointer gives null, so one test covers a missing skin, a skin without
    // an achievement and an achievement of another type.
    auto* wrapper = skin ? dynamic_cast<AchievementWrapper*>(skin->Achievement) : nullptr;
    if (!wrapper) {
        engine::Log::Error(
            "SkinManager.TryConnectAchievementAndSkin: the skin \"{}\" has no AchievementWrapper to "
            "connect a code-built achievement to",
            skin ? skin->FullName : std::string("(none)"));
        return;
    }
    // The wrapper is given the address of the achievement, not a copy, so the achievement must
    // live as long as the wrapper may consult it.
    wrapper->NewAchievement = &achievement;
}

SkinSelector* SkinManager::GetSelector() {
    // Reuses the screen while it is alive; once it is gone, a new copy is made from the template.
    if (auto* live = selector.Get()) return live;
    engine::SceneObject* copy = engine::Instantiate(skinSelectorTemplate);
    if (!copy) return nullptr;
    auto* made = copy->GetComponentInChildren<SkinSelector>(true);
    if (!made) {
        engine::Log::Error("SkinManager: the template {0} has no SkinSelector", skinSelectorTemplate);
        // Without this the useless copy would stay in the scene, and each further call would add
        // another.
        engine::Destroy(*copy);
        return nullptr;
    }
    selector = made;
    return made;
}

void SkinManager::ShowSelector() {
    if (auto* screen = GetSelector()) screen->Show();
}

void SkinManager::HideSelector() {
    // Goes through GetSelector as well, so hiding before the first show creates the screen and
    // then hides it.
    if (auto* screen = GetSelector()) screen->Hide();
}

}  // namespace VirovIvevez
