// SkinManager: the framework's skin catalogue, grouped by part (the slot a skin dresses). A skin with an
// achievement is available once that achievement is unlocked; one without is a default skin. It keeps the
// selected skin of each group and the skins the player has used, saved as "SkinDataKey".
//
// The settings asset is Settings/SkinManager: {"skinGroups": [{"Part", "Skins": [{"Obj", "Thumbnail",
// "Achievement"}]}]}, where "Achievement" names an entry of the achievement catalogue or is an inline
// {"class": "AchievementWrapper"} for a code-built achievement connected later. The game's own skin shop
// keeps a skin manager of its own. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "framework/Event.h"
#include "framework/SettingsObject.h"
#include "services/user/Achievement.h"

namespace VirovIvevez {

class SkinSelector;

class Skin {
public:
    void SetFullName(const std::string& part);
    // The text before the first "/", or the whole text.
    static std::string GetPart(std::string_view fullName);
    std::string GetAchievementText() const;
    bool IsDefault() const { return Achievement == nullptr; }
    bool IsAvailable() const { return IsDefault() || Achievement->IsUnlocked(); }
    bool IsNew() const { return IsAvailable() && !IsUsed; }

    // Settings. Achievement is the catalogue's entry (or the skin manager's own wrapper), or none.
    AchievementBase* Achievement = nullptr;
    std::string Obj;        // the name of the skin's object; empty for none
    std::string Thumbnail;  // resource path of its image

    // Set at run time.
    std::string FullName;
    std::string Name;
    std::string Part;
    bool IsSelected = false;
    bool IsUsed = false;

    std::string achievementName;  // as the asset names it, resolved by SkinManager::InitAchievements
};

struct SkinGroup {
    std::string Part;
    std::vector<Skin> Skins;

    bool ContainsNew() const;
    // "available/all", or empty without skins.
    std::string GetAvailableRatioText() const;
    float GetAvailableRatio() const;
};

struct SkinData {
    std::vector<std::string> Selected;  // full names
    std::vector<std::string> Used;
};

void to_json(nlohmann::ordered_json& json, const SkinData& data);
void from_json(const nlohmann::json& json, SkinData& data);

class SkinManager : public SettingsObject<SkinManager> {
public:
    static constexpr std::string_view typeName = "SkinManager";
    static constexpr std::string_view SkinDataKey = "SkinDataKey";

    // Once: the achievements, the default flags, then the saved choice.
    void Init() override;
    std::vector<SkinGroup> GetSkinGroups() const { return skinGroups; }
    // Replaces the catalogue and resets its flags (the record is not read again).
    void SetSkinGroups(std::vector<SkinGroup> list);
    // In every group the first skin selected and used, the others neither; full names from the parts.
    void InitSkins();
    // Initialises the achievement manager and ties each skin to its named achievement.
    void InitAchievements();
    void LoadData();
    void SaveData();
    // Editor command: deletes the stored record (flags unchanged, nothing written).
    void ResetData();

    SkinGroup* GetSkinGroup(std::string_view part);
    bool ContainsNew() const;
    // False for no skin or one not available; otherwise selects it in its group and saves.
    bool SelectSkin(Skin* skin);
    // The first selected available skin of the group, else its first default skin, else none.
    Skin* GetSelectedSkin(std::string_view part);
    std::vector<Skin*> GetSkinsWithAchievement(const AchievementBase* achievement);
    // The skin's achievement must be a wrapper; it then stands for the code-built achievement, which must
    // outlive the connection.
    void TryConnectAchievementAndSkin(Skin* skin, User::AchievementSystem::Achievement& achievement);

    // The selector screen, made from skinSelectorTemplate on first use; none (with one error line) when that
    // template does not exist or carries no selector.
    SkinSelector* GetSelector();
    void ShowSelector();
    void HideSelector();

    Event<const Skin&> onChangeSkin;
    // The resource path of the selector screen's template.
    std::string skinSelectorTemplate = "UI/SkinSelector";

private:
    friend void from_json(const nlohmann::json& json, SkinManager& manager);

    // Ties each skin that names an achievement to the catalogue's entry of that name.
    void ResolveAchievements();

    std::vector<SkinGroup> skinGroups;
    engine::Ref<SkinSelector> selector;
    // Inline wrappers of the asset, and wrappers standing in for catalogue names that do not exist.
    std::vector<std::shared_ptr<AchievementBase>> ownAchievements;
    SkinData data;
};

void from_json(const nlohmann::json& json, SkinManager& manager);

}  // namespace VirovIvevez
