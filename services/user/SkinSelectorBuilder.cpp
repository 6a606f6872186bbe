// The look follows the game's screens: a pastel backdrop, white rounded cards, dark ink for words on them.
// Shapes are generated at their size on the 414x736 window (a third of a canvas unit per pixel).
#include "services/user/SkinSelectorBuilder.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Gauge.h"
#include "framework/LongPressButton.h"
#include "services/user/SkinSelector.h"
#include "toolkit/UiBuild.h"

namespace VirovIvevez {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kInk{0.16f, 0.19f, 0.28f, 1};
const Color kBackdrop{0.60f, 0.72f, 0.98f, 1};
const Color kCard{1, 1, 1, 0.96f};
const Color kTile{0.93f, 0.94f, 0.98f, 1};
const Color kGold{0.96f, 0.62f, 0.10f, 1};
const Color kNew{0.93f, 0.27f, 0.38f, 1};
const Color kTrack{0.86f, 0.88f, 0.94f, 1};
const Color kFill{0.36f, 0.78f, 0.52f, 1};
const Color kTabSelected{0.55f, 0.86f, 0.62f, 1};
const Color kDim{0.05f, 0.07f, 0.15f, 0.55f};

constexpr Vector2 kTabSize{300, 120};
constexpr Vector2 kCellSize{330, 330};
// Fits three rows exactly: 3 x 330 + 2 x 40 of spacing + 2 x 30 of padding = 1130. Across, three
// columns take 990 + 80 = 1070 of the 1100. A change to the cell size, or to the grid's spacing or
// padding in BuildSkinSelector, needs new numbers here.
constexpr Vector2 kListSize{1100, 1130};  // three rows: a fourth is reached by scrolling

using TovariUtilities::UiBuild::AddImage;
using TovariUtilities::UiBuild::AddText;
using TovariUtilities::UiBuild::Centered;
using TovariUtilities::UiBuild::Frame;
using TovariUtilities::UiBuild::Pill;
using TovariUtilities::UiBuild::Place;
using TovariUtilities::UiBuild::Rounded;
using TovariUtilities::UiBuild::Stretch;

void EnsureRect(SceneObject& object) {
    if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
}

// The image goes on the button's own object because the items look it up there with GetComponent,
// to tint it or to change its sprite.
engine::Button& AddButton(SceneObject& object, Color fill, const std::string& sprite) {
    AddImage(object, fill, sprite, true);
    return object.AddComponent<engine::Button>();
}

// A track with a bar growing from its left edge and a count over it.
Gauge& AddGauge(SceneObject& track, Vector2 size, int fontSize) {
    AddImage(track, kTrack, Pill(size));
    auto& barObject = Place("Bar", track.transform(), {0, 0.5f}, size, {0, 0});
    // With anchor and pivot both at the left middle, a change of width moves only the right end.
    engine::RectOf(barObject).SetPivot({0, 0.5f});
    AddImage(barObject, kFill, Pill(size));
    auto& labelObject = Centered("Label", track.transform(), size, {0, 0});
    auto& gauge = track.AddComponent<Gauge>();
    gauge.bar = engine::RectOf(barObject);
    gauge.label = AddText(labelObject, "", fontSize, kInk);
    return gauge;
}

// The tab's component, button and pill image share the root, so SetSelected recolours the whole
// pill. The label stays empty until SetSkinGroup writes the part.
void BuildSkinGroupItem(SceneObject& root) {
    EnsureRect(root);
    engine::RectOf(root).SetSizeDelta(kTabSize);
    auto& item = root.AddComponent<SkinGroupItem>();
    item.button = AddButton(root, Color::white(), Pill(kTabSize));
    auto& labelObject = Centered("Label", root.transform(), kTabSize, {0, 0});
    item.label = AddText(labelObject, "", 54, kInk);
}

// An entry: a light tile, the skin's image as the button (tinted dark while the skin is locked), a gold
// frame round the selected skin and a "NEW" badge in the corner.
void BuildSkinItem(SceneObject& root) {
    EnsureRect(root);
    engine::RectOf(root).SetSizeDelta(kCellSize);
    auto& item = root.AddComponent<SkinItem>();
    constexpr Vector2 tileSize{300, 300};
    // 300 in a cell of 330 leaves 15 on each side, added to the grid's spacing of 40: neighbouring
    // tiles stand 70 apart.
    auto& tile = Centered("Tile", root.transform(), tileSize, {0, 0});
    AddImage(tile, kTile, Rounded(tileSize, 48));
    auto& frame = Centered("SelectedMark", root.transform(), tileSize, {0, 0});
    AddImage(frame, kGold, Frame(tileSize, 48, 14));
    item.selectedMark = &frame;
    constexpr Vector2 imageSize{200, 200};
    // The 200 image leaves 50 of the tile free on each side, so the frame is not covered.
    auto& thumbnail = Centered("Thumbnail", root.transform(), imageSize, {0, 0});
    item.thumbnail = AddButton(thumbnail, Color::white(), {});
    // On the same object as the button, where SkinItem::Awake looks for it; elsewhere a long press
    // would do nothing.
    thumbnail.AddComponent<LongPressButton>();
    constexpr Vector2 badgeSize{130, 60};
    // Spans x 25 to 155 and y 90 to 150 from the centre: its top is level with the tile's and its
    // right end stands out by 5, still inside the cell's 165.
    auto& badge = Centered("NewMark", root.transform(), badgeSize, {90, 120});
    AddImage(badge, kNew, Pill(badgeSize));
    auto& badgeText = Centered("Label", badge.transform(), badgeSize, {0, 0});
    AddText(badgeText, "NEW", 36, Color::white());
    item.newMark = &badge;
}

SkinSelectorDialog& BuildDialog(SceneObject& parent) {
    auto& root = engine::CreateUiObject("Dialog", &parent.transform());
    Stretch(root);
    auto& dialog = root.AddComponent<SkinSelectorDialog>();
    // The dimming takes every touch, and a tap on it closes the dialog.
    auto& dim = engine::CreateUiObject("Dim", &root.transform());
    Stretch(dim);
    auto& close = AddButton(dim, kDim, {});
    close.transition = engine::Selectable::Transition::None;
    close.onClick.AddListener([&dialog] { dialog.Hide(); });

    constexpr Vector2 cardSize{900, 1000};
    auto& card = Centered("Card", root.transform(), cardSize, {0, 0});
    // The card takes touches too, so a tap beside its contents does not fall through to the dim
    // and close the dialog.
    AddImage(card, Color::white(), Rounded(cardSize, 70), true);
    constexpr Vector2 imageFrame{420, 420};
    auto& tile = Centered("Tile", card.transform(), imageFrame, {0, 200});
    AddImage(tile, kTile, Rounded(imageFrame, 60));
    auto& thumbnail = Centered("Thumbnail", card.transform(), {300, 300}, {0, 200});
    dialog.thumbnail = AddImage(thumbnail, Color::white());
    auto& labelObject = Centered("Label", card.transform(), {800, 140}, {0, -110});
    dialog.label = AddText(labelObject, "", 56, kInk);
    // Down the card, whose centre is 0 and whose edges are 500 away, the tile spans 410 to -10,
    // the label -40 to -180 and the gauge -260 to -340.
    auto& track = Centered("Gauge", card.transform(), {640, 80}, {0, -300});
    dialog.gauge = AddGauge(track, {640, 80}, 46);
    root.SetActive(false);
    return dialog;
}

}  // namespace

void BuildSkinSelector(SceneObject& root) {
    EnsureRect(root);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    auto& selector = root.AddComponent<SkinSelector>();
    selector.skinGroupItemTemplate = engine::Templates::Find(SkinGroupItemTemplatePath);
    selector.skinItemTemplate = engine::Templates::Find(SkinItemTemplatePath);
    // The screen is still built. CreateSkinGroupItems and CreateSkinItems return early on a null
    // template, so it shows without tabs or without skins.
    if (!selector.skinGroupItemTemplate || !selector.skinItemTemplate) {
        engine::Log::Error("SkinSelector: its tab and entry templates are not registered");
    }
    selector.selectedColor = kTabSelected;
    selector.unselectedColor = Color::white();

    // The backdrop takes every touch: nothing under the screen answers while it is open.
    auto& backdrop = engine::CreateUiObject("Backdrop", &root.transform());
    Stretch(backdrop);
    AddImage(backdrop, kBackdrop, {}, true);
    auto& content = root.transform();

    auto& back = Place("ReturnButton", content, {0, 1}, {220, 110}, {160, -120});
    auto& backButton = AddButton(back, Color::white(), Pill({220, 110}));
    backButton.onClick.AddListener([&selector] { selector.OnClickReturnButton(); });
    AddText(Centered("Label", back.transform(), {220, 110}, {0, 0}), "Back", 50, kInk);
    AddText(Place("Title", content, {0.5f, 1}, {1100, 160}, {0, -290}), "SKINS", 110, Color::white());

    auto& tabs = Place("SkinGroups", content, {0.5f, 1}, {1140, kTabSize.y}, {0, -450});
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 30;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // With control and expansion off, the tabs keep kTabSize and stand centred: three take 3 x 300
    // + 2 x 30 = 960 of the 1140.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    selector.skinGroupsContent = tabs.transform();

    auto& track = Place("SkinsGauge", content, {0.5f, 1}, {700, 70}, {0, -590});
    selector.skinsGauge = AddGauge(track, {700, 70}, 44);

    constexpr Vector2 cardSize{kListSize.x + 80, kListSize.y + 80};
    // The position is that of the card's centre, so half its height is taken off to put the top
    // edge at -700: the height is 1130 + 80 = 1210, the centre -1305 and the bottom edge -1910.
    auto& card = Place("Card", content, {0.5f, 1}, cardSize, {0, -700 - cardSize.y / 2});
    AddImage(card, kCard, Rounded(cardSize, 70));
    auto& view = Centered("Scroll", card.transform(), kListSize, {0, 0});
    view.AddComponent<engine::RectMask2D>();
    AddImage(view, Color::clear(), {}, true);  // drags between the entries still reach the scroll view
    auto& list = Place("Skins", view.transform(), {0.5f, 1}, kListSize, {0, 0});
    // Hung from the top: when the fitter makes the list taller, it grows downwards and the first
    // row stays in place.
    engine::RectOf(list).SetPivot({0.5f, 1});
    engine::RectOf(list).SetAnchoredPosition({0, 0});
    auto& grid = list.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kCellSize;
    grid.spacing = {40, 40};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    grid.padding.top = 30;
    grid.padding.bottom = 30;
    auto& fitter = list.AddComponent<engine::ContentSizeFitter>();
    // The height follows the rows: ten skins make four, 4 x 330 + 3 x 40 + 60 = 1500, which leaves
    // 370 to scroll in a view of 1130.
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    selector.skinsContent = list.transform();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = engine::RectOf(list);
    // Vertical only, which is also what makes CreateSkinItems set the vertical position for the
    // selected skin.
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    selector.scroll = scroll;

    auto& achievement = Place("AchievementText", content, {0.5f, 0}, {1100, 140}, {0, 170});
    selector.achievementText = AddText(achievement, "", 54, kInk);

    // Last among the root's children, so that it is drawn over the rest.
    selector.dialog = BuildDialog(root);
}

// The screen's builder fetches the tab and entry with Templates::Find, so both must be known
// before a screen is made. The screen's path is the default of SkinManager::skinSelectorTemplate.
void RegisterSkinSelectorTemplates() {
    engine::Templates::Register(std::string(SkinGroupItemTemplatePath), BuildSkinGroupItem);
    engine::Templates::Register(std::string(SkinItemTemplatePath), BuildSkinItem);
    engine::Templates::Register(std::string(SkinSelectorTemplatePath), BuildSkinSelector);
}

}  // namespace VirovIvevez
