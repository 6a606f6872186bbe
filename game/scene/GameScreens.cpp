// The game's screens, built from UI widgets: white DejaVu texts with a soft dark outline, rounded pastel
// buttons and badges. Sizes and positions are canvas units of the 1242x2208 reference (a third of that
// in window pixels at 414x736); shapes are generated at their window size so their edges stay round.
#include "game/scene/GameScreens.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/FadeImage.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/GoalText.h"
#include "game/flow/InGamePanel.h"
#include "game/flow/ItemNumText.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/LifeGauge.h"
#include "game/flow/PanelSwitcher.h"
#include "game/flow/ScaleAnimation.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/StageFacade.h"
#include "game/flow/StageSkipButton.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/UIManager.h"
#include "game/scene/TextShadow.h"
#include "game/world/CameraSettings.h"
#include "game/world/PlayerFacade.h"
#include "game/world/TagName.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/ContinueButton.h"
#include "toolkit/ParticleDefinition.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/UiBuild.h"

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using TovariUtilities::AbstractCanvasText;
using TovariUtilities::CanvasButton;
using TovariUtilities::CanvasImage;

namespace {

using TovariUtilities::UiBuild::PixelsPerUnit;
// Above the touch panel, so buttons take their taps; below the dialogs (60).
constexpr int ScreensCanvasOrder = 20;
// World sprites of the tutorial: the mask under the hero (20), the pencil over everything.
constexpr int TutorialMaskOrder = 15;
constexpr int PencilOrder = 600;

const Color kInk{0.16f, 0.19f, 0.28f, 1};
const Color kMint{0.33f, 0.78f, 0.66f, 1};
const Color kPink{1.0f, 0.52f, 0.64f, 1};
const Color kSky{0.36f, 0.66f, 0.96f, 1};
const Color kSun{1.0f, 0.76f, 0.26f, 1};
const Color kLavender{0.62f, 0.56f, 0.92f, 1};
const Color kBadge{1, 1, 1, 0.88f};
const Color kTrack{1, 1, 1, 0.55f};
const Color kDim{0.10f, 0.12f, 0.20f, 0.45f};

using TovariUtilities::UiBuild::Centered;
using TovariUtilities::UiBuild::Circle;
using TovariUtilities::UiBuild::Pill;
using TovariUtilities::UiBuild::Place;
using TovariUtilities::UiBuild::Shape;
using TovariUtilities::UiBuild::Stretch;

CanvasImage& AddImage(SceneObject& object, Color color, const std::string& sprite = {},
                      bool raycast = false) {
    return TovariUtilities::UiBuild::AddCanvasImage(object, color, sprite, raycast);
}

// A text; light texts get the outline: four copies drawn first, a little off on each diagonal.
AbstractCanvasText& AddText(const std::string& name, engine::Transform& parent, Vector2 size,
                            Vector2 position, const std::string& content, int fontSize,
                            Color color = Color::white(), Vector2 anchor = {0.5f, 0.5f}) {
    return AddOutlinedText(name, parent, anchor, size, position, content, fontSize, color,
                           color.r + color.g + color.b > 2.0f);
}

// A rounded pastel button with a white caption.
CanvasButton& AddButton(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position,
                        Color fill, const std::string& caption, int fontSize = 64) {
    auto& object = Centered(name, parent, size, position);
    AddImage(object, fill, Pill(size), true);
    object.AddComponent<engine::Button>();
    auto& text = Centered("Text", object.transform(), size, {0, 0}).AddComponent<engine::Text>();
    text.SetText(caption);
    text.SetFontSize(fontSize);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return object.AddComponent<CanvasButton>();
}

// A button over the whole screen that draws nothing but takes every tap.
CanvasButton& AddScreenButton(const std::string& name, engine::Transform& parent) {
    auto& object = engine::CreateUiObject(name, &parent);
    Stretch(object);
    AddImage(object, Color::clear(), {}, true);
    object.AddComponent<engine::Button>();
    return object.AddComponent<CanvasButton>();
}

// A film icon: a rounded frame with a play triangle.
SceneObject& AddMovieIcon(engine::Transform& parent, Vector2 position, Color color) {
    auto& icon = Centered("MovieIcon", parent, {110, 84}, position);
    AddImage(icon, Color::white(), Shape("roundedRectangle", {110, 84}, 18));
    auto& play = Centered("Play", icon.transform(), {44, 44}, {4, 0});
    AddImage(play, color, Shape("polygon", {44, 44}, 0, R"(, "sides": 3, "rotationDegrees": -90)"));
    return icon;
}

// The screen's two parts: a background over the whole screen and a content container.
template <typename T>
T& AddScreen(const std::string& name, engine::Transform& canvas, PanelType type, Color background) {
    auto& root = engine::CreateUiObject(name, &canvas);
    Stretch(root);
    auto& image = engine::CreateUiObject("Image", &root.transform());
    Stretch(image);
    auto& backgroundImage = AddImage(image, background);
    auto& container = engine::CreateUiObject("Container", &root.transform());
    Stretch(container);
    auto& group = container.AddComponent<engine::CanvasGroup>();
    auto& screen = root.AddComponent<T>();
    screen.type = type;
    screen.image = backgroundImage;
    screen.container = group;
    return screen;
}

engine::Transform& ContentOf(TovariUtilities::Panel& panel) { return panel.container.Get()->transform(); }

// A word whose letters jump one after another. Each letter gets its own width (its advance at the
// font size), so a narrow "L" or "!" leaves no gap; letterWidth stands in when the font cannot measure.
GoalText& AddGoalText(const std::string& name, engine::Transform& parent, Vector2 position,
                      const std::string& word, int fontSize, float letterWidth) {
    const float tracking = 0.04f * static_cast<float>(fontSize);
    std::vector<float> widths;
    float total = 0;
    for (char letter : word) {
        const float measured = engine::Font::Measure(std::string(1, letter), fontSize).x;
        widths.push_back((measured > 0 ? measured : letterWidth) + tracking);
        total += widths.back();
    }
    auto& object = Centered(name, parent, {total, 260}, position);
    auto& goal = object.AddComponent<GoalText>();
    // 40 pixels of the 1242-wide reference: a third of that on the window.
    goal.height = 40 * PixelsPerUnit;
    float left = -total / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        goal.texts.push_back(&AddText(std::string(1, word[i]), object.transform(), {widths[i], 260},
                                      {left + widths[i] / 2, 0}, std::string(1, word[i]), fontSize));
        left += widths[i];
    }
    return goal;
}

// The first set-up comes a frame after the scene's first one, so that every object has had its own
// first frame; until then the stage shows its defaults. For that one frame the title is drawn over the
// first level's sky instead.
SceneObject& BuildStartCover(engine::Transform& canvas) {
    auto& cover = engine::CreateUiObject("StartCover", &canvas);
    Stretch(cover);
    const auto& skies = CameraSettings::Get().bgColors;
    auto sky = skies.empty() ? kSky : skies.front();
    sky.a = 1;
    AddImage(cover, sky);
    return cover;
}

TitlePanel& BuildTitle(engine::Transform& canvas, UIManager& ui, const GameScreensScene& scene) {
    auto& title = AddScreen<TitlePanel>("TitleScreen", canvas, PanelType::Title, Color::clear());
    title.activeOnAwake = true;  // the first frame drawn is the title, over the start cover
    auto& content = ContentOf(title);
    AddText("Title", content, {1100, 240}, {0, -520}, "Springline", 170, Color::white(), {0.5f, 1});
    AddText("Hint", content, {1100, 120}, {0, -710}, "Draw a line under the hero", 62, Color::white(),
            {0.5f, 1});

    // The coin badge grows to the left with its digits; its right edge stays put.
    auto& badge = Place("CoinBadge", content, {1, 1}, {250, 120}, {-165, -100});
    AddImage(badge, kBadge, Pill({250, 120}));
    auto& coin = Place("CoinIcon", badge.transform(), {0, 0.5f}, {84, 84}, {62, 0});
    AddImage(coin, kSun, Circle({84, 84}));
    auto& number = engine::CreateUiObject("Number", &badge.transform());
    auto& numberRect = engine::RectOf(number);
    numberRect.SetAnchors({0, 0}, {1, 1});
    numberRect.SetOffsetMin({104, 0});
    numberRect.SetOffsetMax({-24, 0});
    auto& numberText = number.AddComponent<engine::Text>();
    numberText.SetText("0");
    numberText.SetFontSize(64);
    numberText.SetColor(kInk);
    numberText.SetAnchor(engine::TextAnchor::MiddleCenter);
    numberText.SetRaycastTarget(false);
    auto& coinNum = badge.AddComponent<ItemNumText>();
    coinNum.itemNumText = &number.AddComponent<TovariUtilities::CanvasTextBasic>();
    title.coinNumText = coinNum;
    ui.tutorialIgnoreUI.emplace_back(&badge);
    // The title is up from the scene's first frame; what depends on the level and the saved coins
    // waits for the first set-up.
    badge.SetActive(false);

    // Skins, from level 6 on: it opens the skin shop (game/scene/SkinShopBuilder).
    auto& skin = AddButton("SkinButton", content, {230, 230}, {-420, -560}, kLavender, "Skins", 50);
    engine::RectOf(skin).SetAnchoredPosition({-420, -560});
    title.skinButton = skin;
    skin.gameObject().SetActive(false);

    // The skip offer sits beside the hero's start; its container is what shows and hides.
    auto& skipRoot = Centered("StageSkip", content, {380, 300}, {400, -560});
    auto& skip = skipRoot.AddComponent<StageSkipButton>();
    auto& container = Centered("Container", skipRoot.transform(), {380, 300}, {0, 0});
    auto& skipButtonObject = Centered("Button", container.transform(), {360, 150}, {0, 0});
    AddImage(skipButtonObject, kPink, Pill({360, 150}), true);
    skipButtonObject.AddComponent<engine::Button>();
    skip.skipButton = &skipButtonObject.AddComponent<CanvasButton>();
    skip.buttonImage = skipButtonObject.transform();
    auto& movie = AddMovieIcon(skipButtonObject.transform(), {-110, 0}, kPink);
    skip.movieImage = movie.transform();
    auto& caption = Centered("Text", skipButtonObject.transform(), {220, 150}, {50, 0});
    auto& captionText = caption.AddComponent<engine::Text>();
    captionText.SetText("Skip");
    captionText.SetFontSize(60);
    captionText.SetAnchor(engine::TextAnchor::MiddleCenter);
    captionText.SetRaycastTarget(false);
    skip.text = caption.transform();
    skip.container = &container;
    container.SetActive(false);
    skip.skipStage = scene.skipStage;
    ui.skipButton = skip;
    return title;
}

InGamePanel& BuildInGame(engine::Transform& canvas, const GameScreensScene& scene) {
    auto& inGame = AddScreen<InGamePanel>("InGameScreen", canvas, PanelType::InGame, Color::clear());
    // The banner bounces up to twice its size: at that size it still fits the screen's width.
    auto& bonus = Centered("BonusStage", ContentOf(inGame), {560, 110}, {0, 420});
    auto& group = bonus.AddComponent<engine::CanvasGroup>();
    AddText("Text", bonus.transform(), {560, 110}, {0, 0}, "BONUS STAGE", 70, kSun);
    inGame.bonusStageTextGroup = group;
    inGame.stage = scene.stage;
    return inGame;
}

GameOverPanel& BuildGameOver(engine::Transform& canvas) {
    auto& gameOver = AddScreen<GameOverPanel>("GameOverScreen", canvas, PanelType::GameOver, kDim);
    auto& content = ContentOf(gameOver);
    AddText("Title", content, {1100, 240}, {0, 420}, "Oops!", 170);

    auto& continueObject = Centered("ContinueButton", content, {560, 180}, {0, 0});
    AddImage(continueObject, kMint, Pill({560, 180}), true);
    continueObject.AddComponent<engine::Button>();
    auto& caption =
        Centered("Text", continueObject.transform(), {460, 180}, {50, 0}).AddComponent<engine::Text>();
    caption.SetText("Continue");
    caption.SetFontSize(66);
    caption.SetAnchor(engine::TextAnchor::MiddleCenter);
    caption.SetRaycastTarget(false);
    AddMovieIcon(continueObject.transform(), {-180, 0}, kMint);
    // The time left, as a bar that empties under the button.
    auto& track = Centered("Track", continueObject.transform(), {460, 26}, {0, -130});
    AddImage(track, kTrack, Pill({460, 26}));
    auto& gaugeObject = Centered("Gauge", continueObject.transform(), {460, 26}, {0, -130});
    auto& gauge = AddImage(gaugeObject, Color::white(), Pill({460, 26}));
    gauge.Image()->type = engine::ImageType::Filled;
    gauge.Image()->fillMethod = engine::FillMethod::Horizontal;
    auto& noThanks = Centered("NoThanks", content, {420, 120}, {0, -300});
    AddImage(noThanks, Color::clear(), {}, true);
    noThanks.AddComponent<engine::Button>();
    AddText("Text", noThanks.transform(), {420, 120}, {0, 0}, "No thanks", 56);
    auto& continueButton = continueObject.AddComponent<TovariUtilities::ContinueButton>();
    continueButton.timeLimitGauge = gauge;
    continueButton.noThanksButton = &noThanks.AddComponent<CanvasButton>();
    continueButton.curve = engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1);
    continueButton.curve.AddKey(1, 0);
    continueObject.SetActive(false);
    noThanks.SetActive(false);
    gameOver.continueButton = continueButton;

    auto& restart = engine::CreateUiObject("TapToRestart", &content);
    Stretch(restart);
    gameOver.tapToRestartButton = AddScreenButton("Button", restart.transform());
    AddText("Text", restart.transform(), {1100, 140}, {0, -620}, "Tap to retry", 72)
        .gameObject()
        .AddComponent<ScaleAnimation>()
        .maxScale = {1.08f, 1.08f, 1};
    restart.SetActive(false);
    gameOver.tapToRestartContainer = &restart;
    return gameOver;
}

StageClearPanel& BuildStageClear(engine::Transform& canvas, const GameScreensScene& scene) {
    auto& clear =
        AddScreen<StageClearPanel>("StageClearScreen", canvas, PanelType::StageClear, {1, 1, 1, 0.12f});
    auto& content = ContentOf(clear);
    clear.goalText = AddGoalText("Goal", content, {0, 480}, "GOAL!", 200, 150);

    // The followers brought home: a badge with a figure and the count, in the top-left corner across from
    // the coin counter, clear of the hero the goal camera zooms in on below the goal word.
    auto& humans = Place("HumanNum", content, {0, 1}, {330, 130}, {200, -110});
    AddImage(humans, kBadge, Pill({330, 130}));
    auto& figure = Place("Figure", humans.transform(), {0, 0.5f}, {60, 96}, {70, 0});
    AddImage(figure, kSun, Shape("capsule", {60, 96}));
    auto& count = engine::CreateUiObject("Count", &humans.transform());
    auto& countRect = engine::RectOf(count);
    countRect.SetAnchors({0, 0}, {1, 1});
    countRect.SetOffsetMin({110, 0});
    countRect.SetOffsetMax({-20, 0});
    auto& countText = count.AddComponent<engine::Text>();
    countText.SetText("000");
    countText.SetFontSize(70);
    countText.SetColor(kInk);
    countText.SetAnchor(engine::TextAnchor::MiddleCenter);
    countText.SetRaycastTarget(false);
    clear.humanNum = &count.AddComponent<TovariUtilities::CanvasTextBasic>();

    // The replay offer: the button's parent is what shows and grows.
    auto& offer = Centered("PlayAgain", content, {600, 200}, {0, -240});
    auto& playAgain = AddButton("Button", offer.transform(), {600, 190}, {0, 0}, kSun, "   Play again", 64);
    AddMovieIcon(playAgain.transform(), {-200, 0}, kSun);
    offer.SetActive(false);
    clear.playAgainButton = playAgain;

    auto& restart = engine::CreateUiObject("TapToRestart", &content);
    Stretch(restart);
    clear.tapToRestartButton = AddScreenButton("Button", restart.transform());
    AddText("Text", restart.transform(), {1100, 140}, {0, -620}, "Tap to continue", 72)
        .gameObject()
        .AddComponent<ScaleAnimation>()
        .maxScale = {1.08f, 1.08f, 1};
    restart.SetActive(false);
    clear.tapToRestartContainer = &restart;

    // The tap to go on as a panel of its own: the scene shows it when it wants one.
    auto& tapRoot = engine::CreateUiObject("TapToContinue", &content);
    Stretch(tapRoot);
    auto& tapImage = engine::CreateUiObject("Image", &tapRoot.transform());
    Stretch(tapImage);
    auto& tapBackground = AddImage(tapImage, Color::clear());
    auto& tapContainer = engine::CreateUiObject("Container", &tapRoot.transform());
    Stretch(tapContainer);
    auto& tapGroup = tapContainer.AddComponent<engine::CanvasGroup>();
    clear.tapToContinueButton = AddScreenButton("Button", tapContainer.transform());
    auto& tapPanel = tapRoot.AddComponent<TovariUtilities::Panel>();
    tapPanel.image = tapBackground;
    tapPanel.container = tapGroup;
    clear.tapToContinuePanel = tapPanel;
    clear.debugSetLevel = scene.debugSetLevel;
    return clear;
}

// The level bar of one-stage play: the fill from the start to the goal between the level's numbers.
TovariUtilities::StageProgressBar& BuildStageProgress(engine::Transform& canvas) {
    auto& root = Place("StageProgress", canvas, {0.5f, 1}, {900, 140}, {0, -290});
    auto& track = Centered("Track", root.transform(), {620, 44}, {0, 0});
    AddImage(track, kTrack, Pill({620, 44}));
    auto& fillObject = Centered("Fill", root.transform(), {620, 44}, {0, 0});
    auto& fill = AddImage(fillObject, kMint, Pill({620, 44}));
    fill.Image()->type = engine::ImageType::Filled;
    fill.Image()->fillMethod = engine::FillMethod::Horizontal;
    fill.Image()->SetFillAmount(0);  // the bar writes it only when its progress changes from 0
    auto& current = Centered("CurrentLevel", root.transform(), {130, 130}, {-385, 0});
    AddImage(current, kSky, Circle({130, 130}));
    auto& next = Centered("NextLevel", root.transform(), {130, 130}, {385, 0});
    auto& nextImage = next.AddComponent<engine::Image>();
    nextImage.SetSprite(Circle({130, 130}));
    nextImage.SetRaycastTarget(false);
    auto& bar = root.AddComponent<TovariUtilities::StageProgressBar>();
    bar.bar = fill;
    bar.nextStage = nextImage;
    bar.currentLevel = AddText("Number", current.transform(), {130, 130}, {0, 0}, "1", 60);
    bar.nextLevel = AddText("Number", next.transform(), {130, 130}, {0, 0}, "2", 60);
    return bar;
}

// The level bar of three-stage play: one segment per stage.
LevelProgressBar& BuildLevelProgress(engine::Transform& canvas) {
    auto& root = Place("LevelProgress", canvas, {0.5f, 1}, {900, 140}, {0, -290});
    auto& bar = root.AddComponent<LevelProgressBar>();
    for (int i = 0; i < 3; ++i) {
        auto& segment = Centered(fmt::format("Stage{}", i + 1), root.transform(), {190, 44},
                                 {-210 + 210 * static_cast<float>(i), 0});
        bar.images.emplace_back(&AddImage(segment, Color::white(), Pill({190, 44})));
    }
    auto& current = Centered("CurrentLevel", root.transform(), {130, 130}, {-385, 0});
    AddImage(current, kSky, Circle({130, 130}));
    auto& next = Centered("NextLevel", root.transform(), {130, 130}, {385, 0});
    bar.nextLevelImage = AddImage(next, bar.levelDisableColor, Circle({130, 130}));
    bar.currentLevel = AddText("Number", current.transform(), {130, 130}, {0, 0}, "1", 60);
    bar.nextLevel = AddText("Number", next.transform(), {130, 130}, {0, 0}, "2", 60);
    bar.enableColor = kSun;
    return bar;
}

LifeGauge& BuildLifeGauge(engine::Transform& canvas, const GameScreensScene& scene) {
    auto& root = Centered("LifeGauge", canvas, {330, 100}, {0, 0});
    auto& gauge = root.AddComponent<LifeGauge>();
    for (int i = 0; i < 3; ++i) {
        auto& heart = Centered(fmt::format("Heart{}", i + 1), root.transform(), {90, 80},
                               {-105 + 105 * static_cast<float>(i), 0});
        gauge.heartImages.emplace_back(&AddImage(heart, kPink, Shape("heart", {90, 80})));
    }
    gauge.mainCamera = scene.camera;
    if (scene.hero) gauge.playerTransform = scene.hero->transform();
    return gauge;
}

// A burst of confetti across the view when a level is skipped.
engine::ParticleSystem& BuildSkipEffect(const GameScreensScene& scene) {
    auto& object = engine::CreateObject("SkipEffect", scene.camera ? &scene.camera->transform() : nullptr);
    object.transform().SetLocalPosition({0, -6, 10});
    TovariUtilities::ParticleDefinition confetti;
    confetti.burstCount = 60;
    confetti.duration = 1.2f;
    confetti.startLifetime = {0.9f, 1.4f};
    confetti.startSpeed = {14, 26};
    confetti.startSize = {0.6f, 1.1f};
    confetti.startColor = Color{1, 0.85f, 0.4f, 1};
    confetti.gravityModifier = 2.5f;
    confetti.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    confetti.shapeType = engine::ParticleSystemShapeType::Cone;
    confetti.shapeRadius = 4;
    confetti.shapeAngle = 35;
    confetti.alphas = {{1, 0}, {1, 0.7f}, {0, 1}};
    engine::ShapeDescription star;
    star.kind = engine::ShapeKind::Star;
    star.width = star.height = 48;
    confetti.sprite = star;
    auto& system = object.AddComponent<engine::ParticleSystem>();
    confetti.Apply(system);
    system.emission.bursts.push_back({0, confetti.burstCount});
    return system;
}

// Keeps its place on the hero, without turning with it: the pencil's stroke stays under the hero.
class FollowHero : public engine::Behaviour {
public:
    engine::Ref<PlayerFacade> hero;

protected:
    void LateUpdate() override {
        if (auto* live = hero.Get()) transform().SetPosition(live->transform().position());
    }
};

TutorialManager& BuildTutorial(const GameScreensScene& scene) {
    auto& root = engine::CreateObject("Tutorial");
    root.SetTag(TagName::GameController);  // the scene's singleton, not a template copy
    auto& tutorial = root.AddComponent<TutorialManager>();
    tutorial.player = scene.hero;
    tutorial.getCanSlow = scene.getCanSlow;
    tutorial.setCanSlow = scene.setCanSlow;

    // The dim rides on the view; the pencil is drawn only while the mask shows.
    auto& mask =
        engine::CreateObject("TutorialMask", scene.camera ? &scene.camera->transform() : &root.transform());
    mask.transform().SetLocalPosition({0, 0, 5});
    auto& dim = engine::CreateObject("Dim", &mask.transform());
    dim.transform().SetLocalScale({200, 200, 1});
    auto& maskRenderer = dim.AddComponent<engine::SpriteRenderer>();
    maskRenderer.sprite = engine::Sprite::WhiteSquare();
    maskRenderer.color = {0.06f, 0.08f, 0.16f, 0.5f};
    maskRenderer.sortingOrder = TutorialMaskOrder;
    tutorial.maskImage = &mask;

    auto& anchor = engine::CreateObject("Stroke", &root.transform());
    anchor.AddComponent<FollowHero>().hero = scene.hero;
    auto& start = engine::CreateObject("StartPoint", &anchor.transform());
    start.transform().SetLocalPosition({-6, -7, 0});
    auto& end = engine::CreateObject("EndPoint", &anchor.transform());
    end.transform().SetLocalPosition({6, -7, 0});
    tutorial.startPoint = start.transform();
    tutorial.endPoint = end.transform();

    // A yellow pencil with its tip down at the stroke.
    auto& pencil = engine::CreateObject("Pencil", &mask.transform());
    auto& pencilRenderer = pencil.AddComponent<engine::SpriteRenderer>();
    engine::ShapeDescription shape;
    shape.kind = engine::ShapeKind::Polygon;
    shape.width = shape.height = 96;
    shape.points = {{-1, -1}, {-0.55f, -0.2f}, {0.75f, 1}, {1, 0.75f}, {-0.2f, -0.55f}};
    shape.fill = Color{1, 0.80f, 0.28f, 1};
    shape.outline = Color{0.35f, 0.25f, 0.15f, 1};
    shape.outlineWidth = 3;
    pencilRenderer.sprite = engine::Sprite::FromShape(shape, 24, {0, 0});
    pencilRenderer.sortingOrder = PencilOrder;
    tutorial.pencilImage = pencilRenderer;
    mask.SetActive(false);
    return tutorial;
}

// A hint in the world by the start, shown on its level only (the stage shows the one of its level).
SceneObject& BuildTutorialImage(int level, const std::string& text) {
    auto& root = engine::CreateObject(fmt::format("TutorialImage{}", level));
    root.transform().SetPosition({0, 16, 0});
    auto& label = root.AddComponent<engine::TextMesh>();
    label.text = text;
    label.fontSize = 18;
    label.anchor = engine::TextAnchor::MiddleCenter;
    label.alignment = engine::TextAlignment::Center;
    label.color = kInk;
    label.sortingOrder = 30;
    root.SetActive(false);
    return root;
}

}  // namespace

GameScreens BuildGameScreens(const GameScreensScene& scene) {
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    GameScreens built;

    auto& canvasObject = engine::CreateUiObject("ScreensCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(ScreensCanvasOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvasObject.AddComponent<PanelSwitcher>();
    canvasObject.SetTag(TagName::GameController);  // the scene's UIManager, not a template copy
    auto& ui = canvasObject.AddComponent<UIManager>();
    ui.stage = scene.stage;
    if (scene.hero) ui.playerTransform = scene.hero->transform();
    auto& root = canvasObject.transform();

    // The bars and the gauge sit under the screens' content.
    ui.stageProgressBar = BuildStageProgress(root);
    ui.levelProgressBar = BuildLevelProgress(root);
    ui.levelProgressBar.Get()->gameObject().SetActive(false);
    auto& bonusTitle = Place("BonusStageTitle", root, {0.5f, 1}, {600, 90}, {0, -410});
    AddText("Text", bonusTitle.transform(), {600, 90}, {0, 0}, "Bonus", 56, kSun);
    bonusTitle.SetActive(false);
    ui.bonusStageTitleText = &bonusTitle;
    ui.lifeGauge = BuildLifeGauge(root, scene);
    ui.startCover = &BuildStartCover(root);

    BuildTitle(root, ui, scene);
    BuildInGame(root, scene);
    BuildGameOver(root);
    BuildStageClear(root, scene);

    auto& skipMessage = AddGoalText("SkipMessage", root, {0, 200}, "SKIP!", 190, 140);
    skipMessage.gameObject().SetActive(false);
    ui.skipMessage = skipMessage;
    ui.skipEffects.emplace_back(&BuildSkipEffect(scene));

    auto& fade = engine::CreateObject("FadeImage").AddComponent<FadeImage>();
    fade.color = {0.99f, 0.97f, 0.92f, 1};
    built.fadeImage = &fade;

    built.tutorial = &BuildTutorial(scene);
    if (scene.stage) {
        scene.stage->tutorialImages = {&BuildTutorialImage(1, "Draw a line under the hero"),
                                       &BuildTutorialImage(2, "Catch the hero as it falls"),
                                       &BuildTutorialImage(3, "The middle of a line\nbounces highest")};
    }
    built.uiManager = &ui;
    host.EndConstruction();
    return built;
}
