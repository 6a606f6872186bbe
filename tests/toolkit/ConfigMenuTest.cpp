/*
 * Drives the settings menu and several scene and render components through a simulated engine
 * world and checks the state they leave behind. The menu tests build a small UI by hand, advance
 * it frame by frame with world.Step, and click by invoking button events directly. Sound and
 * vibration switches are then read back both through GameConfig or the vibration manager and
 * through the saved preferences, so a change that reaches only one side fails. The later tests use
 * a lighter fixture with just a world and create their own cameras, renderers and buttons. Frame
 * counts matter throughout: a step advances about 1/60 s, so 10 steps are roughly 0.17 s.
 */
#include "toolkit/ConfigMenu.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/VibrationManager.h"
#include "platform/haptics/Haptics.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "toolkit/BillboardSprite.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/FPSCounter.h"
#include "toolkit/GameConfig.h"
#include "toolkit/IsRendered.h"
#include "toolkit/LoadSceneButton.h"
#include "toolkit/LoadSceneManager.h"
#include "toolkit/MyVibrationManager.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/RendererColorChanger.h"

using namespace TovariUtilities;
using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using engine::Vector3;

namespace {

// A settings menu as scene data builds it: a gear button, a container, and one toggle for sound and one
// for vibration, each with its on and off visuals. Sound is switched through the audio manager's saved
// mute flag, stood in for here by the same parameter on the same key.
class ConfigMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open answers with something false on success. It comes before masterMute is created, so
        // the parameter's saves land in this test's own folder.
        ASSERT_FALSE(Preferences::Open(folder / "preferences.db"));
        masterMute = std::make_unique<RegisterBoolParameter>("MasterMute", false);
        // Both directions invert, because the config asks "is sound on" while the stored flag says
        // "is sound muted": enabling sound with true stores false.
        GameConfig::UseAudioSwitch([this] { return !masterMute->GetValue(); },
                                   [this](bool enable) { masterMute->SetValue(!enable); });
    }
    // The two lambdas hold this fixture's this pointer, so they are replaced with empty ones
    // before the fixture and masterMute are destroyed.
    void TearDown() override { GameConfig::UseAudioSwitch({}, {}); }

    // Builds one toggle but does not wire it: the click handler is attached by the menu's first
    // frame or by a direct Init call.
    ConfigButton& MakeToggle(const std::string& name, ConfigValueName value, engine::Transform& parent) {
        auto& object = engine::CreateUiObject(name, &parent);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<ConfigButton>();
        button.valueName = value;
        button.enableVisual = engine::CreateUiObject("On", &object.transform());
        button.disableVisual = engine::CreateUiObject("Off", &object.transform());
        return button;
    }

    // Leaves sound and vibration pointing into the new scene. The menu's references are assigned
    // after AddComponent but before EndConstruction, so they are complete by the time construction
    // closes.
    ConfigMenu& MakeMenu() {
        auto& host = engine::Host::Current();
        host.BeginConstruction();
        auto& root = engine::CreateUiObject("ConfigMenu");
        root.AddComponent<engine::Canvas>();
        auto& gear = engine::CreateUiObject("Gear", &root.transform());
        gear.AddComponent<engine::Image>();
        auto& gearButton = gear.AddComponent<engine::Button>();
        auto& body = engine::CreateUiObject("Container", &root.transform());
        auto& group = body.AddComponent<engine::CanvasGroup>();
        sound = &MakeToggle("Sound", ConfigValueName::AudioEnable, body.transform());
        vibration = &MakeToggle("Vibration", ConfigValueName::UseVibration, body.transform());
        auto& menu = root.AddComponent<ConfigMenu>();
        menu.container = group;
        menu.viewConfigButton = gearButton;
        // The order here is the order in which the buttons pop in: sound at once, vibration 0.1 s
        // later. The pop tests rely on it.
        menu.configButtons = {*sound, *vibration};
        host.EndConstruction();
        return menu;
    }
    // Fires the event itself, with no pointer input or hit testing involved.
    static void Click(engine::Button& button) { button.onClick.Invoke(); }
    static void Click(ConfigButton& button) { button.OnClick().Invoke(); }
    // Requires the two visuals to be opposite. If both were active, or neither, the answer would
    // be false for either value of enabled.
    static bool Shows(const ConfigButton& button, bool enabled) {
        return button.enableVisual.Get()->activeSelf() == enabled &&
               button.disableVisual.Get()->activeSelf() == !enabled;
    }

    // Members are destroyed in reverse order: the parameter first, then the world, and the folder
    // with the preferences file last.
    engine::testing::TempFolder folder;
    engine::testing::World world;
    std::unique_ptr<RegisterBoolParameter> masterMute;
    // Not owned: the scene holds the buttons. Null until MakeMenu has run.
    ConfigButton* sound = nullptr;
    ConfigButton* vibration = nullptr;
};

TEST_F(ConfigMenuTest, TogglesSwitchSoundAndVibrationAndSaveBoth) {
    masterMute->SetValue(true);  // sound muted before the menu opens
    // Sets a known starting value, so the first click on vibration must turn it off.
    GameConfig::Instance().OnChangeValue(ConfigValueName::UseVibration, true);
    MakeMenu();
    world.Step();  // the menu's first frame wires the buttons
    EXPECT_TRUE(Shows(*sound, false)) << "muted sound starts on its off visual";
    EXPECT_TRUE(Shows(*vibration, true));

    sound->Init();  // wired a second time: one click must still be one switch
    vibration->Init();
    // Drops whatever the setup may have played, so the counts below cover only the clicks.
    platform::haptics::Device::ClearCalls();

    // A handler attached twice would flip the flag on and straight off again, and the next check
    // would still find the off visual.
    Click(*sound);
    EXPECT_TRUE(Shows(*sound, true));
    EXPECT_TRUE(GameConfig::Instance().GetValue(ConfigValueName::AudioEnable));
    // The fallback of -1 tells a missing key apart from a saved 0. Sound on is stored as mute 0,
    // sound off as mute 1.
    EXPECT_EQ(Preferences::GetInt("MasterMute", -1), 0);

    Click(*vibration);
    EXPECT_TRUE(Shows(*vibration, false));
    EXPECT_FALSE(MyVibrationManager::Instance().Enable());
    EXPECT_EQ(Preferences::GetInt("VibrationEnable", -1), 0);
    EXPECT_TRUE(platform::haptics::Device::Calls().empty());

    Click(*vibration);
    EXPECT_EQ(Preferences::GetInt("VibrationEnable", -1), 1);
    EXPECT_EQ(platform::haptics::Device::Calls().size(), 1u) << "turning it on plays one sample";
    Click(*sound);
    EXPECT_EQ(Preferences::GetInt("MasterMute", -1), 1);
    EXPECT_TRUE(Shows(*sound, false));
}

TEST_F(ConfigMenuTest, GearPopsTheButtonsInTurnAndClosesWithAFade) {
    auto& menu = MakeMenu();
    auto& group = *menu.container.Get();
    EXPECT_TRUE(group.gameObject().activeSelf());
    // No click has happened yet; this fade starts by itself when the menu is enabled.
    world.Step(10);
    EXPECT_LT(group.alpha, 0.7f) << "enabling the menu fades it out from 1";
    world.Step(10);
    EXPECT_FALSE(group.gameObject().activeSelf());

    Click(*menu.viewConfigButton.Get());
    EXPECT_TRUE(menu.IsShow());
    EXPECT_TRUE(group.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 1);
    // No frame has run since the click, so the first button must be activated inside the click
    // itself.
    EXPECT_TRUE(sound->gameObject().activeSelf());
    EXPECT_FALSE(vibration->gameObject().activeSelf()) << "the next one waits 0.1 s";
    // The peak is sampled every frame because the overshoot is gone by the end, when the scale has
    // settled back to exactly 1.
    float largest = 0;
    // Thirty frames are about 0.5 s, enough for the 0.1 s wait and the first button's whole pop.
    for (int i = 0; i < 30; ++i) {
        world.Step();
        largest = std::max(largest, sound->transform().localScale().x);
    }
    EXPECT_TRUE(vibration->gameObject().activeSelf());
    EXPECT_GT(largest, 1.05f) << "each button overshoots as it grows";
    EXPECT_FLOAT_EQ(sound->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(sound->Alpha(), 1);

    // The same gear button both opens and closes; which one happens depends on whether the menu is
    // showing.
    Click(*menu.viewConfigButton.Get());
    EXPECT_FALSE(menu.IsShow());
    world.Step(20);
    EXPECT_FALSE(group.gameObject().activeSelf());
}

TEST_F(ConfigMenuTest, AtTimeScaleZeroOnlyTheFirstButtonShowsAndTheCloseNeverEnds) {
    auto& menu = MakeMenu();
    // Lets the opening fade finish at normal speed before time stops; otherwise it would still be
    // pending when the menu is shown.
    world.Step(20);
    engine::Time::SetTimeScale(0);
    menu.ShowMenu();
    world.Step(40);
    EXPECT_FLOAT_EQ(sound->transform().localScale().x, 1) << "the pop runs in unscaled time";
    EXPECT_FALSE(vibration->gameObject().activeSelf()) << "the 0.1 s wait is scaled";
    // The closing fade runs in scaled time, so at scale 0 it makes no progress: alpha stays at 1
    // and the container stays active however many frames pass.
    menu.HideMenu();
    world.Step(40);
    EXPECT_TRUE(menu.container.Get()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(menu.container.Get()->alpha, 1);
}

// ---- scene button and render utilities ----

class SceneUtilityTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(SceneUtilityTest, LoadSceneButtonWithoutANameNeverCoversTheScreen) {
    engine::Scenes::Register("ButtonTarget", [] {});
    auto& managerObject = engine::CreateObject("LoadSceneManager");
    managerObject.SetTag("GameController");
    auto& manager = managerObject.AddComponent<LoadSceneManager>();
    auto& cover = engine::CreateUiObject("Panel", &managerObject.transform());
    manager.panel = cover.AddComponent<engine::Image>();
    // Starts hidden, so finding it active later can only come from a fade being started.
    cover.SetActive(false);

    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& object = engine::CreateUiObject("Load");
    auto& button = object.AddComponent<engine::Button>();
    auto& loader = object.AddComponent<LoadSceneButton>();
    host.EndConstruction();

    LogCapture capture;
    button.onClick.Invoke();
    // Ninety frames, about 1.5 s, leave room for a delayed fade to show itself.
    world.Step(90);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "no scene name"), 1);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_FALSE(cover.activeSelf()) << "nothing covers the screen";

    // The counterpart to the first click: with a name set, the same button does raise the cover,
    // which shows that the earlier checks could have failed.
    loader.loadSceneName = "ButtonTarget";
    button.onClick.Invoke();
    EXPECT_TRUE(manager.IsFading());
    EXPECT_TRUE(cover.activeSelf());
    engine::Scenes::Unregister("ButtonTarget");
}

TEST_F(SceneUtilityTest, BillboardTurnsOnlyAboutTheVerticalAxis) {
    // Yaw is the angle of the horizontal offset from object to camera, with 57.29578 converting
    // radians to degrees. For the camera at (3, 10, -4) and the object at (0, 2, 0) it is atan2(3,
    // -4), about 143.13 degrees; the height difference of 8 plays no part.
    struct Case {
        const char* what;
        Vector3 camera;
        float expectedYawDegrees;
    } cases[] = {
        {"camera behind, to the right", {3, 10, -4}, std::atan2(3.0f, -4.0f) * 57.29578f},
        {"camera in front", {0, -5, 6}, 0},
    };
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    auto& object = engine::CreateObject("Tree");
    object.transform().SetPosition({0, 2, 0});
    object.AddComponent<BillboardSprite>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cameraObject.transform().SetPosition(c.camera);
        // Clears the turn left by the previous case.
        object.transform().SetRotation(engine::Quaternion::identity());
        world.Step(5);  // more than the 0.05 s interval
        const Vector3 forward = object.transform().rotation() * Vector3::forward();
        EXPECT_NEAR(forward.y, 0, 1e-5f) << "no tilt towards the camera's height";
        EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, c.expectedYawDegrees, 1e-2f);
        EXPECT_FLOAT_EQ(object.transform().position().y, 2);
    }
}

// With the camera straight above, the horizontal offset is zero and gives no direction to face.
// Normalising it could yield NaN, so the old rotation has to stay.
TEST_F(SceneUtilityTest, BillboardUnderTheCameraKeepsItsRotation) {
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({1, 10, 1});
    auto& object = engine::CreateObject("Tree");
    object.transform().SetPosition({1, 0, 1});
    // A start other than identity, so a reset to no rotation would be noticed.
    const auto turned = engine::Quaternion::Euler({0, 30, 0});
    object.transform().SetRotation(turned);
    object.AddComponent<BillboardSprite>();
    world.Step(10);
    const auto rotation = object.transform().rotation();
    EXPECT_FALSE(std::isnan(rotation.x) || std::isnan(rotation.y) || std::isnan(rotation.z) ||
                 std::isnan(rotation.w));
    EXPECT_NEAR(object.transform().eulerAngles().y, 30, 1e-3f);
}

TEST_F(SceneUtilityTest, ColorChangerTintsEveryLiveRendererThroughItsBlock) {
    auto& changer = engine::CreateObject("Changer").AddComponent<RendererColorChanger>();
    EXPECT_EQ(changer.GetColor(), Color(0, 0, 0, 0)) << "nothing set yet";
    auto& kept = engine::CreateObject("A").AddComponent<engine::SpriteRenderer>();
    auto& gone = engine::CreateObject("B").AddComponent<engine::SpriteRenderer>();
    changer.rends = {kept, gone};
    // Leaves a dead entry in rends after the next frame; SetColor has to pass over it and still
    // reach the live renderer.
    engine::Destroy(gone.gameObject());
    world.Step();
    const Color tint(0.2f, 0.6f, 0.9f, 1);
    changer.SetColor(tint);
    EXPECT_EQ(changer.GetColor(), tint);
    EXPECT_EQ(kept.Tint(), tint);
    EXPECT_EQ(kept.materialColor, Color::white()) << "the material is left alone";
}

TEST_F(SceneUtilityTest, IsRenderedFollowsTheMainCameraView) {
    auto& cameraObject = engine::CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>();
    auto& object = engine::CreateObject("Coin");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Sprite::WhiteSquare();
    auto& seen = object.AddComponent<IsRendered>();
    world.Step(2);
    EXPECT_TRUE(seen.WasRendered());
    object.transform().SetPosition({0, 100, 0});
    world.Step(2);
    EXPECT_FALSE(seen.WasRendered()) << "out of the view";
    // Back in view first, so that only the disabled renderer can explain the next false.
    object.transform().SetPosition({0, 0, 0});
    renderer.SetEnabled(false);
    world.Step(2);
    EXPECT_FALSE(seen.WasRendered()) << "a disabled renderer draws nothing";
}

TEST_F(SceneUtilityTest, FpsCounterShowsFramesPerRealSecond) {
    auto& object = engine::CreateUiObject("Fps");
    object.AddComponent<engine::Text>();
    object.AddComponent<CanvasTextBasic>();
    auto& number = object.AddComponent<NumberText>();
    auto& counter = object.AddComponent<FPSCounter>();
    counter.numberText = number;
    // At half speed, 32 frames last about 0.53 s of real time but 0.27 s of game time. A counter
    // dividing by game time would show about 120 instead of 60.
    engine::Time::SetTimeScale(0.5f);  // real time, not game time
    world.Step(32);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(number.GetValue(), 60, 1);
}

}  // namespace
