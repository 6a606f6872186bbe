/*
 * Registers two scenes for trying things out: one lays out a generated stage to scroll through,
 * the other shows a character whose picture can be saved. Each scene has a builder that creates
 * its objects in code and connects the components by pointers. RegisterTestScenes sets up the
 * templates the builders depend on and stores the builders under their scene names. Both builders
 * reset the GameManager first, so that state from an earlier scene does not carry over.
 */
#include "game/scene/TestScenes.h"

#include <cassert>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/TestSceneManager.h"
#include "game/flow/TestView.h"
#include "game/flow/ThumbnailMaker.h"
#include "game/scene/CharacterArt.h"
#include "game/scene/FollowerPoolBuilder.h"
#include "game/scene/StagePartTemplates.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/ActorFacade.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/CameraSettings.h"
#include "game/world/GameManager.h"
#include "game/world/GoalObject.h"
#include "game/world/StageGenerator.h"
#include "game/world/StagePartStore.h"
#include "game/world/TagName.h"

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

const Color kInk{0.16f, 0.19f, 0.28f, 1};

// Tags the object as the main camera, so code that looks for that tag finds it. The orthographic
// size is half the height of the view.
engine::Camera& BuildCamera(Vector3 position, float orthographicSize, Color background) {
    auto& object = engine::CreateObject("Main Camera");
    object.SetTag(TagName::MainCamera);
    object.transform().SetPosition(position);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = background;
    return camera;
}

// A line of text on a screen canvas, anchored at the top or bottom edge (reference units).
engine::Text& AddCaption(engine::Transform& canvas, const std::string& content, float anchorY, float y,
                         int size) {
    auto& object = engine::CreateUiObject("Caption", &canvas);
    auto& rect = engine::RectOf(object);
    // Both anchors share one y, so the height comes from the size delta alone, while the width
    // follows the canvas less 60 units. The offset y must point inwards: negative at the top edge,
    // positive at the bottom.
    rect.SetAnchors({0, anchorY}, {1, anchorY});
    rect.SetSizeDelta({-60, 110});
    rect.SetAnchoredPosition({0, y});
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(kInk);
    text.SetAnchor(engine::TextAnchor::MiddleCenter);
    // A caption is for reading only and must not catch pointer input meant for something else.
    text.SetRaycastTarget(false);
    return text;
}

engine::Transform& BuildCaptionCanvas() {
    auto& object = engine::CreateUiObject("CaptionCanvas");
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasScaler>();
    return object.transform();
}

void BuildStageTest() {
    GameManager::Instance().Reset();
    // The parts are shown, not played: nothing falls.
    engine::Physics2D::SetGravity({0, 0});
    engine::InputSystem::Of(engine::Host::Current());
    auto& stageObject = engine::CreateObject("Stage");
    auto& store = stageObject.AddComponent<StagePartStore>();
    auto& generator = stageObject.AddComponent<StageGenerator>();
    generator.partStore = &store;
    generator.startPos = generator.settings.startPos;
    // Takes x and z from the settings' start position but the height from startY.
    generator.startPos.y = generator.settings.startY;

    // The view opens on the column's first parts; the arrows go on from there.
    const auto& cameraSettings = CameraSettings::Get();
    Vector3 cameraAt = cameraSettings.startPosition;
    // Raises the camera by 0.6 of the half height, which puts the column's start a fifth of the
    // way up the view. With a half height of 30 the camera is 18 above the start and the lower
    // edge 12 below it.
    cameraAt.y = generator.startPos.y + cameraSettings.orthographicSize * 0.6f;
    // White stands in when no background colours are set, because front() on an empty list is
    // undefined.
    auto& camera =
        BuildCamera(cameraAt, cameraSettings.orthographicSize,
                    cameraSettings.bgColors.empty() ? Color::white() : cameraSettings.bgColors.front());
    // Without a registered goal template the generator's goal keeps its default. The generator
    // gets a fresh instance, not the template itself.
    if (const auto* goal = engine::Templates::Find(GoalTemplatePath))
        generator.goal = engine::Instantiate(*goal).GetComponent<GoalObject>();

    // Where the column starts, for whoever lays the scene out; not shown when it runs.
    auto& guide = engine::CreateObject("StartGuide");
    guide.transform().SetPosition(generator.startPos);
    guide.AddComponent<TestView>();

    auto& canvas = BuildCaptionCanvas();
    AddCaption(canvas, "A rebuild   G new seed   \u2191 \u2193 scroll", 1, -80, 54);
    // Starts empty; the manager receives it as seedText.
    auto& seed = AddCaption(canvas, "", 1, -170, 46);

    auto& manager = engine::CreateObject("TestSceneManager").AddComponent<TestSceneManager>();
    manager.generator = &generator;
    manager.speed = 30;
    manager.seedText = &seed;
    manager.cameraTransform = camera.transform();
    // The level's settings and the length go in before GenerateData, which works from them.
    manager.data.GenerateSettings = generator.settings.ForLevel(1);
    manager.data.StageLength = 5;
    // The scene opens on the stage of the data's own seed.
    manager.data.GenerateData(store);
    // Comes last, once the generator, the captions, the camera and the data are all in place.
    manager.GenerateStage();
}

void BuildThumbnailMaker() {
    GameManager::Instance().Reset();
    engine::InputSystem::Of(engine::Host::Current());
    // About 150 pixels a unit at 414x736: the figure fills the middle square at a little over twice
    // its sprites' own resolution.
    BuildCamera({0, 0.1f, -10}, 2.4f, {0.96f, 0.95f, 0.92f, 1});
    BuildSkinManager();

    auto& character = engine::CreateObject("Character");
    character.AddComponent<ActorAnimationChanger>();
    character.AddComponent<ActorFacade>();
    auto& skinChanger = character.AddComponent<ActorSkinChanger>();
    // Neither scaled nor shifted, so the framing depends on the camera alone.
    skinChanger.scale = 1;
    skinChanger.offset = Vector3::zero();

    // Below the middle square that is saved.
    auto& canvas = BuildCaptionCanvas();
    AddCaption(canvas, "C save thumbnail   \u2190 \u2192 skin", 0, 110, 54);

    auto& maker = engine::CreateObject("ThumbnailMaker").AddComponent<ThumbnailMaker>();
    // The maker works on the character through this pointer, so the character is built first.
    maker.skinChanger = &skinChanger;
}

}  // namespace

// Call this before loading either scene. Templates are looked up by path when a builder runs, so
// they have to be registered by then.
void RegisterTestScenes() {
    RegisterStagePartTemplates();
    RegisterCharacterAnimator();
    RegisterSkinTemplates();
    engine::Scenes::Register(kStageTestSceneName, BuildStageTest);
    engine::Scenes::Register(kThumbnailMakerSceneName, BuildThumbnailMaker);
}
