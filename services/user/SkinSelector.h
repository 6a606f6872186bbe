// SkinSelector: the screen-space skin selector. A row of tabs, one per skin group, a scrolling list of the
// current group's skins (a thumbnail, a mark for the selected skin and one for new skins), a gauge of how
// many of the group's skins are available, an optional text with the clicked skin's unlock description and
// an optional detail dialog with the skin's image, its unlock description and its achievement progress.
//
// The entries point at the skin manager's own skins, so selecting one changes the manager's record; the
// screen is rebuilt by Init whenever the manager's catalogue may have been replaced. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "framework/SceneSingleton.h"
#include "services/user/SkinManager.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace VirovIvevez {

class Gauge;

// One group tab.
class SkinGroupItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;

    const SkinGroup& GetSkinGroup() const { return group; }
    void SetSkinGroup(const SkinGroup& value);
    void SetSelected(bool selected);
    void OnClickButton();

    void Awake() override;

private:
    SkinGroup group;
};

// One skin entry.
class SkinItem : public engine::Behaviour {
public:
    engine::Ref<engine::Button> thumbnail;
    engine::Ref<engine::SceneObject> selectedMark;
    engine::Ref<engine::SceneObject> newMark;

    Skin* GetSkin() const { return skin; }
    // The skin must outlive the entry (the selector rebuilds its entries with the catalogue).
    void SetSkin(Skin* value) { skin = value; }
    void Refresh();
    void OnClickButton();
    void OnLongPressButton();

    void Awake() override;

private:
    Skin* skin = nullptr;
};

// The detail dialog of one skin.
class SkinSelectorDialog : public engine::Behaviour {
public:
    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::Text> label;
    engine::Ref<Gauge> gauge;

    void Show(const Skin& skin);
    void Hide();
};

// Where a list scroll view stands to show entry `index` of `count`, as its normalised position: along x for a
// horizontal list, along y for a vertical one (whose 1 shows the top, where the first entry is). Always
// inside 0..1; an index outside the list shows the nearer end.
engine::Vector2 SkinListScrollPosition(int index, int count, bool vertical);

class SkinSelector : public SceneSingleton<SkinSelector> {
public:
    static constexpr std::string_view typeName = "SkinSelector";

    // Scene content.
    engine::Ref<engine::Transform> skinGroupsContent;
    const engine::Template* skinGroupItemTemplate = nullptr;
    engine::Color selectedColor{0, 1, 0, 1};
    engine::Color unselectedColor{1, 1, 1, 1};
    engine::Ref<engine::Transform> skinsContent;
    const engine::Template* skinItemTemplate = nullptr;
    engine::Color availableColor{1, 1, 1, 1};
    engine::Color unavailableColor{0, 0, 0, 1};
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<Gauge> skinsGauge;
    engine::Ref<SkinSelectorDialog> dialog;
    engine::Ref<engine::Text> achievementText;
    int dragThreshold = 15;

    engine::Color SelectedColor() const { return selectedColor; }
    engine::Color UnselectedColor() const { return unselectedColor; }
    engine::Color AvailableColor() const { return availableColor; }
    engine::Color UnavailableColor() const { return unavailableColor; }

    virtual void Show();
    virtual void Hide();
    void Init();
    void CreateSkinGroupItems();
    void CreateSkinItems(const SkinGroup& group);
    void OnClickSkinGroup(const SkinGroup& group) { CreateSkinItems(group); }
    void OnClickSkin(Skin& skin);
    void OnLongPressSkin(Skin& skin);
    void OnClickReturnButton();
    void DestroyItems();
    static void DestroyAllChildren(engine::Transform* parent);

    const std::vector<SkinGroup>& SkinGroups() const { return skinGroups; }
    // The part of the group whose skins are listed; empty when none is.
    const std::string& CurrentPart() const { return currentPart; }
    bool HasCurrentSkinGroup() const { return hasCurrentSkinGroup; }
    const std::vector<engine::Ref<SkinGroupItem>>& SkinGroupItems() const { return skinGroupItems; }
    const std::vector<engine::Ref<SkinItem>>& SkinItems() const { return skinItems; }

protected:
    void AwakeValidly() override;

private:
    std::vector<SkinGroup> skinGroups;
    // The current group is kept by its part: the listed skins are the manager's group of that part.
    std::string currentPart;
    bool hasCurrentSkinGroup = false;
    std::vector<engine::Ref<SkinGroupItem>> skinGroupItems;
    std::vector<engine::Ref<SkinItem>> skinItems;
};

}  // namespace VirovIvevez
