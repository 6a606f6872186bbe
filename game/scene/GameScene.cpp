/*
 * Registers the game scene and builds it on load: camera rig, backdrop, stage, hero, lines,
 * effects, screens, the game loop and the skin shop. BuildGameScene makes the parts in order of
 * need and hands each the pointers to those made earlier, so hero, stage facade and camera
 * controller are shared by the effects, the screens and the loop. Callbacks that may run later
 * hold a Ref or look up the loop when called, rather than trusting a raw pointer.
 * RegisterGameScene must run before the scene is loaded, since the build copies registered
 * templates, and remote values are bound last, once the scene's components exist.
 */
#include "game/scene/GameScene.h"

#include <array>
#include <cassert>

#include "engine/animation/Animator.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AdIntervalSettings.h"
#include "game/flow/CoinPresenter.h"
#include "game/flow/ComboManager.h"
#include "game/flow/FadeImage.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/PanelSwitcher.h"
#include "game/flow/StageFacade.h"
#include "game/flow/TimeScaleManager.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/scene/CharacterArt.h"
#include "game/scene/DebugMenuBuilder.h"
#include "game/scene/EffectsBuilder.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/scene/GameSceneSettings.h"
#include "game/scene/GameScreens.h"
#include "game/scene/ShapeArt.h"
#include "game/scene/SkinShopBuilder.h"
#include "game/scene/StagePartTemplates.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/BGController.h"
#include "game/world/BGScroller.h"
#include "game/world/CameraController.h"
#include "game/world/CameraSettings.h"
#include "game/world/CameraShake.h"
#include "game/world/CharacterPart.h"
#include "game/world/DeadLineFollower.h"
#include "game/world/GameManager.h"
#include "game/world/GoalCamera.h"
#include "game/world/GoalObject.h"
#include "game/world/HelfPoint.h"
#include "game/world/LineBuilder.h"
#include "game/world/LineCollider.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/MimicryCharacterPoint.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/PlayerSettings.h"
#include "game/world/StageGenerator.h"
#include "game/world/StagePartStore.h"
#include "game/world/TagName.h"
#include "platform/remoteconfig/FirebaseRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "toolkit/LevelAdjuster.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/SwipeGetter.h"
#include "toolkit/ToolkitTemplates.h"
#include "toolkit/TouchPanel.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sorting orders, back to front.
constexpr int BackdropOrder = -100;
// The five buildings add their index to this and take -90 to -86, in front of the grass at -98 and
// the clouds and stars at -100.
constexpr int BuildingOrder = -90;

// Pointers to what BuildCameraRig made, for wiring the later parts. The objects belong to the
// scene, so copying this struct copies no camera.
struct CameraRig {
    SceneObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    GoalCamera* goalCamera = nullptr;
    SceneObject* sideWall = nullptr;
};

// Following and shaking use different transforms: the controllers sit on the rig, CameraShake on
// the camera object below it. The walls hang on the rig, so a local movement of the camera does
// not move them, whereas the dead line is the camera's child and goes along with it.
CameraRig BuildCameraRig(const CameraSettings& settings, const GameSceneSettings& scene) {
    CameraRig built;
    auto& rig = engine::CreateObject("CameraRig");
    rig.transform().SetPosition(settings.startPosition);
    auto& cameraObject = engine::CreateObject("Main Camera", &rig.transform());
    cameraObject.SetTag(TagName::MainCamera);
    built.camera = &cameraObject.AddComponent<engine::Camera>();
    built.camera->orthographicSize = settings.orthographicSize;
    cameraObject.AddComponent<CameraShake>();
    built.controller = &rig.AddComponent<CameraController>();
    built.controller->mainCamera = built.camera;
    built.goalCamera = &rig.AddComponent<GoalCamera>();
    built.goalCamera->mainCamera = built.camera;

    // Falling through this box (leaving it downward) is a fall.
    auto& deadLine = engine::CreateObject("DeadLine", &cameraObject.transform());
    deadLine.SetTag(TagName::DeadLine);
    deadLine.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& follower = deadLine.AddComponent<DeadLineFollower>();
    follower.followedCamera = built.camera;
    follower.marginY = settings.deadLineMarginY;
    follower.thickness = settings.deadLineThickness;

    // The walls ride with the view: the camera only ever rises, and they must be wherever the hero is.
    auto& sideWall = engine::CreateObject("SideWall", &rig.transform());
    for (float side : {-1.0f, 1.0f}) {
        auto& wall = engine::CreateObject(side < 0 ? "WallLeft" : "WallRight", &sideWall.transform());
        wall.SetTag(TagName::Wall);
        // Half the thickness is added so that the inner face, not the centre, stands at sideWallX.
        // With a sideWallX of 5 and a thickness of 2, the right wall is centred on 6 and spans 5
        // to 7.
        wall.transform().SetLocalPosition({side * (scene.sideWallX + scene.sideWallThickness / 2), 0, 10});
        wall.AddComponent<engine::BoxCollider2D>().SetSize({scene.sideWallThickness, scene.sideWallHeight});
    }
    built.sideWall = &sideWall;
    built.rig = &rig;
    return built;
}

// Ground with buildings, a sky and space, each a layer the controller switches by level.
BGController& BuildBackdrop(const CameraSettings& settings) {
    auto& background = engine::CreateObject("Background");
    background.transform().SetPosition({0, 0, 20});
    auto& controller = background.AddComponent<BGController>();
    controller.bgColors = settings.bgColors;

    auto& ground = engine::CreateObject("Ground", &background.transform());
    // A unit square stretched over the ground: a large generated texture would cost the start-up.
    ShapeArt::AddChild(ground, "Grass", ShapeArt::Rectangle({0.55f, 0.83f, 0.45f, 1}), {1, 1}, {0, -8},
                       BackdropOrder + 2)
        .transform()
        .SetLocalScale({60, 16, 1});
    // Buildings behind the start, shown by how high the goal is; their colours follow the level.
    constexpr std::array<float, 5> buildingX{-11, 10, -4, 13, 3};
    constexpr std::array<float, 5> buildingHeight{14, 20, 26, 34, 44};
    // One unit-square sprite per colour, stretched by each building's scale to its own size.
    for (std::size_t i = 0; i < buildingX.size(); ++i) {
        // Placing the centre at half the height puts every base at y = 0, which is also the top of
        // the grass (centre -8, height 16). The first building, 14 high, is centred on 7 and
        // reaches from 0 to 14.
        auto& building =
            ShapeArt::AddChild(ground, "Building", ShapeArt::Rectangle(Color::white()), {1, 1},
                               {buildingX[i], buildingHeight[i] / 2}, BuildingOrder + static_cast<int>(i));
        building.transform().SetLocalScale({6, buildingHeight[i], 1});
        controller.groundImages.emplace_back(&building);
    }
    // Both lists get one sprite per background colour in the same order, so an index into bgColors
    // also picks the matching pair. The second sprite is darkened twice as much as the first, 0.16
    // against 0.08.
    for (const auto& color : settings.bgColors) {
        controller.groundSprites1.push_back(
            ShapeArt::Make(ShapeArt::Rectangle(ShapeArt::Darker(color, 0.08f)), {1, 1}));
        controller.groundSprites2.push_back(
            ShapeArt::Make(ShapeArt::Rectangle(ShapeArt::Darker(color, 0.16f)), {1, 1}));
    }
    controller.groundImage = &ground;

    // Sky and space stay with the view, drifting a little slower than it for depth.
    auto& sky = engine::CreateObject("Sky", &background.transform());
    sky.transform().SetLocalPosition({0, 22, 0});
    constexpr std::array<Vector2, 5> cloudAt{{{-10, 18}, {8, 8}, {-4, -6}, {11, -16}, {-12, -22}}};
    for (const auto& at : cloudAt) {
        ShapeArt::AddChild(sky, "Cloud", ShapeArt::Rounded({1, 1, 1, 0.85f}, 40), {9, 3.5f}, at,
                           BackdropOrder);
    }
    sky.AddComponent<BGScroller>().scrollSpeed = 0.9f;
    controller.skyImage = &sky;

    auto& space = engine::CreateObject("Space", &background.transform());
    space.transform().SetLocalPosition({0, 22, 0});
    constexpr std::array<Vector2, 8> starAt{
        {{-13, 24}, {-6, 14}, {4, 26}, {12, 12}, {-10, -2}, {7, -8}, {-3, -18}, {13, -24}}};
    for (const auto& at : starAt) {
        // Starts from a circle's description for its colour and other values, then changes only
        // the kind.
        engine::ShapeDescription star = ShapeArt::Circle({1, 1, 0.9f, 0.9f});
        star.kind = engine::ShapeKind::Star;
        ShapeArt::AddChild(space, "Star", star, {0.8f, 0.8f}, at, BackdropOrder);
    }
    space.AddComponent<BGScroller>().scrollSpeed = 0.95f;
    controller.spaceImage = &space;

    // The test asks GameManager on each call instead of storing the state now, so the scrollers
    // notice when play starts and ends. This loop has to come after both scrollers are added, or
    // one would be left without its test.
    auto inGame = [] { return GameManager::Instance().currentState == GameState::InGame; };
    for (auto* scroller : background.GetComponentsInChildren<BGScroller>(true)) scroller->isInGame = inGame;
    return controller;
}

// A copy of a template the scene cannot do without.
SceneObject& Copy(const char* path) {
    // The template must already be registered, which RegisterGameScene sees to. The assert reports
    // a wrong order in builds that keep asserts.
    const auto* original = engine::Templates::Find(path);
    assert(original && "register the stage part templates before loading the game scene");
    return engine::Instantiate(*original);
}

// A transparent panel over the whole screen feeds touches to the swipe input.
TovariUtilities::SwipeGetter& BuildTouchInput(SceneObject& controller) {
    // The swipe component lives on the controller and the touch panel on its own canvas, joined
    // only by the pointer set below. Anchors from 0 to 1 with no size delta stretch the panel over
    // the canvas.
    auto& canvas = engine::CreateUiObject("TouchCanvas");
    canvas.AddComponent<engine::Canvas>();
    auto& panelObject = engine::CreateUiObject("TouchPanel", &canvas.transform());
    auto& rect = engine::RectOf(panelObject);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    panelObject.AddComponent<engine::Image>().SetColor(Color::clear());
    auto& swipe = controller.AddComponent<TovariUtilities::SwipeGetter>();
    swipe.touchPanel = &panelObject.AddComponent<TovariUtilities::TouchPanel>();
    return swipe;
}

// Runs on each load of the scene. The order of the steps follows their needs: the effects take the
// hero, lines, stage and camera, the screens take the effects' time scale manager, and the shop
// takes the screens' canvas.
void BuildGameScene() {
    const auto& scene = GameSceneSettings::Get();
    const auto& cameraSettings = CameraSettings::Get();
    engine::Physics2D::SetGravity(scene.gravity);
    // The GameManager is not created by this scene, so what an earlier run left in it is cleared
    // before any part of the new scene reads its state.
    GameManager::Instance().Reset();

    auto& controller = engine::CreateObject("GameController");
    controller.SetTag(TagName::GameController);
    auto& userData = controller.AddComponent<TovariUtilities::MyUserDataManager>();
    controller.AddComponent<TovariUtilities::LevelAdjuster>();
    controller.AddComponent<AdIntervalSettings>();

    const auto rig = BuildCameraRig(cameraSettings, scene);
    auto& backdrop = BuildBackdrop(cameraSettings);

    auto& stageObject = engine::CreateObject("Stage");
    auto& store = stageObject.AddComponent<StagePartStore>();
    auto& generator = stageObject.AddComponent<StageGenerator>();
    generator.partStore = &store;
    // The generator and the facade are given this same goal, so both work on one object. The
    // backdrop was built before the stage existed and therefore gets its generator only here.
    auto& goal = *Copy(GoalTemplatePath).GetComponent<GoalObject>();
    generator.goal = &goal;
    backdrop.stage = &generator;
    auto& facade = stageObject.AddComponent<StageFacade>();
    facade.SetGenerator(&generator);
    facade.bgController = &backdrop;
    facade.goal = &goal;
    facade.startScaffold = &Copy(StartScaffoldTemplatePath);
    facade.SideWall = rig.sideWall;

    // Made before the follower pool and the hero, so that the manager already exists when they are
    // built.
    BuildSkinManager(&controller.transform());
    facade.playerMimicryCharacterPool = &BuildFollowerPool();
    // Null when the asset is missing. The hero is then built from default settings, and the debug
    // menu further down keeps its own default jump power.
    const auto* playerSettings = engine::Resources::LoadSettings<PlayerSettings>(PlayerSettings::Path);
    auto& hero = BuildPlayer(engine::Host::Current(), playerSettings ? *playerSettings : PlayerSettings{});
    rig.controller->target = hero.transform();
    rig.goalCamera->playerTransform = hero.transform();

    auto& lines = BuildLines(engine::Host::Current(), LineSettings::Get());
    hero.lineController = &lines;
    // The first bounce starts the camera following.
    engine::Ref<CameraController> follow = rig.controller;
    lines.LineCollider()->OnHitPlayer.AddListener([follow] {
        if (auto* camera = follow.Get()) camera->OnHitPlayer();
    });
    BuildTouchInput(controller);

    EffectsSceneParts parts;
    parts.controller = &controller;
    parts.hero = &hero;
    parts.lines = &lines;
    parts.stage = &facade;
    parts.cameraController = rig.controller;
    parts.userData = &userData;
    parts.lineFillColor = LineSettings::Get().rubberFillColor;
    const auto effects = BuildEffects(parts);
    // Catching every waiting character of a part earns the hero's praise.
    engine::Ref<PlayerEffector> praise = effects.playerEffector;
    // Praise is a static of CharacterPart and can outlast this scene. Each load replaces it, and
    // the Ref check turns a call into nothing once the effector is gone.
    CharacterPart::Praise = [praise](const std::string& word) {
        if (auto* effector = praise.Get()) effector->Praise(word);
    };
    // The combo manager can be null, and the seek range hooks are then simply not set.
    if (auto* combo = effects.combo) {
        combo->setDefaultSeekRange = [] { MimicryCharacterPoint::SetDefaultSeekRange(); };
        combo->setFeverSeekRange = [] { MimicryCharacterPoint::SetFeverSeekRange(); };
    }

    GameScreensScene screensScene;
    screensScene.camera = rig.camera;
    screensScene.hero = &hero;
    screensScene.stage = &facade;
    // The screens call back into the loop; it exists by the time a player can tap them.
    screensScene.debugSetLevel = [](int level) {
        if (auto* loop = MyGameManager::Instance()) loop->DebugSetLevel(level);
    };
    screensScene.skipStage = [] {
        if (auto* loop = MyGameManager::Instance()) loop->SkipStage();
    };
    engine::Ref<TimeScaleManager> slow = effects.timeScale;
    // Without a time scale manager, reading reports that slow motion is allowed and writing has no
    // effect, so the screens need no special case.
    screensScene.getCanSlow = [slow] { return slow ? slow->CanSlow : true; };
    screensScene.setCanSlow = [slow](bool value) {
        if (auto* manager = slow.Get()) manager->CanSlow = value;
    };
    const auto screens = BuildGameScreens(screensScene);

    // Present in every build; it shows and wires itself in development builds only.
    DebugMenuTuning tuning;
    tuning.jumpPower = playerSettings ? playerSettings->jumpPower : tuning.jumpPower;
    // Reads the saved line length, or LinePainter's default when none is stored, so the menu
    // starts from the same preference key that LinePainter defines.
    tuning.lineLength =
        engine::Preferences::GetFloat(LinePainter::LineLengthKey, LinePainter::DefaultLineLength);
    tuning.cameraDistance = cameraSettings.defaultStartDistanceY;
    BuildDebugMenu(tuning);

    // The loop is added after everything it drives has been built. Until this line the screens'
    // callbacks can find no loop from this build, which is why they test Instance() for null.
    auto& manager = controller.AddComponent<MyGameManager>();
    manager.player = &hero;
    manager.stage = &facade;
    manager.cameraController = rig.controller;
    manager.goalCamera = rig.goalCamera;
    manager.lineController = &lines;
    manager.helfPoint = effects.helfPoint;
    manager.fadeImage = screens.fadeImage;
    for (auto* fireworks : effects.goalParticles) manager.goalParticles.emplace_back(fireworks);

    // The title's skin button opens the shop, which takes the screen from the game's camera and screens.
    SkinShopScene shopScene;
    shopScene.mainCamera = rig.camera;
    shopScene.hero = &hero;
    shopScene.followerPool = facade.playerMimicryCharacterPool.Get();
    auto& screensCanvas = screens.uiManager->gameObject();
    shopScene.canvasContainer = &screensCanvas;
    if (effects.coinPresenter) {
        // The running coin counter's canvas: the root above the presenter.
        auto* top = &effects.coinPresenter->transform();
        while (top->parent()) top = top->parent();
        shopScene.otherCanvases.push_back(&top->gameObject());
    }
    shopScene.panelSwitcher = screensCanvas.GetComponent<PanelSwitcher>();
    // When the screens hold no title panel, openButton keeps its default and the shop is still
    // built.
    if (auto* title = screensCanvas.GetComponentInChildren<TitlePanel>(true))
        shopScene.openButton = title->skinButton.Get();
    BuildSkinShop(shopScene);

    // Comes last because it registers the values found in the current scene, so a component added
    // after it would be missed.
    RegisterSceneRemoteValues();
}

}  // namespace

void RegisterSceneRemoteValues() {
    // A binding starts at its default: a document already active from an earlier start is applied at once,
    // so a start whose fetch fails still plays on the last good one.
    namespace rc = platform::remoteconfig;
    // Registration has to precede the loop, which walks the resulting bindings. Only keys whose
    // value came from the remote document are updated; a key answered from any other source keeps
    // the default its binding started with.
    auto& remoteConfig = VirovIvevez::RemoteConfigManager::Instance();
    remoteConfig.RegisterRemoteConfigValuesInCurrentScene();
    for (const auto& [key, binding] : remoteConfig.Bindings())
        if (rc::FirebaseRemoteConfig::GetValue(key).Source == rc::ValueSource::RemoteValue)
            binding->UpdateValue();
}

// Nothing is built here: BuildGameScene is only stored under the scene's name and runs on load.
// The templates are registered first, so they are ready whenever that load happens.
void RegisterGameScene() {
    TovariUtilities::RegisterToolkitTemplates();
    RegisterStagePartTemplates();
    RegisterCharacterAnimator();
    RegisterSkinTemplates();
    RegisterSkinShopTemplates();
    engine::Scenes::Register(kGameSceneName, BuildGameScene);
}
