/*
 * Runs the skin selection screen from opening to tap. Show rebuilds everything through Init, which
 * copies the manager's groups, makes the tabs and lists the skins of the first group. Taps travel
 * from an item's button through SkinSelector::Instance() back to the selector, which switches the
 * group, or selects the skin in SkinManager and repaints the entries. Tabs hold copies of their
 * groups, while skin entries hold raw pointers into the manager's own, so Init has to run again
 * after the catalogue is replaced.
 */
#include "services/user/SkinSelector.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Gauge.h"
#include "framework/InputUtility.h"
#include "framework/LongPressButton.h"

namespace VirovIvevez {

void SkinGroupItem::Awake() {
    if (auto* own = button.Get()) own->onClick.AddListener([this] { OnClickButton(); });
}

// The tab keeps its own copy, whose flags can fall behind the manager's; the selector reads only
// Part from it and fetches the live group by that name.
void SkinGroupItem::SetSkinGroup(const SkinGroup& value) {
    group = value;
    if (auto* text = label.Get()) text->SetText(group.Part);
}

void SkinGroupItem::SetSelected(bool selected) {
    auto* own = button.Get();
    if (!own) return;
    auto* selector = SkinSelector::Instance();
    if (!selector) return;
    const engine::Color color = selected ? selector->SelectedColor() : selector->UnselectedColor();
    if (auto* image = own->GetComponent<engine::Image>()) image->SetColor(color);
}

void SkinGroupItem::OnClickButton() {
    if (auto* selector = SkinSelector::Instance()) selector->OnClickSkinGroup(group);
}

void SkinItem::Awake() {
    if (auto* own = thumbnail.Get()) {
        own->onClick.AddListener([this] { OnClickButton(); });
        if (auto* longPress = own->GetComponent<LongPressButton>()) {
            longPress->onLongPress.AddListener([this] { OnLongPressButton(); });
        }
    }
}

// Reads the flags straight from the manager's skin and stores nothing, so it can be called again
// after each change. Without a selector instance the tint is skipped, but the marks are still set.
void SkinItem::Refresh() {
    auto* own = thumbnail.Get();
    if (!skin) return;
    if (own) {
        // A locked skin stays clickable: its tap opens the dialog with its unlock description.
        own->SetInteractable(true);
        if (auto* image = own->GetComponent<engine::Image>()) image->SetSprite(skin->Thumbnail);
        if (auto* selector = SkinSelector::Instance()) {
            const engine::Color available = selector->AvailableColor();
            const engine::Color unavailable = selector->UnavailableColor();
            const bool isAvailable = skin->IsAvailable();
            const engine::Color base = isAvailable ? available : unavailable;
            own->colors.normalColor = base;
            own->colors.highlightedColor = base;
            // Only an available skin reacts to a press. With the default white and black the
            // pressed tint is 0.9 x 1 + 0.1 x 0 = 0.9 grey, alpha 1; a locked one has the same
            // colour in all three states.
            own->colors.pressedColor = isAvailable ? available * 0.9f + unavailable * 0.1f : unavailable;
            own->RefreshState();
        }
    }
    if (auto* mark = selectedMark.Get()) mark->SetActive(skin->IsSelected);
    if (auto* mark = newMark.Get()) mark->SetActive(skin->IsNew());
}

void SkinItem::OnClickButton() {
    if (!skin) return;
    if (auto* selector = SkinSelector::Instance()) selector->OnClickSkin(*skin);
}

void SkinItem::OnLongPressButton() {
    if (!skin) return;
    if (auto* selector = SkinSelector::Instance()) selector->OnLongPressSkin(*skin);
}

void SkinSelectorDialog::Show(const Skin& skin) {
    gameObject().SetActive(true);
    if (auto* image = thumbnail.Get()) image->SetSprite(skin.Thumbnail);
    if (auto* text = label.Get()) text->SetText(skin.GetAchievementText());
    if (auto* bar = gauge.Get()) {
        // A default skin has no achievement, so its gauge is hidden and the ratio calls, which
        // would go through a null pointer, are skipped.
        bar->gameObject().SetActive(skin.Achievement != nullptr);
        if (skin.Achievement) {
            bar->SetRatio(skin.Achievement->GetRatio());
            bar->SetLabel(skin.Achievement->GetRatioText());
        }
    }
}

void SkinSelectorDialog::Hide() { gameObject().SetActive(false); }

engine::Vector2 SkinListScrollPosition(int index, int count, bool vertical) {
    // The first entry maps to 0 and the last to 1, hence count - 1: index 2 of 5 gives 2 / 4 =
    // 0.5, and index 1 gives 0.25, or y = 0.75 in a vertical list. A count of 1 would divide by
    // zero, so it gives the start instead.
    const float position =
        count > 1 ? std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f) : 0.0f;
    // A vertical list starts at its top, which is normalised position 1; the raw negative value would push
    // the list past its end.
    return vertical ? engine::Vector2{0, 1 - position} : engine::Vector2{position, 0};
}

// The local static is constructed on the first call only, so the reset is registered once however
// many selectors awake.
void SkinSelector::AwakeValidly() {
    // The selector is the run's: the next host finds or makes its own.
    static const engine::ResetWithHost resetWithHost{[] { ResetForTests(); }};
    InputUtility::CreateEventSystem(dragThreshold);
}

void SkinSelector::Show() {
    gameObject().SetActive(true);
    Init();
}

void SkinSelector::Hide() { gameObject().SetActive(false); }

void SkinSelector::OnClickReturnButton() { Hide(); }

void SkinSelector::Init() {
    if (auto* own = dialog.Get()) own->Hide();
    skinGroups = SkinManager::Instance().GetSkinGroups();
    if (skinGroups.empty()) {
        // The entries of an earlier catalogue would point at skins that no longer exist.
        DestroyItems();
        skinGroupItems.clear();
        skinItems.clear();
        return;
    }
    // CreateSkinItems returns early for the part already listed. Without this reset, reopening on
    // the same part would leave the new tabs uncoloured and the entries possibly pointing into an
    // earlier catalogue.
    hasCurrentSkinGroup = false;
    currentPart.clear();
    CreateSkinGroupItems();
    CreateSkinItems(skinGroups.front());
}

void SkinSelector::CreateSkinGroupItems() {
    DestroyAllChildren(skinGroupsContent.Get());
    skinGroupItems.clear();
    auto* parent = skinGroupsContent.Get();
    if (!parent || !skinGroupItemTemplate) return;
    for (const auto& group : skinGroups) {
        auto& copy = engine::Instantiate(*skinGroupItemTemplate, parent);
        auto* item = copy.GetComponent<SkinGroupItem>();
        if (!item) {
            engine::Log::Error("SkinSelector: the group tab template has no SkinGroupItem");
            return;
        }
        item->SetSkinGroup(group);
        skinGroupItems.emplace_back(item);
    }
}

void SkinSelector::CreateSkinItems(const SkinGroup& group) {
    if (hasCurrentSkinGroup && currentPart == group.Part) return;
    hasCurrentSkinGroup = true;
    currentPart = group.Part;

    for (const auto& tab : skinGroupItems) {
        if (auto* item = tab.Get()) item->SetSelected(item->GetSkinGroup().Part == currentPart);
    }

    DestroyAllChildren(skinsContent.Get());
    skinItems.clear();
    // The manager's own group, so that a selection reaches its record.
    SkinGroup* live = SkinManager::Instance().GetSkinGroup(group.Part);
    auto* parent = skinsContent.Get();
    if (!live || !parent || !skinItemTemplate) return;
    int selectedIndex = -1;
    for (std::size_t i = 0; i < live->Skins.size(); ++i) {
        Skin& skin = live->Skins[i];
        auto& copy = engine::Instantiate(*skinItemTemplate, parent);
        auto* item = copy.GetComponent<SkinItem>();
        if (!item) {
            engine::Log::Error("SkinSelector: the skin entry template has no SkinItem");
            return;
        }
        item->SetSkin(&skin);
        item->Refresh();
        skinItems.emplace_back(item);
        if (skin.IsSelected) selectedIndex = static_cast<int>(i);
    }

    const int count = static_cast<int>(live->Skins.size());
    // With no selected skin, or a single entry, the view stays where it is. A view that scrolls
    // both ways is handled as horizontal.
    if (auto* view = scroll.Get(); view && selectedIndex >= 0 && count > 1) {
        const bool vertical = view->vertical && !view->horizontal;
        const engine::Vector2 position = SkinListScrollPosition(selectedIndex, count, vertical);
        if (vertical) {
            view->SetVerticalNormalizedPosition(position.y);
        } else {
            view->SetHorizontalNormalizedPosition(position.x);
        }
    }
    if (auto* gauge = skinsGauge.Get()) {
        gauge->SetRatio(live->GetAvailableRatio());
        gauge->SetLabel(live->GetAvailableRatioText());
    }
}

// A locked skin is not selected, but its details are shown like the others. All entries are
// refreshed because a selection also takes the mark off the skin selected before.
void SkinSelector::OnClickSkin(Skin& skin) {
    if (skin.IsAvailable()) {
        SkinManager::Instance().SelectSkin(&skin);
        for (const auto& entry : skinItems) {
            if (auto* item = entry.Get()) item->Refresh();
        }
    }
    if (auto* own = dialog.Get()) own->Show(skin);
    if (auto* text = achievementText.Get()) text->SetText(skin.GetAchievementText());
}

void SkinSelector::OnLongPressSkin(Skin& skin) {
    if (auto* own = dialog.Get()) own->Show(skin);
}

// Leaves the two vectors of refs alone; Init clears them right after this call.
void SkinSelector::DestroyItems() {
    hasCurrentSkinGroup = false;
    currentPart.clear();
    DestroyAllChildren(skinGroupsContent.Get());
    DestroyAllChildren(skinsContent.Get());
}

void SkinSelector::DestroyAllChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        auto& child = parent->GetChild(i).gameObject();
        // Destroying waits for the end of the frame; switched off now, the old entry leaves the layout and
        // takes no touch before then.
        child.SetActive(false);
        engine::Destroy(child);
    }
}

}  // namespace VirovIvevez
