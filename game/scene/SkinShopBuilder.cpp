// The shop's look follows the game's screens: white DejaVu titles with a soft dark outline over a
// pastel backdrop, a white card holding the pages, rounded tiles in each skin's own colour. Sizes are
// canvas units of the 1242x2208 reference; shapes are generated at their size on the 414x736 window.
#include "game/scene/SkinShopBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/MySkinShop.h"
#include "game/flow/MySkinShopElement.h"
#include "game/flow/MySkinShopPageChanger.h"
#include "game/flow/MySkinShopPanel.h"
#include "game/flow/MySkinShopPanelSwipeGetter.h"
#include "game/flow/MySkinShopStatusText.h"
#include "game/flow/PanelSwitcher.h"
#include "game/scene/ShapeArt.h"
#include "game/scene/TextShadow.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using TovariUtilities::AbstractCanvasText;
using TovariUtilities::CanvasButton;
using TovariUtilities::CanvasImage;

namespace {

using TovariUtilities::UiBuild::PixelsPerUnit;

const Color kInk{0.16f, 0.19f, 0.28f, 1};
const Color kSun{1.0f, 0.76f, 0.26f, 1};
const Color kLavender{0.62f, 0.56f, 0.92f, 1};
const Color kBlue{0.24f, 0.48f, 0.96f, 1};
const Color kGold{0.96f, 0.62f, 0.10f, 1};
const Color kCard{1, 1, 1, 0.96f};
const Color kBackdrop{0.60f, 0.72f, 0.98f, 1};  // the shop camera's sky
const Color kFloor{0.56f, 0.52f, 0.88f, 1};

// Page layout: the page area of the card, and pages as wide as it plus the overlap of their margins.
constexpr Vector2 kViewportSize{1140, 900};
constexpr Vector2 kPageSize{kViewportSize.x + MySkinShopPageChanger::PageOverlap, kViewportSize.y};
constexpr Vector2 kTileSize{330, 520};
// The hero stands this high up the screen (a fraction of its height), and this large.
constexpr float kHeroViewportY = 0.62f;
constexpr float kShopCameraSize = 9;

using TovariUtilities::UiBuild::Centered;
using TovariUtilities::UiBuild::Circle;
using TovariUtilities::UiBuild::Frame;
using TovariUtilities::UiBuild::Pill;
using TovariUtilities::UiBuild::Place;
using TovariUtilities::UiBuild::Rounded;
using TovariUtilities::UiBuild::Shape;
using TovariUtilities::UiBuild::Stretch;

CanvasImage& AddImage(SceneObject& object, Color color, const std::string& sprite = {},
                      bool raycast = false) {
    return TovariUtilities::UiBuild::AddCanvasImage(object, color, sprite, raycast);
}

// A text; white ones get the screens' soft outline (copies drawn first, a little off each way).
AbstractCanvasText& AddText(const std::string& name, engine::Transform& parent, Vector2 size,
                            Vector2 position, const std::string& content, int fontSize,
                            Color color = Color::white(), Vector2 anchor = {0.5f, 0.5f}) {
    return AddOutlinedText(name, parent, anchor, size, position, content, fontSize, color,
                           color.r + color.g + color.b > 2.7f);
}

CanvasButton& AddButton(SceneObject& object, Color fill, const std::string& sprite) {
    AddImage(object, fill, sprite, true);
    object.AddComponent<engine::Button>();
    return object.AddComponent<CanvasButton>();
}

// The figure of the thumbnails: the body (its sprite set per skin), a scarf and two eyes.
void AddFigure(SceneObject& tile, MySkinShopElement& element, Vector2 position) {
    auto& body = Centered("Thumbnail", tile.transform(), {180, 243}, position);
    element.thumbnail = AddImage(body, Color::white());
    auto& scarf = Centered("Scarf", body.transform(), {189, 36}, {0, -32});
    element.thumbnailScarf = AddImage(scarf, Color::white(), Pill({189, 36}));
    for (float x : {-29.0f, 29.0f}) {
        auto& eye = Centered("Eye", body.transform(), {32, 32}, {x, 40});
        AddImage(eye, {0.11f, 0.1f, 0.14f, 1}, Circle({32, 32}));
    }
}

// A padlock: the shackle as a ring over a rounded body.
void AddPadlock(engine::Transform& parent, Vector2 position) {
    auto& shackle = Centered("Shackle", parent, {90, 100}, position + Vector2{0, 50});
    AddImage(shackle, Color::white(), Frame({90, 100}, 45, 18));
    auto& body = Centered("Body", parent, {130, 100}, position);
    AddImage(body, Color::white(), Rounded({130, 100}, 22));
    auto& hole = Centered("Keyhole", body.transform(), {24, 24}, {0, 6});
    AddImage(hole, {0.30f, 0.32f, 0.42f, 1}, Circle({24, 24}));
}

void AddCoinIcon(engine::Transform& parent, Vector2 anchor, Vector2 position, float size) {
    auto& coin = Place("CoinIcon", parent, anchor, {size, size}, position);
    AddImage(coin, kSun, Circle({size, size}));
    auto& shine = Centered("Shine", coin.transform(), {size * 0.5f, size * 0.5f}, {0, 0});
    AddImage(shine, {1, 0.9f, 0.55f, 1}, Circle({size * 0.5f, size * 0.5f}));
}

// One tile; the coin page's condition has a coin beside its number.
void BuildElement(SceneObject& root, bool coin) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    engine::RectOf(root).SetSizeDelta(kTileSize);
    auto& element = root.AddComponent<MySkinShopElement>();
    element.selectColor = kGold;
    element.unSelectColor = kBlue;

    constexpr Vector2 cardSize{310, 390};
    constexpr float cardY = 55;
    auto& frame = Centered("SelectedFrame", root.transform(), cardSize + Vector2{24, 24}, {0, cardY});
    AddImage(frame, kGold, Frame(cardSize + Vector2{24, 24}, 54, 12));
    element.selectedLimImage = &frame;
    auto& card = Centered("Background", root.transform(), cardSize, {0, cardY});
    element.bgImage = AddImage(card, Color::white(), Rounded(cardSize, 44));
    AddFigure(card, element, {0, 30});

    // The condition on a strip along the card's foot.
    auto& strip = Centered("Condition", card.transform(), {250, 70}, {0, -145});
    AddImage(strip, {1, 1, 1, 0.7f}, Pill({250, 70}));
    if (coin) {
        AddCoinIcon(strip.transform(), {0, 0.5f}, {42, 0}, 48);
        element.unlockConditionsText = AddText("Text", strip.transform(), {170, 70}, {28, 0}, "0", 46, kInk);
    } else {
        element.unlockConditionsText =
            AddText("Text", strip.transform(), {250, 70}, {0, 0}, "LV 0", 46, kInk);
    }

    auto& lock = Centered("Lock", card.transform(), cardSize, {0, 0});
    AddImage(lock, {0.16f, 0.18f, 0.30f, 0.55f}, Rounded(cardSize, 44));
    AddPadlock(lock.transform(), {0, 20});
    element.lockImage = &lock;

    auto& shadow = Centered("ButtonShadow", root.transform(), {300, 100}, {0, -218});
    AddImage(shadow, {0.10f, 0.12f, 0.22f, 0.12f}, Pill({300, 100}));
    auto& buttonObject = Centered("SelectButton", root.transform(), {300, 100}, {0, -210});
    element.selectButton = AddButton(buttonObject, Color::white(), Pill({300, 100}));
    element.selectButtonText =
        AddText("Text", buttonObject.transform(), {300, 100}, {0, 0}, "SELECT", 44, kBlue);
}

// The status line of a page: a white badge in the card's top corner.
void BuildStatusText(SceneObject& root, bool coin) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    engine::RectOf(root).SetSizeDelta({380, 100});
    auto& status = root.AddComponent<MySkinShopStatusText>();
    auto& badge = Centered("Badge", root.transform(), {380, 100}, {0, 0});
    AddImage(badge, {0.93f, 0.95f, 1.0f, 1}, Pill({380, 100}));
    if (coin) {
        AddCoinIcon(badge.transform(), {0, 0.5f}, {56, 0}, 64);
        status.text = AddText("Text", badge.transform(), {270, 100}, {40, 0}, "0", 52, kInk);
    } else {
        status.text = AddText("Text", badge.transform(), {380, 100}, {0, 0}, "LEVEL 1", 52, kInk);
    }
}

// One page: its status line along the top and a grid of tiles below it, three to a row, scrolling up
// and down when they are more than the page shows.
void BuildPage(SceneObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    engine::RectOf(root).SetSizeDelta(kPageSize);
    auto& shop = root.AddComponent<MySkinShop>();
    auto& status = Place("Status", root.transform(), {0.5f, 1}, {380, 100}, {0, -80});
    shop.statusTextContainer = status.transform();

    auto& view = Centered("Scroll", root.transform(), {1100, 720}, {0, -70});
    view.AddComponent<engine::RectMask2D>();
    AddImage(view, Color::clear(), {}, true);  // drags anywhere on the page reach its scroll view
    auto& content = Place("Tiles", view.transform(), {0.5f, 1}, {1100, 720}, {0, 0});
    engine::RectOf(content).SetPivot({0.5f, 1});
    engine::RectOf(content).SetAnchoredPosition({0, 0});
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kTileSize;
    grid.spacing = {40, 40};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    grid.padding.top = 40;
    shop.elementContainer = content.transform();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = engine::RectOf(content);
    scroll.horizontal = false;
    scroll.vertical = true;
    // Clamped: a drag over tiles that fit moves nothing, so it does not hold page swipes off.
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    shop.ScrollRect = scroll;
}

void BuildPageDot(SceneObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    engine::RectOf(root).SetSizeDelta({44, 44});
    AddImage(root, Color::white(), Circle({44, 44}));
}

// Keeps the shop camera on the hero, who stands a little above the middle of the view.
class SkinShopCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

protected:
    void LateUpdate() override {
        auto* followed = target.Get();
        auto* camera = GetComponent<engine::Camera>();
        if (!followed || !camera) return;
        const auto at = followed->position();
        const float below = (kHeroViewportY - 0.5f) * 2 * camera->orthographicSize;
        transform().SetPosition({at.x, at.y - below, at.z - 10});
    }
};

// A round side button with an arrow; its fade is a soft band along the card's edge.
CanvasButton& AddSideButton(const std::string& name, engine::Transform& parent, float x, bool left) {
    auto& object = Centered(name, parent, {130, 130}, {x, -40});
    auto& button = AddButton(object, kLavender, Circle({130, 130}));
    auto& arrow = Centered("Arrow", object.transform(), {60, 60}, {left ? -4.0f : 4.0f, 0});
    AddImage(arrow, Color::white(),
             Shape("polygon", {60, 60}, 0,
                   fmt::format(R"(, "sides": 3, "rotationDegrees": {})", left ? 90 : -90)));
    return button;
}

SceneObject& AddFade(const std::string& name, engine::Transform& parent, float x) {
    auto& fade = Centered(name, parent, {36, 640}, {x, -40});
    AddImage(fade, {kLavender.r, kLavender.g, kLavender.b, 0.18f}, Pill({36, 640}));
    return fade;
}

// What the shop camera shows behind the hero: a pale sky with a soft light, and a floor for it to stand
// on, hiding the stage (whose sprites sort lower) while the shop is open. Children of the camera, so
// they show only with it.
void BuildBackdrop(SceneObject& camera) {
    constexpr int BackdropOrder = 12;  // under the hero and its followers (18 and up)
    const float heroY = (kHeroViewportY - 0.5f) * 2 * kShopCameraSize;
    constexpr float FeetBelowHero = 1.02f;  // world units, the figure's feet under its position
    const float floorTop = heroY - FeetBelowHero;
    const auto place = [](engine::SpriteRenderer& renderer, float scaleX, float scaleY) {
        auto position = renderer.transform().localPosition();
        renderer.transform().SetLocalPosition({position.x, position.y, 20});
        if (scaleX > 0) renderer.transform().SetLocalScale({scaleX, scaleY, 1});
    };
    place(ShapeArt::AddChild(camera, "Sky", ShapeArt::Rectangle(kBackdrop), {1, 1}, {0, 0}, BackdropOrder),
          80, 80);
    engine::ShapeDescription light;
    light.kind = engine::ShapeKind::RadialGradient;
    light.fill = {1, 1, 1, 0.85f};
    light.edgeColor = {1, 1, 1, 0};
    place(ShapeArt::AddChild(camera, "Light", light, {9, 9}, {0, heroY}, BackdropOrder + 1), 0, 0);
    place(ShapeArt::AddChild(camera, "Floor", ShapeArt::Rectangle(kFloor), {1, 1}, {0, floorTop - 20},
                             BackdropOrder + 2),
          80, 40);
    place(ShapeArt::AddChild(camera, "FloorEdge", ShapeArt::Rectangle(ShapeArt::Darker(kFloor, 0.06f)),
                             {1, 1}, {0, floorTop - 0.08f}, BackdropOrder + 3),
          80, 0.16f);
    place(ShapeArt::AddChild(camera, "Shadow", ShapeArt::Circle({0.20f, 0.24f, 0.42f, 0.25f}), {2.6f, 0.6f},
                             {0, floorTop}, BackdropOrder + 4),
          0, 0);
}

}  // namespace

void RegisterSkinShopTemplates() {
    engine::Templates::Register("SkinShop/Element", [](SceneObject& root) { BuildElement(root, false); });
    engine::Templates::Register("SkinShop/CoinElement", [](SceneObject& root) { BuildElement(root, true); });
    engine::Templates::Register("SkinShop/CoinStatusText",
                                [](SceneObject& root) { BuildStatusText(root, true); });
    engine::Templates::Register("SkinShop/LevelStatusText",
                                [](SceneObject& root) { BuildStatusText(root, false); });
    engine::Templates::Register(SkinShopPageTemplatePath, BuildPage);
    engine::Templates::Register(SkinShopPageDotTemplatePath, BuildPageDot);
}

MySkinShopPanel& BuildSkinShop(const SkinShopScene& scene) {
    if (!engine::Templates::Find(SkinShopPageTemplatePath)) RegisterSkinShopTemplates();
    auto& host = engine::Host::Current();
    host.BeginConstruction();

    // The shop camera: off until the shop opens, drawing the hero over a pale sky.
    auto& cameraObject = engine::CreateObject("SkinShopCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kShopCameraSize;
    camera.backgroundColor = kBackdrop;
    camera.depth = 1;
    if (scene.hero) {
        cameraObject.AddComponent<SkinShopCamera>().target = scene.hero->transform();
        const auto at = scene.hero->transform().position();
        cameraObject.transform().SetPosition(
            {at.x, at.y - (kHeroViewportY - 0.5f) * 2 * kShopCameraSize, -10});
    }
    BuildBackdrop(cameraObject);
    cameraObject.SetActive(false);

    auto& canvasObject = engine::CreateUiObject("SkinShopCanvas");
    canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(SkinShopCanvasOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();

    auto& root = engine::CreateUiObject("SkinShopPanel", &canvasObject.transform());
    Stretch(root);
    // Clear, but it takes every touch: nothing under the shop answers while it is open.
    auto& backgroundObject = engine::CreateUiObject("Image", &root.transform());
    Stretch(backgroundObject);
    auto& background = AddImage(backgroundObject, Color::clear(), {}, true);
    auto& containerObject = engine::CreateUiObject("Container", &root.transform());
    Stretch(containerObject);
    auto& container = containerObject.AddComponent<engine::CanvasGroup>();
    auto& content = containerObject.transform();

    // The header: close, the page's title, the count of skins got.
    auto& closeObject = Place("CloseButton", content, {0, 1}, {140, 140}, {120, -120});
    auto& close = AddButton(closeObject, Color::white(), Circle({140, 140}));
    for (float angle : {45.0f, -45.0f}) {
        auto& bar = Centered("Bar", closeObject.transform(), {80, 18}, {0, 0});
        AddImage(bar, kInk, Pill({80, 18}));
        bar.transform().SetLocalEulerAngles({0, 0, angle});
    }
    auto& ratioBadge = Place("SkinRatio", content, {1, 1}, {300, 120}, {-190, -120});
    AddImage(ratioBadge, {1, 1, 1, 0.9f}, Pill({300, 120}));
    auto& figure = Place("Figure", ratioBadge.transform(), {0, 0.5f}, {54, 76}, {60, 0});
    AddImage(figure, kLavender, Shape("capsule", {54, 76}));
    auto& ratio = AddText("Text", ratioBadge.transform(), {200, 120}, {30, 0}, "1 / 1", 56, kInk);
    auto& title = AddText("Title", content, {1100, 160}, {0, -330}, "SKINS", 116, Color::white(), {0.5f, 1});
    auto& mission = AddText("Mission", content, {1100, 100}, {0, -1040}, "", 60, Color::white(), {0.5f, 1});

    // The card with the pages, the side buttons beside it and the page dots under it.
    auto& card = Place("Card", content, {0.5f, 0}, {1180, 960}, {0, 600});
    AddImage(card, kCard, Rounded({1180, 960}, 70));
    auto& viewport = Centered("PageArea", card.transform(), kViewportSize, {0, 0});
    viewport.AddComponent<engine::RectMask2D>();
    auto& pages = Centered("Pages", viewport.transform(), kViewportSize, {0, 0});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.content = engine::RectOf(pages);
    scroll.horizontal = false;
    scroll.vertical = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;

    auto& original = *engine::Instantiate(SkinShopPageTemplatePath, &pages.transform());
    original.SetActive(false);

    auto& leftFade = AddFade("LeftFade", card.transform(), -560);
    auto& rightFade = AddFade("RightFade", card.transform(), 560);
    auto& left = AddSideButton("LeftButton", card.transform(), -575, true);
    auto& right = AddSideButton("RightButton", card.transform(), 575, false);

    auto& dots = Place("PageDots", content, {0.5f, 0}, {600, 60}, {0, 62});
    auto& row = dots.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 30;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& dot = *engine::Instantiate(SkinShopPageDotTemplatePath, &dots.transform());
    dot.SetActive(false);

    auto& swipe = containerObject.AddComponent<MySkinShopPanelSwipeGetter>();
    swipe.mainCamera = scene.mainCamera;
    auto& changer = containerObject.AddComponent<MySkinShopPageChanger>();
    changer.pageContiner = engine::RectOf(pages);
    changer.pageToggleImageOriginal = dot.GetComponent<CanvasImage>();
    changer.leftButtons.emplace_back(&left);
    changer.rightButtons.emplace_back(&right);
    changer.leftFadeImage = &leftFade;
    changer.rightFadeImage = &rightFade;
    changer.swipeGetter = swipe;

    auto& panel = root.AddComponent<MySkinShopPanel>();
    panel.image = background;
    panel.container = container;
    panel.settings = scene.pages;
    panel.titleText = title;
    panel.missionText = mission;
    panel.getSkinRatioText = ratio;
    panel.skinTypeScroll = engine::RectOf(pages);
    panel.skinShopOriginal = original.GetComponent<MySkinShop>();
    panel.scrollRect = scroll;
    panel.openButton = scene.openButton;
    panel.closeButton = close;
    panel.pageChanger = changer;
    panel.canvasContainer = scene.canvasContainer;
    for (auto* canvas : scene.otherCanvases) panel.otherCanvasContainers.emplace_back(canvas);
    panel.myCamera = &cameraObject;
    panel.hero = scene.hero;
    panel.followerPool = scene.followerPool;
    panel.panelSwitcher = scene.panelSwitcher;
    host.EndConstruction();
    return panel;
}
