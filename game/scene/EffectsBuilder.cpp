#include "game/scene/EffectsBuilder.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CoinPresenter.h"
#include "game/flow/ComboManager.h"
#include "game/flow/FeverGauge.h"
#include "game/flow/FeverManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/flow/StageFacade.h"
#include "game/flow/TimeScaleManager.h"
#include "game/flow/TitlePanel.h"
#include "game/scene/ShapeArt.h"
#include "game/scene/TextShadow.h"
#include "game/world/CameraController.h"
#include "game/world/CustomLine.h"
#include "game/world/Effector.h"
#include "game/world/GameLayers.h"
#include "game/world/GameManager.h"
#include "game/world/HelfPoint.h"
#include "game/world/JumpEff.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/NearMissArea.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PlayerFacade.h"
#include "game/world/RubberLine.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/DisplayFader.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/UIPartPools.h"
#include "toolkit/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Canvas units: the 1242 x 2208 reference screen, a third of it on the 414 x 736 window.
constexpr Vector2 ReferenceResolution{1242, 2208};
constexpr int EffectsCanvasOrder = 50;  // over the game screens, under dialogs
constexpr int FaderCanvasOrder = 90;

constexpr Color CoinGold{1.0f, 0.8f, 0.18f, 1};
constexpr Color PraiseColor{1.0f, 0.93f, 0.35f, 1};
constexpr Color Outline{0.2f, 0.2f, 0.3f, 0.6f};
constexpr const char* CoinIconTemplate = "Effects/CoinIcon";
constexpr float NearMissReach = 1.2f;  // world units beyond the hero's body

std::string Shape(const char* kind, int width, int height, Color fill, Color outline = Color::clear(),
                  float outlineWidth = 0, float corner = 0) {
    // {:f} gives six decimals, the text std::to_string gave. fmt rather than "literal" + std::string, on
    // which GCC 12 warns of an overlap that cannot happen (-Wrestrict).
    auto channel = [](Color c) { return fmt::format("[{:f},{:f},{:f},{:f}]", c.r, c.g, c.b, c.a); };
    return fmt::format(
        R"({{"kind":"{}","width":{},"height":{},"fill":{},"outline":{},"outlineWidth":{:f},"cornerRadius":{:f}}})",
        kind, width, height, channel(fill), channel(outline), outlineWidth, corner);
}

SceneObject& UiChild(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 size, Vector2 at) {
    return TovariUtilities::UiBuild::Place(name, parent, anchor, size, at);
}

TovariUtilities::AbstractCanvasText& AddText(SceneObject& object, const std::string& content, int size,
                                             Color color,
                                             engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto& text = TovariUtilities::UiBuild::AddText(object, content, size, color, anchor);
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return object.AddComponent<TovariUtilities::CanvasTextBasic>();
}

// A white text with a soft dark copy a little below it, so its words read on the bright sky. The copy
// follows the text's string: a counter shows one number, never the one it was built with behind it.
TovariUtilities::AbstractCanvasText& AddShadowedText(const char* name, engine::Transform& parent,
                                                     Vector2 anchor, Vector2 box, Vector2 at,
                                                     const std::string& content, int size) {
    auto& shadowObject = UiChild((std::string(name) + "Shadow").c_str(), parent, anchor, box, at);
    AddText(shadowObject, content, size, Outline);
    auto& object = UiChild(name, parent, anchor, box, at);
    auto& text = AddText(object, content, size, Color::white());
    auto& shadow = shadowObject.AddComponent<TextShadow>();
    shadow.source = object.GetComponent<engine::Text>();
    shadow.offset = {4.0f / 3, -2};  // a third of the reference's 4 x 6 on the window
    shadow.alpha = Outline.a;
    return text;
}

engine::Image& AddImage(SceneObject& object, const std::string& sprite, Color color) {
    return TovariUtilities::UiBuild::AddImage(object, color, sprite);
}

// A combo picture: a rounded badge with its word; the word fades with the badge.
class ComboPicture : public TovariUtilities::CanvasImage {
public:
    engine::Ref<engine::Text> word;
    void SetColor(engine::Color value) override {
        CanvasImage::SetColor(value);
        if (auto* text = word.Get()) {
            auto color = text->color();
            color.a = value.a;
            text->SetColor(color);
        }
    }
};

engine::Canvas& MakeCanvas(const char* name, int order) {
    auto& object = engine::CreateUiObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(order);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = ReferenceResolution;
    scaler.matchWidthOrHeight = 0;
    return canvas;
}

// The title screen has a coin badge of its own in the same corner: the running counter shows only
// once the title screen has gone, fading in then, so one count is readable at a time.
class HiddenOnTitle : public engine::Behaviour {
public:
    static constexpr float FadeInSeconds = 0.2f;  // real time
    engine::Ref<engine::CanvasGroup> group;

protected:
    void LateUpdate() override {
        auto* shown = group.Get();
        if (!shown) return;
        if (TitleUp()) {
            shown->alpha = 0;
        } else if (shown->alpha < 1) {
            shown->alpha = std::min(1.0f, shown->alpha + engine::Time::unscaledDeltaTime() / FadeInSeconds);
        }
    }

private:
    bool TitleUp() {
        if (!title) title = engine::FindObjectOfType<TitlePanel>();
        auto* screen = title.Get();
        // Without the screens (effects alone), the title is up while the play waits for its line.
        if (!screen) return GameManager::Instance().currentState == GameState::Ready;
        auto* content = screen->container.Get();
        return content && content->gameObject().activeInHierarchy();
    }

    engine::Ref<TitlePanel> title;
};

void BuildCoinCounter(engine::Transform& canvas, CoinPresenter& presenter) {
    auto& counter = UiChild("CoinCounter", canvas, {1, 1}, {330, 110}, {-200, -110});
    counter.AddComponent<HiddenOnTitle>().group = &counter.AddComponent<engine::CanvasGroup>();
    auto& backing = UiChild("Backing", counter.transform(), {0.5f, 0.5f}, {330, 110}, {0, 0});
    AddImage(backing, Shape("roundedRectangle", 330, 110, Color::white(), Color::clear(), 0, 55),
             Color{0.2f, 0.25f, 0.4f, 0.35f});
    auto& icon = UiChild("CoinIcon", counter.transform(), {0.5f, 0.5f}, {80, 80}, {-110, 0});
    AddImage(icon, Shape("circle", 64, 64, CoinGold, Color{0.85f, 0.55f, 0.05f, 1}, 6), Color::white());
    // The saved count is shown from the presenter's first frame: the user data loads it on its own.
    presenter.coinNumText =
        &AddShadowedText("CoinNum", counter.transform(), {0.5f, 0.5f}, {200, 100}, {40, 0}, "0", 64);
    presenter.coinNumTextPos = &engine::RectOf(icon);

    // The icons in flight: copies of an inactive template under the pool.
    auto& poolObject = engine::CreateUiObject("CoinImagePool", &canvas);
    auto& pool = poolObject.AddComponent<TovariUtilities::CanvasImagePool>();
    pool.maxCount = 12;
    engine::Templates::Register(CoinIconTemplate, [](SceneObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({70, 70});
        AddImage(root, Shape("circle", 64, 64, CoinGold, Color{0.85f, 0.55f, 0.05f, 1}, 6), Color::white());
        root.AddComponent<TovariUtilities::CanvasImage>();
    });
    auto* original = engine::Instantiate(CoinIconTemplate, &poolObject.transform());
    pool.original = original->GetComponent<TovariUtilities::CanvasImage>();
    original->SetActive(false);
    presenter.coinImagePool = &pool;
}

void BuildScoreTexts(engine::Transform& canvas, MyScoreManager& score) {
    score.totalScoreText = &AddShadowedText("TotalScore", canvas, {0.5f, 1}, {600, 180}, {0, -420}, "0", 130);
    auto& best = UiChild("BestScore", canvas, {0, 1}, {300, 160}, {190, -300});
    score.bestScoreText =
        &AddText(best, MyScoreManager::BestScoreText(score.BestScore()), 56, Color::white());
}

void BuildComboPictures(engine::Transform& canvas, Effector& effector) {
    const char* words[] = {"GOOD", "GREAT", "FEVER!"};
    const Color fills[] = {{0.55f, 0.85f, 1.0f, 1}, {0.75f, 0.6f, 1.0f, 1}, {1.0f, 0.6f, 0.75f, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& parent = UiChild("ComboPicture", canvas, {0.5f, 0.5f}, {420, 150}, {0, 0});
        auto& badge = UiChild("Picture", parent.transform(), {0.5f, 0.5f}, {420, 150}, {0, 220});
        AddImage(badge, Shape("roundedRectangle", 420, 150, Color::white(), Color::white(), 8, 75), fills[i]);
        auto& wordObject = UiChild("Word", badge.transform(), {0.5f, 0.5f}, {420, 150}, {0, 0});
        AddText(wordObject, words[i], 84, Color::white());
        auto& picture = badge.AddComponent<ComboPicture>();
        picture.word = wordObject.GetComponent<engine::Text>();
        badge.SetActive(false);
        effector.perfectMessageImages.emplace_back(&picture);
    }
    auto& scoreAt = UiChild("ScoreTextPosition", canvas, {0.5f, 0.5f}, {10, 10}, {0, 300});
    effector.scoreTextPosition = &engine::RectOf(scoreAt);
}

void BuildPraise(engine::Transform& canvas, PlayerEffector& effects) {
    auto& parent = UiChild("Praise", canvas, {0.5f, 0.5f}, {700, 160}, {0, 0});
    auto& word = UiChild("PraiseText", parent.transform(), {0.5f, 0.5f}, {700, 160}, {0, 0});
    auto& text = AddText(word, "", 100, PraiseColor);
    effects.praiseText = &text;
    word.SetActive(false);
}

// The gauge beside the hero: a pale track with the combo's fill.
FeverGauge& BuildGauge(engine::Transform& canvas, PlayerFacade* hero) {
    auto& object = UiChild("FeverGauge", canvas, {0.5f, 0.5f}, {60, 200}, {0, 0});
    auto& gauge = object.AddComponent<FeverGauge>();
    gauge.group = &object.AddComponent<engine::CanvasGroup>();
    AddImage(object, Shape("roundedRectangle", 60, 200, Color::white(), Color::clear(), 0, 30),
             Color{1, 1, 1, 0.45f});
    auto& fill = UiChild("Fill", object.transform(), {0.5f, 0.5f}, {44, 184}, {0, 0});
    auto& fillImage =
        AddImage(fill, Shape("roundedRectangle", 44, 184, Color::white(), Color::clear(), 0, 22),
                 Color{1.0f, 0.85f, 0.2f, 1});
    fillImage.type = engine::ImageType::Filled;
    fillImage.fillMethod = engine::FillMethod::Vertical;
    fillImage.SetFillAmount(0);
    gauge.bar = &fill.AddComponent<TovariUtilities::CanvasImage>();
    if (hero) gauge.playerTransform = &hero->transform();
    // Hidden: with the debug judge off the combo never moves.
    object.SetActive(PerfectArea::CanUpdate);
    return gauge;
}

// Looping sparkles around the hero while the fever lasts.
engine::ParticleSystem& BuildFeverSparkles(engine::Transform* parent) {
    auto& object = engine::CreateObject("FeverSparkles", parent);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = true;
    system.main.duration = 1;
    system.main.startLifetime = {0.4f, 0.7f};
    system.main.startSpeed = {1.0f, 2.5f};
    system.main.startSize = {0.2f, 0.35f};
    system.main.startColor = Color{1.0f, 0.9f, 0.3f, 1};
    system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.emission.rateOverTime = 24;
    system.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system.shape.radius = 0.6f;
    engine::ShapeDescription star;
    star.kind = engine::ShapeKind::Star;
    star.fill = Color::white();
    system.sprite = engine::Sprite::FromShape(star);
    system.sortingOrder = 60;
    return system;
}

// The goal's fireworks: fountains of stars that the clear animation plays under the hero. They run in
// real time: the slow moment they are shot in would hold them below the view until the mask closes.
std::vector<engine::ParticleSystem*> BuildGoalFireworks() {
    struct Shot {
        Color color;
        float angle;  // degrees either side of straight up
        float delay;  // seconds after the system starts
    } shots[] = {
        {{1.0f, 0.45f, 0.65f, 1}, 20, 0},
        {{1.0f, 0.85f, 0.25f, 1}, 35, 0.25f},
        {{0.45f, 0.85f, 1.0f, 1}, 50, 0.5f},
    };
    std::vector<engine::ParticleSystem*> systems;
    auto& root = engine::CreateObject("GoalParticles");
    for (const auto& shot : shots) {
        auto& object = engine::CreateObject("Fireworks", &root.transform());
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.loop = false;
        system.main.duration = 2;
        system.main.startLifetime = {1.4f, 2.0f};
        system.main.startSpeed = {24, 36};
        system.main.startSize = {0.7f, 1.3f};
        system.main.startColor = shot.color;
        system.main.gravityModifier = 2.5f;
        system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        system.main.useUnscaledTime = true;
        system.emission.rateOverTime = 0;
        system.emission.bursts = {{shot.delay, 36}};
        system.shape.shapeType = engine::ParticleSystemShapeType::Cone;
        system.shape.angle = shot.angle;
        system.shape.radius = 1;
        system.colorOverLifetime.enabled = true;
        system.colorOverLifetime.color = engine::Gradient::Between(Color::white(), Color{1, 1, 1, 0});
        engine::ShapeDescription star;
        star.kind = engine::ShapeKind::Star;
        star.fill = Color::white();
        system.sprite = engine::Sprite::FromShape(star);
        system.sortingOrder = 60;
        systems.push_back(&system);
    }
    return systems;
}

// A burst on each new rubber line during the fever.
void BuildLineSparkle(RubberLine& rubber) {
    auto& object = engine::CreateObject("JumpEff", &rubber.transform());
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = false;
    system.main.duration = 0.6f;
    system.main.startLifetime = {0.3f, 0.6f};
    system.main.startSpeed = {2.0f, 4.0f};
    system.main.startSize = {0.18f, 0.3f};
    system.main.startColor = Color{1.0f, 0.95f, 0.5f, 1};
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 16}};
    system.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system.shape.radius = 0.5f;
    system.sortingOrder = 60;
    object.AddComponent<JumpEff>().particle = &system;
}

// A pale band across the view at half the goal's height.
HelfPoint& BuildHelfPoint(StageFacade* stage, PlayerFacade* hero) {
    auto& object = engine::CreateObject("HelfPoint");
    ShapeArt::AddChild(object, "Band", ShapeArt::Rectangle({1, 1, 1, 0.35f}), {40, 0.25f}, {0, 0}, -20);
    ShapeArt::AddChild(object, "Flag", ShapeArt::Rounded({1.0f, 0.6f, 0.75f, 0.9f}, 10), {1.6f, 1.0f},
                       {-9, 0.6f}, -19);
    auto& marker = object.AddComponent<HelfPoint>();
    marker.stage = stage;
    if (hero) marker.playerTransform = &hero->transform();
    object.SetActive(false);  // until Init finds a goal high enough
    return marker;
}

// The scene's fader, else one on the singletons' object with its overlay on a canvas of its own.
TovariUtilities::DisplayFader& FaderOf(SceneObject& home) {
    if (auto* fader = engine::FindObjectOfType<TovariUtilities::DisplayFader>(true)) return *fader;
    auto& canvas = MakeCanvas("FaderCanvas", FaderCanvasOrder);
    auto& fader = home.AddComponent<TovariUtilities::DisplayFader>();
    auto& overlay = engine::CreateUiObject("FadePanel", &canvas.transform());
    auto& rect = engine::RectOf(overlay);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = AddImage(overlay, "", Color::clear());
    fader.panel = &image;
    overlay.SetActive(false);
    return fader;
}

}  // namespace

Effects BuildEffects(const EffectsSceneParts& parts) {
    Effects built;
    SceneObject& home = parts.controller ? *parts.controller : engine::CreateObject("Effects");
    // Tagged, so the singletons find one another while they wake.
    if (!parts.controller) home.SetTag("GameController");

    built.fader = &FaderOf(home);
    built.combo = &home.AddComponent<ComboManager>();
    built.fever = &home.AddComponent<FeverManager>();
    built.score = &home.AddComponent<MyScoreManager>();
    built.timeScale = &home.AddComponent<TimeScaleManager>();
    built.effector = &home.AddComponent<Effector>();
    built.combo->normalFillColor = parts.lineFillColor;
    built.fever->normalFillColor = parts.lineFillColor;
    if (parts.cameraController) built.timeScale->cameraController = parts.cameraController;
    if (parts.lines) built.timeScale->painter = parts.lines->Painter();
    if (parts.lines) built.combo->lineController = parts.lines;
    if (parts.hero) built.effector->player = parts.hero;

    auto& canvas = MakeCanvas("EffectsCanvas", EffectsCanvasOrder);
    auto& ui = canvas.transform();

    // Coins of the stage-clear reward start at the middle of the screen.
    auto& presenterObject = UiChild("CoinPresenter", ui, {0.5f, 0.5f}, {10, 10}, {0, 0});
    built.coinPresenter = &presenterObject.AddComponent<CoinPresenter>();
    BuildCoinCounter(ui, *built.coinPresenter);
    if (parts.userData) parts.userData->coinPresenter = built.coinPresenter;

    if (parts.scoreTexts) BuildScoreTexts(ui, *built.score);
    built.gauge = &BuildGauge(ui, parts.hero);
    built.gauge->feverManager = built.fever;
    built.combo->gauge = built.gauge;
    built.fever->gauge = built.gauge;
    BuildComboPictures(ui, *built.effector);

    if (parts.hero) {
        auto& hero = parts.hero->gameObject();
        built.playerEffector = &hero.AddComponent<PlayerEffector>();
        BuildPraise(ui, *built.playerEffector);
        auto& area = engine::CreateObject("NearMissArea", &hero.transform());
        // On the hero's layer but untagged: lines and stage objects only answer to the tag Player.
        area.SetLayer(GameLayers::Player);
        auto& trigger = area.AddComponent<engine::CircleCollider2D>();
        const auto* body = hero.GetComponent<engine::CircleCollider2D>();
        trigger.SetRadius((body ? body->radius() : 0.5f) + NearMissReach);
        trigger.SetIsTrigger(true);
        built.nearMiss = &area.AddComponent<NearMissArea>();
        built.combo->jumpEff = &BuildFeverSparkles(&hero.transform());
    }

    if (auto* rubber = parts.lines ? parts.lines->RubberLine() : nullptr) {
        // The middle of the rubber line, drawn over it while the debug judge is on.
        auto& overlayObject = engine::CreateObject("PerfectArea", &rubber->transform());
        overlayObject.SetLayer(GameLayers::Line);
        auto& renderer = overlayObject.AddComponent<engine::LineRenderer>();
        renderer.useWorldSpace = false;
        renderer.SetWidth(0.35f, 0.35f);
        renderer.SetColors(Color{1.0f, 0.5f, 0.7f, 1}, Color{1.0f, 0.5f, 0.7f, 1});
        renderer.numCapVertices = 4;
        renderer.sortingOrder = 2;
        auto& overlay = overlayObject.AddComponent<CustomLine>();
        built.perfectArea = &overlayObject.AddComponent<PerfectArea>();
        built.perfectArea->targetLine = rubber->Line();
        built.perfectArea->line = &overlay;
        built.combo->perfectArea = &overlay;
        BuildLineSparkle(*rubber);
    }

    built.helfPoint = &BuildHelfPoint(parts.stage, parts.hero);
    built.goalParticles = BuildGoalFireworks();
    return built;
}
