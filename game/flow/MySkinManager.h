// MySkinManager: the skin groups and the shop pages of the scene; looks skins up by full id, keeps the
// selection per group, unlocks skins and lists the ones unlocked since the title screen last announced
// one. A scene singleton. Its data is set before it wakes (template or SetSkinData).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/world/ISkinCatalog.h"
#include "toolkit/SingletonComponent.h"

class MySkinShopSettings;

class MySkinManager : public TovariUtilities::SingletonComponent<MySkinManager>, public ISkinCatalog {
public:
    static constexpr std::string_view singletonName = "MySkinManager";
    static constexpr const char* NullSkinID = "NULL";

    // Scene data: settings assets, not owned.
    std::vector<MySkinGroup*> skinGroups;
    std::vector<MySkinShopSettings*> shopSettings;

    std::vector<MySkinInfo*> NewUnlockedSkinList;

    // Instance() for callers that do without skins in scenes that have none: nullptr, and no warning,
    // when the scene holds no manager and no template can make one.
    static MySkinManager* InstanceIfAny();

    // Replaces the data and builds the look-ups again (for managers made in code).
    void SetSkinData(std::vector<MySkinGroup*> groups, std::vector<MySkinShopSettings*> shops);

    MySkinGroup* GetSkinGroup(const std::string& groupID) const override;
    MySkinInfo* GetSkinInfo(const std::string& fullID) const;
    // "NULL" when the group does not exist.
    std::string GetCurrentSelectSkinID(const std::string& groupID) const;
    // The selected skin; the group's default when the saved id names no skin of it.
    MySkinInfo* GetCurrentSelectSkin(const std::string& groupID) const override;
    void SetCurrentSelectSkin(const std::string& fullID);
    void UnlockSkin(const std::string& fullID);
    void CheckUnlockedSkin();
    bool ContainsNew() const;
    // 0 locked, 1 unlocked, 2 selected.
    int GetElementStatus(const std::string& fullID) const;

protected:
    void Awake() override;

private:
    void Build();

    std::map<std::string, MySkinGroup*, std::less<>> skinGroupDictionary;
    std::map<std::string, MySkinInfo*, std::less<>> skinDictionary;
};
