/*
 * Registers the builders for skin figures, the follower and the unlock dialog, and builds the
 * scene's skin manager and follower pool. The follower must be registered before a pool can be
 * made, so BuildFollowerPool runs the registration itself when that path is still unknown.
 * RegisterSkinTemplates and FillSkinManager both read the group asset at GroupPath, which keeps
 * the figures and the manager's skins on the same ids. FollowerPoolSettings feeds the follower
 * template as well as the pool and falls back to its defaults.
 */
#include "game/scene/FollowerPoolBuilder.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/math/MathJson.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CoinSkinShopSettings.h"
#include "game/flow/LevelSkinShopSettings.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/SkinUnlockedDialog.h"
#include "game/scene/CharacterArt.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/ActorFacade.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/GameLayers.h"
#include "game/world/MySkin.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/SkinColorChanger.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/SingletonComponent.h"
#include "toolkit/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

constexpr const char* GroupPath = "Settings/Skins/Character";
constexpr float PixelsPerUnit = 64;

// The order matters: the scarf is parented to the art's Body part, and the colour changer needs
// the finished scarf and eyes. The art must contain a part named Body, while an eye that is not
// found is skipped.
void BuildSkinFigure(SceneObject& root, Color body, Color sub) {
    auto& art = BuildCharacterArt(root, body, SkinSortingOrder);
    // The scarf rides on the body, so it breathes and squashes with it.
    auto* bodyPart = art.Find("Body");
    auto& scarf = engine::CreateObject("Scarf", &bodyPart->transform());
    scarf.SetLayer(root.layer());
    scarf.transform().SetLocalPosition({0, -0.12f, 0});
    engine::ShapeDescription band;
    band.kind = engine::ShapeKind::RoundedRectangle;
    // The cast cuts to whole pixels: 0.94 x 64 = 60.16 gives 60, and 0.17 x 64 = 10.88 gives 10.
    band.width = static_cast<int>(0.94f * PixelsPerUnit);
    band.height = static_cast<int>(0.17f * PixelsPerUnit);
    band.cornerRadius = 5;
    auto& scarfSprite = scarf.AddComponent<engine::SpriteRenderer>();
    scarfSprite.sprite = engine::Sprite::FromShape(band, PixelsPerUnit);
    scarfSprite.color = sub;
    scarfSprite.sortingOrder = SkinSortingOrder + 1;

    auto& colors = root.AddComponent<SkinColorChanger>();
    for (const char* eye : {"Face/EyeL", "Face/EyeR"}) {
        if (auto* part = art.Find(eye))
            colors.ignoreSprite.emplace_back(part->GetComponent<engine::SpriteRenderer>());
    }
    colors.subRenderers.emplace_back(&scarfSprite);
    auto& skin = root.AddComponent<MySkin>();
    skin.animator = root.GetComponent<engine::Animator>();
    skin.skinColorChanger = &colors;
}

const FollowerPoolSettings& PoolSettings() {
    return engine::Resources::LoadSettingsOrDefaults<FollowerPoolSettings>(FollowerPoolSettings::Path);
}

// Puts one follower's components on a single object. The facade and trail are added before the
// controller that points to them. No figure is made here; the skin changer only receives the scale
// and offset for one.
void BuildFollower(SceneObject& root) {
    const auto& settings = PoolSettings();
    root.SetLayer(GameLayers::Follower);
    root.AddComponent<ActorAnimationChanger>();
    auto& facade = root.AddComponent<ActorFacade>();
    auto& skinChanger = root.AddComponent<ActorSkinChanger>();
    skinChanger.scale = settings.figureScale;
    skinChanger.offset = engine::Vector3::zero();
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    // The trail tapers from 0.7 to nothing and fades out over 0.3 s. Order 4 keeps it behind the
    // skins, which start at SkinSortingOrder, 18. It begins switched off, and the controller gets
    // the pointer to it.
    trail.time = 0.3f;
    trail.startWidth = 0.7f;
    trail.endWidth = 0;
    trail.startColor = Color{1, 1, 1, 0.55f};
    trail.endColor = Color{1, 1, 1, 0};
    trail.sortingOrder = 4;
    trail.SetEnabled(false);
    auto& follower = root.AddComponent<PlayerMimicryCharacterController>();
    follower.speed = settings.speed;
    follower.owner = &facade;
    follower.trail = &trail;
}

// ---- the dialog, in canvas units of the 1242x2208 reference ----

using TovariUtilities::UiBuild::AddCanvasImage;
using TovariUtilities::UiBuild::Centered;

void AddText(engine::Transform& parent, const char* name, Vector2 size, Vector2 position, const char* content,
             int fontSize, Color color) {
    TovariUtilities::UiBuild::AddCanvasText(name, parent, size, position, content, fontSize, color);
}

TovariUtilities::CanvasButton& AddButton(engine::Transform& parent, const char* name, Vector2 position,
                                         Color fill, const char* caption, Color captionColor) {
    constexpr Vector2 size{380, 150};
    auto& object = Centered(name, parent, size, position);
    AddCanvasImage(object, fill, "Dialogs/Button", true);
    object.AddComponent<engine::Button>();
    AddText(object.transform(), "Text", size, {0, 0}, caption, 60, captionColor);
    return object.AddComponent<TovariUtilities::CanvasButton>();
}

// The root may arrive with or without a RectTransform, so one is added only when missing. Anchors
// from 0 to 1 with a zero size delta make the root and the panel fill their parents at any screen
// size.
void BuildSkinUnlockedDialog(SceneObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto& rootRect = engine::RectOf(root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    auto& panelObject = engine::CreateUiObject("Panel", &root.transform());
    auto& panelRect = engine::RectOf(panelObject);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});
    auto& panel = AddCanvasImage(panelObject, Color{0.10f, 0.12f, 0.18f, 0.45f}, "", true);

    constexpr Vector2 cardSize{1000, 1100};
    auto& containerObject = Centered("Container", root.transform(), cardSize, {0, 40});
    auto& container = containerObject.AddComponent<engine::CanvasGroup>();
    // Six units wider on each side and lowered by 12, the shadow shows 18 units below the card
    // (556 + 12 against 550) and stays hidden along its top edge.
    auto& shadow = Centered("Shadow", containerObject.transform(), cardSize + Vector2{12, 12}, {0, -12});
    AddCanvasImage(shadow, Color{0.05f, 0.06f, 0.10f, 0.10f}, "Dialogs/Window", false);
    auto& cardObject = Centered("Window", containerObject.transform(), cardSize, {0, 0});
    auto& card = AddCanvasImage(cardObject, Color{0.99f, 0.98f, 0.96f, 1}, "Dialogs/Window", true);
    // Offsets count from the card's centre, whose edges lie 550 above and below. The title covers
    // 360 to 500, the tile -100 to 320, USE -315 to -165 and OK -495 to -345; keep these ranges
    // apart when moving or resizing one.
    auto& content = containerObject.transform();
    AddText(content, "Title", {880, 140}, {0, 430}, "NEW SKIN!", 80, Color{1.0f, 0.45f, 0.55f, 1});

    // The thumbnail: the body's shape from the skin, a scarf in its second colour and the eyes.
    auto& tile = Centered("Tile", content, {420, 420}, {0, 110});
    AddCanvasImage(tile, Color{0.93f, 0.96f, 1.0f, 1}, "Dialogs/Button", false);
    auto& thumbnailObject = Centered("Thumbnail", tile.transform(), {240, 324}, {0, -6});
    auto& thumbnail = AddCanvasImage(thumbnailObject, Color::white(), "", false);
    // The 84 by 16 shape has the same proportions as this 252 by 48 rectangle, so both axes scale
    // by 3 and the ends stay round. The scarf overhangs the 240-wide body by 6 on each side.
    auto& scarfObject = Centered("Scarf", thumbnailObject.transform(), {252, 48}, {0, -42});
    auto& scarf =
        AddCanvasImage(scarfObject, Color::white(),
                       R"({"kind":"roundedRectangle","width":84,"height":16,"cornerRadius":8})", false);
    for (float x : {-39.0f, 39.0f}) {
        auto& eye = Centered("Eye", thumbnailObject.transform(), {42, 42}, {x, 54});
        AddCanvasImage(eye, Color{0.11f, 0.1f, 0.14f, 1}, R"({"kind":"circle","width":32,"height":32})",
                       false);
    }

    auto& use =
        AddButton(content, "UseButton", {0, -240}, Color{1.0f, 0.55f, 0.35f, 1}, "USE", Color::white());
    auto& ok = AddButton(content, "OKButton", {0, -420}, Color{0.33f, 0.73f, 0.64f, 1}, "OK", Color::white());

    auto& dialog = root.AddComponent<SkinUnlockedDialog>();
    dialog.panel = panel;
    dialog.image = card;
    dialog.container = container;
    dialog.useButton = use;
    dialog.okButton = ok;
    dialog.thumbnailImage = thumbnail;
    dialog.thumbnailScarf = scarf;
}

// Coins come before levels, and a page whose asset does not load is left out. The list can hold
// two, one or no pages, so an index alone does not tell which page it is.
std::vector<MySkinShopSettings*> ShopPages() {
    std::vector<MySkinShopSettings*> pages;
    if (auto* coins = engine::Resources::LoadSettings<CoinSkinShopSettings>(CoinSkinShopSettings::Path))
        pages.push_back(coins);
    if (auto* levels = engine::Resources::LoadSettings<LevelSkinShopSettings>(LevelSkinShopSettings::Path))
        pages.push_back(levels);
    return pages;
}

// A missing group is only logged: the manager still gets its data, with an empty group list and
// whichever shop pages loaded.
void FillSkinManager(MySkinManager& manager) {
    std::vector<MySkinGroup*> groups;
    if (auto* group = engine::Resources::LoadSettings<MySkinGroup>(GroupPath))
        groups.push_back(group);
    else
        engine::Log::Warning("skins: no group asset at {}; the hero keeps no skin", GroupPath);
    manager.SetSkinData(std::move(groups), ShopPages());
}

}  // namespace

// The checks allow a maxCount of 0 but ask for a speed and a figureScale above 0.
void from_json(const nlohmann::json& json, FollowerPoolSettings& settings) {
    engine::ReadField(json, "colors", settings.colors);
    engine::ReadField(json, "maxCount", settings.maxCount, engine::NonNegative);
    engine::ReadField(json, "speed", settings.speed, engine::Positive);
    engine::ReadField(json, "figureScale", settings.figureScale, engine::Positive);
}

// The colours are copied into the builder, so changing the skin afterwards does not affect the
// template until it is registered again. Without a templatePath the path comes from FullID, so the
// skin's GroupID must be set before this call.
void RegisterSkinVisual(const MySkinInfo& skin) {
    const std::string path = skin.templatePath.empty() ? "Skins/" + skin.FullID() : skin.templatePath;
    engine::Templates::Register(path, [body = skin.bodyColor, sub = skin.subColor](SceneObject& root) {
        BuildSkinFigure(root, body, sub);
    });
}

// Without the group asset no figures are registered, but the follower and the dialog still are.
void RegisterSkinTemplates() {
    if (auto* group = engine::Resources::LoadSettings<MySkinGroup>(GroupPath)) {
        for (auto* skin : group->SkinList) {
            // The full id needs the group, which Init sets later: name it here.
            skin->GroupID = group->GroupID;
            RegisterSkinVisual(*skin);
        }
    }
    engine::Templates::Register(FollowerTemplatePath, BuildFollower);
    engine::Templates::Register(SkinUnlockedDialog::DialogPath, BuildSkinUnlockedDialog);
    // No singleton template for the skin manager: the scene builds its own (BuildSkinManager), and a
    // process-wide template would outlive the scene and stand in for managers built elsewhere.
}

MySkinManager& BuildSkinManager(engine::Transform* parent) {
    auto& holder = engine::CreateObject("MySkinManager", parent);
    holder.SetTag(TovariUtilities::SingletonComponent<MySkinManager>::findTag);
    auto& manager = holder.AddComponent<MySkinManager>();
    FillSkinManager(manager);
    return manager;
}

PlayerMimicryCharacterPool& BuildFollowerPool(engine::Transform* parent) {
    const auto& settings = PoolSettings();
    // Testing the follower's path alone is enough, because RegisterSkinTemplates registers it on
    // every call, with or without a group asset.
    if (!engine::Templates::Find(FollowerTemplatePath)) RegisterSkinTemplates();
    auto& object = engine::CreateObject("PlayerMimicryCharacterPool", parent);
    auto& pool = object.AddComponent<PlayerMimicryCharacterPool>();
    pool.colors = settings.colors;
    pool.SetMaxCount(settings.maxCount);
    // The model the copies are made from: the pool's first child, never handed out itself.
    auto* model = engine::Instantiate(FollowerTemplatePath, &object.transform());
    model->SetActive(false);
    pool.original = model->GetComponent<PlayerMimicryCharacterController>();
    return pool;
}
