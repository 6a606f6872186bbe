// The debug menu in the real game scene, headless: only in development builds, its sliders and
// switches reaching the game, the level jump from the title and from a play, the clear of the saved
// data behind its dialog, the skins unlocked, and the faults found in review around level jumps
// (touch left off after a giant's growth, start-check listeners left in a stopped routine).
#include "game/flow/DebugMenu.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MySkinGroup.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/MySlider.h"
#include "game/flow/TimeScaleManager.h"
#include "game/flow/UIManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/CameraController.h"
#include "game/world/GameManager.h"
#include "game/world/LineController.h"
#include "game/world/LinePainter.h"
#include "game/world/PerfectArea.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerJumper.h"
#include "game/world/PlayerPhysics.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/ads/DummyAdMediation.h"
#include "monetisation/store/PurchaseButton.h"
#include "monetisation/store/PurchaseManager.h"
#include "platform/store/Store.h"
#include "services/user/StageScoreManager.h"
#include "tests/support/Program.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "tests/support/World.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/ContinueButton.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/OkCancelDialog.h"
#include "toolkit/Panel.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SwipeGetter.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int Second = 60;  // frames

int SavedLevel() { return TovariUtilities::RegisterIntParameter("CurrentLevel", 1).GetValue(); }

// The game scene on a fresh data folder, as a development build (or not), with taps that go through
// the input system like the mouse's.
class DebugSession {
public:
    // With ads: the ad manager started, on a development build's dummy ads. With a root, the saved data
    // lives there (a later session is the next launch on it), else in a folder of its own.
    explicit DebugSession(bool dev, int level = 3, int coins = 0, bool withAds = false,
                          const std::filesystem::path& root = {})
        : root(root.empty() ? folder.Path() : root) {
        engine::Application::SetDevelopmentBuild(dev);
        EXPECT_EQ(engine::Preferences::Open(this->root / "preferences.db"), std::nullopt);
        EXPECT_EQ(engine::DataFolder::Open(this->root / "data"), std::nullopt);
        VirovIvevez::StageScoreManager::Default().Clear();
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        if (coins > 0) engine::Preferences::SetInt(TovariUtilities::MyUserDataManager::CoinNumKey, coins);
        RegisterGameScene();
        if (withAds) ads.emplace();
        world.emplace();
        if (ads) ads->Start();
        world->host().LoadScene(kGameSceneName);
    }
    ~DebugSession() {
        // The process ends: the host's end takes the store's memory and the purchase flow with it.
        world.reset();
        ads.reset();
    }

    DebugMenu& Menu() { return *engine::FindObjectOfType<DebugMenu>(); }
    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    PlayerFacade& Hero() { return *Manager().player.Get(); }
    GameState State() const { return GameManager::Instance().currentState; }
    int Level() const { return GameManager::Instance().CurrentLevel; }
    bool PanelShown() {
        auto* body = Menu().panel.Get();
        auto* group = body ? body->container.Get() : nullptr;
        return group && group->gameObject().activeInHierarchy();
    }
    TovariUtilities::SwipeGetter& Swipe() { return *TovariUtilities::SwipeGetter::Instance(); }
    const std::deque<engine::Ref<TovariUtilities::Dialog>>& Dialogs() {
        return TovariUtilities::DialogDisplayer::Instance()->CurrentViewDialog();
    }

    void Step(int frames = 1) { world->Step(frames); }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 10 * Second) {
        return world->StepUntil(condition, maxFrames);
    }
    bool WaitForReady() {
        Step(3);
        return StepUntil([&] { return State() == GameState::Ready; });
    }

    void TapAt(Vector2 pixels) { world->Tap(pixels); }
    // A tap on the middle of a UI object, as the player's finger would land.
    void Tap(engine::Component& widget) { TapAt(engine::testing::ScreenCentre(widget.gameObject())); }
    void Stroke(Vector3 from, Vector3 to) { world->Stroke(ToScreen(from), ToScreen(to)); }
    void DrawStartLine() {
        const auto at = Hero().transform().position();
        Stroke({at.x - 6, at.y - 8, 0}, {at.x + 6, at.y - 8, 0});
    }
    // The dummy ad now up, closed with its button.
    void CloseDummyAd() {
        VirovIvevez::DummyAds* view = nullptr;
        ASSERT_TRUE(
            StepUntil([&] { return (view = engine::FindObjectOfType<VirovIvevez::DummyAds>()); }, Second))
            << "a dummy ad shows";
        Step(10);
        Tap(*view->gameObject().GetComponentInChildren<engine::Button>());
        Step(2);
        EXPECT_FALSE(view->gameObject().activeInHierarchy());
    }
    bool WaitForRewardedVideo() {
        return StepUntil([] { return VirovIvevez::AdManager::Instance().IsRewardBasedVideoLoaded(); });
    }
    void CloseDialogs() {
        auto* dialogs = TovariUtilities::DialogDisplayer::Instance();
        while (!dialogs->CurrentViewDialog().empty()) dialogs->HideDialog();
        Step(30);
    }
    void StartPlay() {
        ASSERT_TRUE(WaitForReady());
        CloseDialogs();
        DrawStartLine();
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::InGame; }, Second));
    }
    // Opens the menu, types the level and closes it, all by taps.
    void JumpTo(const std::string& levelText) {
        Tap(*Menu().openButton);
        ASSERT_TRUE(PanelShown());
        auto& field = *Menu().currentLevel;
        Tap(field);
        ASSERT_TRUE(field.isFocused());
        while (!field.text().empty()) field.Backspace();
        field.TypeText(levelText);
        Step(15);  // the panel's fade in ends
        Tap(*Menu().closeButton);
    }

    engine::testing::TempFolder folder;
    const std::filesystem::path root;

private:
    static Vector2 ToScreen(Vector3 world) {
        const auto screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::TestAds> ads;
    std::optional<engine::testing::World> world;
};

// ---- only in development builds ----

TEST(DebugMenuBuild, OnlyADevelopmentBuildShowsAndWiresTheMenu) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development build" : "release build");
        DebugSession session(dev);
        ASSERT_TRUE(session.WaitForReady());
        auto& menu = session.Menu();
        EXPECT_EQ(menu.openButton->gameObject().activeSelf(), dev);
        EXPECT_FALSE(session.PanelShown());

        // Every control is pressed or moved straight through its own event, hidden or not.
        menu.openButton->OnClick().Invoke();
        EXPECT_EQ(session.PanelShown(), dev);
        if (!dev) {
            // Without the menu nothing of its panel is built: there is no control to reach.
            EXPECT_EQ(menu.panel.Get(), nullptr);
            EXPECT_EQ(menu.jumpPower.Get(), nullptr);
            EXPECT_EQ(menu.clearPrefsButton.Get(), nullptr);
            EXPECT_EQ(engine::FindObjectOfType<MySlider>(true), nullptr);
            EXPECT_EQ(SavedLevel(), 3);
            continue;
        }
        menu.jumpPower->slider->SetValue(21);
        menu.perfectArea->SetIsOn(true);
        menu.hasLife->SetIsOn(false);
        menu.clearPrefsButton->OnClick().Invoke();
        EXPECT_EQ(session.Hero().Jumper()->jumpPower == 21, dev);
        EXPECT_EQ(PerfectArea::CanUpdate, dev);
        EXPECT_EQ(engine::Preferences::HasKey("HasLife"), dev);
        EXPECT_EQ(session.Dialogs().size(), dev ? 1u : 0u) << "the clear asks first";
        EXPECT_EQ(SavedLevel(), 3);
    }
}

TEST(DebugMenuBuild, TheProgramDrawsTheOpenButtonFromTheFirstFrameWithDevOnly) {
    engine::testing::TempFolder folder;
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "no --dev");
        const auto shot = folder.Path() / (dev ? "dev.png" : "release.png");
        const auto run = engine::testing::RunProgram(
            std::string(dev ? "--dev " : "") + "--headless --frames 1 --screenshot '" + shot.string() +
                "' --data-dir '" + (folder.Path() / "data").string() + "'",
            folder.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        const auto image = engine::Bitmap::LoadPng(shot);
        ASSERT_TRUE(image);
        // The left end of the button's dark pill in the top-left corner, or the sky there.
        const auto pixel = image->GetPixel(12, image->height - 29);
        EXPECT_EQ(pixel.r + pixel.g + pixel.b < 3 * 160, dev) << int(pixel.r) << " " << int(pixel.g);
    }
}

TEST(DebugMenuBuild, TheBotPlaysOnWithoutOpeningTheMenu) {
    DebugSession session(true, 2);
    engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    bool opened = false;
    int bounces = 0;
    for (int frame = 0; frame < 40 * Second; ++frame) {
        session.Step();
        opened = opened || session.PanelShown();
        if (session.State() == GameState::InGame) bounces = std::max(bounces, session.Hero().JumpCount);
    }
    EXPECT_FALSE(opened);
    EXPECT_GT(bounces, 0) << "the bot played";
}

// ---- the test product ----

int TestProductsGranted() { return engine::Preferences::GetInt(DebugMenu::TestProductCountKey, 0); }

// Opens the menu and presses the test product's button once the store has filled it in.
void PressTestProduct(DebugSession& session) {
    ASSERT_TRUE(session.WaitForReady());
    session.CloseDialogs();
    session.Tap(*session.Menu().openButton);
    auto& buy = *session.Menu().testProductButton;
    ASSERT_TRUE(session.StepUntil([&] {
        return buy.state == VirovIvevez::PurchaseButton::ButtonState::Unpurchased;
    })) << "the store answers with the product";
    EXPECT_EQ(buy.priceLabel->text(), "$0.00");
    session.Step(15);  // the panel's fade in ends
    session.Tap(buy);
    ASSERT_TRUE(session.StepUntil([] { return platform::store::Store::IsDialogOnScreen(); }))
        << "the store asks";
}

TEST(DebugMenuPurchase, TheStoresDialogBuysOrCancelsTheTestProduct) {
    DebugSession session(true);
    PressTestProduct(session);
    session.TapAt(*platform::store::Store::BuyButtonScreenPosition());
    auto& status = *session.Menu().purchaseStatus;
    ASSERT_TRUE(session.StepUntil([] { return TestProductsGranted() == 1; }));
    EXPECT_EQ(status.text(), "Bought. Test products bought: 1");
    EXPECT_TRUE(platform::store::Store::PendingTransactions().empty()) << "confirmed once granted";

    // It is a consumable: the button takes another purchase, which the player may call off.
    auto& buy = *session.Menu().testProductButton;
    ASSERT_TRUE(session.StepUntil(
        [&] { return buy.state == VirovIvevez::PurchaseButton::ButtonState::Unpurchased; }));
    session.Tap(buy);
    ASSERT_TRUE(session.StepUntil([] { return platform::store::Store::IsDialogOnScreen(); }));
    session.TapAt(*platform::store::Store::CancelButtonScreenPosition());
    ASSERT_TRUE(session.StepUntil([&] { return status.text() != "Bought. Test products bought: 1"; }));
    EXPECT_EQ(status.text(), "Not bought: UserCancelled. Test products bought: 1");
    EXPECT_EQ(TestProductsGranted(), 1);
}

TEST(DebugMenuPurchase, APaymentCutOffBeforeItsGrantIsGrantedOnceOnTheNextLaunch) {
    engine::testing::TempFolder root;
    {
        DebugSession session(true, 3, 0, false, root.Path());
        PressTestProduct(session);
        session.TapAt(*platform::store::Store::BuyButtonScreenPosition());
        session.Step(2);  // paid; the store's answer is still on its way when the game is killed
        EXPECT_EQ(TestProductsGranted(), 0);
        EXPECT_EQ(platform::store::Store::PendingTransactions().size(), 1u);
    }
    for (int launch = 0; launch < 2; ++launch) {
        DebugSession session(true, 3, 0, false, root.Path());
        ASSERT_TRUE(session.WaitForReady());
        session.Step(60);
        EXPECT_EQ(TestProductsGranted(), 1) << "launch " << launch;
        EXPECT_TRUE(platform::store::Store::PendingTransactions().empty());
    }
}

// ---- sliders ----

// A bare slider and input under a canvas, built the way a scene is, so the values are set before it
// wakes.
struct SliderBench {
    engine::testing::World world;
    MySlider* slider = nullptr;
    std::vector<float> raised;

    explicit SliderBench(float min = 0, float max = 1, float start = 0.5f) {
        auto& host = world.host();
        host.BeginConstruction();
        auto& canvas = engine::CreateUiObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        auto& bar = engine::CreateUiObject("Slider", &canvas.transform()).AddComponent<engine::Slider>();
        auto& input = engine::CreateUiObject("Input", &canvas.transform()).AddComponent<engine::InputField>();
        input.contentType = engine::InputField::ContentType::DecimalNumber;
        slider = &bar.gameObject().AddComponent<MySlider>();
        slider->slider = &bar;
        slider->inputField = &input;
        slider->minValue = min;
        slider->maxValue = max;
        slider->defaultValue = start;
        host.EndConstruction();
        slider->OnValueChanged.AddListener([this](float value) { raised.push_back(value); });
        input.ActivateInputField();
    }
    engine::Slider& Bar() { return *slider->slider; }
    engine::InputField& Input() { return *slider->inputField; }
    void Type(const std::string& text) {
        Input().SetTextWithoutNotify("");
        raised.clear();
        Input().TypeText(text);
    }
};

TEST(MySliderTest, StartsAtItsDefaultInBothHalves) {
    {
        SliderBench code;  // the code defaults: 0 to 1 from 0.5
        EXPECT_EQ(code.Bar().minValue(), 0);
        EXPECT_EQ(code.Bar().maxValue(), 1);
        EXPECT_EQ(code.Bar().value(), 0.5f);
        EXPECT_EQ(code.Input().text(), "0.5");
        EXPECT_TRUE(code.raised.empty());
    }
    SliderBench scene(5, 40, 15);
    EXPECT_EQ(scene.Bar().value(), 15);
    EXPECT_EQ(scene.Input().text(), "15");
}

TEST(MySliderTest, TypedNumbersMoveTheSliderAndAreRaisedAsTyped) {
    struct Case {
        const char* typed;
        float slider;  // where the slider ends
    } cases[] = {
        {"5", 1},  // past the top: the slider stops at 1, and 5 is raised last
        {"-2", 0},
        {"0.25", 0.25f},  // "0", "0." and "0.2" on the way
        {"1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SliderBench bench;
        bench.Bar().SetValueWithoutNotify(0.6f);
        bench.Type(c.typed);
        EXPECT_EQ(bench.Bar().value(), c.slider);
        ASSERT_GE(bench.raised.size(), 2u) << "the slider's own change, then the number typed";
        EXPECT_EQ(bench.raised[bench.raised.size() - 2], c.slider);
        EXPECT_EQ(bench.raised.back(), std::stof(c.typed)) << "the number as typed is raised last";
        EXPECT_EQ(bench.Input().text(), MySlider::DecimalText(c.slider)) << "the box shows where it stands";
    }
}

TEST(MySliderTest, TextThatIsNoNumberIsIgnoredAndTheSliderWritesTheBox) {
    for (const char* text : {"", "-", ".", "1e", "inf", "nan", "1x", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(MySlider::ParseNumber(text));
    }
    EXPECT_EQ(MySlider::ParseNumber("+2"), 2);
    EXPECT_EQ(MySlider::ParseNumber(".5"), 0.5f);

    SliderBench bench(0, 10, 2);
    bench.Input().SetText("abc");  // a standard field would let letters through
    EXPECT_TRUE(bench.raised.empty());
    EXPECT_EQ(bench.Bar().value(), 2);
    bench.Bar().SetValue(7.5f);
    EXPECT_EQ(bench.Input().text(), "7.5");
    EXPECT_EQ(bench.raised, (std::vector<float>{7.5f})) << "once, not again from the box's own change";
}

// ---- the controls reach the game ----

TEST(DebugMenuControls, SlidersAndSwitchesSetTheGamesValues) {
    DebugSession session(true);
    ASSERT_TRUE(session.WaitForReady());
    auto& menu = session.Menu();
    session.Tap(*menu.openButton);
    ASSERT_TRUE(session.PanelShown());
    EXPECT_EQ(menu.jumpPower->slider->value(), session.Hero().Jumper()->jumpPower)
        << "the sliders start at the game's own values";
    EXPECT_EQ(menu.lineLength->slider->value(), session.Manager().lineController->Painter()->MaxLineLength());

    menu.jumpPower->slider->SetValue(18);
    menu.airDrag->inputField->SetText("1.5");
    menu.lineLength->slider->SetValue(22);
    menu.cameraDistance->slider->SetValue(-4);
    EXPECT_EQ(session.Hero().Jumper()->jumpPower, 18);
    EXPECT_EQ(session.Hero().Physics()->Body()->drag(), 1.5f);
    EXPECT_EQ(session.Manager().lineController->Painter()->MaxLineLength(), 22);
    EXPECT_EQ(session.Manager().cameraController->StartDistanceY, -4);

    struct Switch {
        const char* what;
        engine::Toggle* toggle;
        std::function<bool()> read;
    } switches[] = {
        {"free line", menu.lineType.Get(),
         [&] { return session.Manager().lineController->Painter()->IsFreeLine; }},
        {"perfect area", menu.perfectArea.Get(), [] { return PerfectArea::CanUpdate; }},
        {"slow motion", menu.slow.Get(), [] { return TimeScaleManager::Instance()->CanSlow; }},
        {"three stages, saved", menu.isThreeStageMode.Get(),
         [] { return engine::Preferences::GetInt("IsThreeStageMode", 0) == 1; }},
        {"lives, saved", menu.hasLife.Get(), [] { return engine::Preferences::GetInt("HasLife", 1) == 1; }},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.what);
        for (int click = 0; click < 2; ++click) {
            session.Tap(*s.toggle);  // by touch, as a player would
            EXPECT_EQ(s.read(), s.toggle->isOn());
        }
    }
    // The saved switches take effect when the loop next starts: the scene is loaded again.
    menu.isThreeStageMode->SetIsOn(true);
    menu.hasLife->SetIsOn(false);
    session.Step();
    engine::Host::Current().LoadScene(kGameSceneName);
    ASSERT_TRUE(session.WaitForReady());
    EXPECT_TRUE(session.Manager().IsThreeStageMode);
    EXPECT_FALSE(session.Manager().HasLife);
    session.Tap(*session.Menu().openButton);
    EXPECT_TRUE(session.Menu().isThreeStageMode->isOn()) << "opening shows the loop's own modes";
    EXPECT_FALSE(session.Menu().hasLife->isOn());
}

// ---- the level jump ----

TEST(DebugMenuLevel, CloseJumpsToTheTypedLevelAndKeepsThePlayForOtherText) {
    struct Case {
        const char* typed;
        int level;     // after the close
        bool restart;  // the loop starts again (from the title)
    } cases[] = {
        {"7", 7, true},  {"3", 3, true},                   // the same level: played again from its start
        {"0", 1, true},                                    // below 1: level 1
        {"-5", 1, true}, {"", 3, false}, {"-", 3, false},  // a sign alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DebugSession session(true, 3);
        session.StartPlay();
        session.JumpTo(c.typed);
        EXPECT_FALSE(session.Menu().currentLevel->isFocused());
        session.Step(Second);
        EXPECT_EQ(session.Level(), c.level);
        EXPECT_EQ(SavedLevel(), c.level);
        EXPECT_EQ(session.State(), c.restart ? GameState::Ready : GameState::InGame);
        EXPECT_FALSE(session.PanelShown());
    }
    EXPECT_FALSE(DebugMenu::ParseLevel("abc"));
    EXPECT_FALSE(DebugMenu::ParseLevel("4.5"));
    EXPECT_FALSE(DebugMenu::ParseLevel("99999999999")) << "past int";
    EXPECT_EQ(DebugMenu::ParseLevel("+12"), 12);
}

// Touch works after a level change (a jump, or a skip), whether it came from the title while the start
// check listened, from a play, or in the middle of the giant's growth (which holds touch off meanwhile).
TEST(DebugMenuLevel, TouchWorksAfterALevelChangeFromTheTitleAPlayOrAGiantsGrowth) {
    enum class From { Title, Play, Giant, SkipFromTitle };
    struct Case {
        const char* what;
        From from;
        int level;  // after the change
    } cases[] = {
        {"the title", From::Title, 6},
        {"a play", From::Play, 6},
        {"the giant's growth", From::Giant, 6},
        {"a skip from the title, not the menu", From::SkipFromTitle, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DebugSession session(true, 4, 0, true);
        auto& swipe = session.Swipe();
        ASSERT_TRUE(session.WaitForReady());
        ASSERT_TRUE(session.WaitForRewardedVideo());
        session.CloseDialogs();
        const int listening = swipe.onTouchEnd.ListenerCount();
        if (c.from == From::Play || c.from == From::Giant) session.StartPlay();
        if (c.from == From::Giant) {
            session.Hero().Giant();
            session.Step(10);
            ASSERT_FALSE(swipe.CanTouch) << "the growth holds touch off";
        }
        if (c.from == From::SkipFromTitle) {
            session.Manager().SkipStage();
            session.CloseDummyAd();
        } else {
            session.JumpTo("6");
        }
        ASSERT_TRUE(session.StepUntil(
            [&] { return session.State() == GameState::Ready && session.Level() == c.level; }, 5 * Second));
        session.Step(5);
        EXPECT_TRUE(swipe.CanTouch);
        EXPECT_EQ(swipe.onTouchEnd.ListenerCount(), listening) << "the stopped start check left its listener";
        EXPECT_FALSE(session.Hero().IsGiant());
        EXPECT_EQ(session.Hero().transform().localScale().x, 1);
        // Touch ends that the stopped routine would have heard; under AddressSanitizer a listener
        // left behind writes into its freed frame here.
        session.TapAt({30, 300});
        session.CloseDialogs();  // a new level may announce a skin
        session.DrawStartLine();
        EXPECT_TRUE(session.StepUntil([&] { return session.State() == GameState::InGame; }, Second))
            << "a line under the hero starts the next play";
    }
}

TEST(DebugMenuLevel, AJumpWhileAGrantedContinueWaitsForItsTouchLeavesNoListener) {
    DebugSession session(true, 4, 0, true);
    ASSERT_TRUE(session.WaitForReady());
    ASSERT_TRUE(session.WaitForRewardedVideo());
    session.Manager().IsThreeStageMode = true;  // a continue is offered past a level's first stage
    session.Manager().SetCurrentStageIndex(1);
    auto& swipe = session.Swipe();
    const int listening = swipe.onTouchEnd.ListenerCount();  // the start check's among them
    session.StartPlay();
    session.Manager().HasLife = false;
    session.Manager().SetLifePoint(1);
    session.Manager().OnDead(Vector3::up() * 100, CauseOfDeath::Fall);
    auto* ui = UIManager::Instance();
    auto& offer = *ui->GameOverPanel()->continueButton;
    ASSERT_TRUE(session.StepUntil([&] { return offer.IsCountingDown(); }, Second));
    offer.OnClick().Invoke();
    session.CloseDummyAd();
    // Back on the title, the start check and the refill both wait for the next touch.
    ASSERT_TRUE(session.StepUntil(
        [&] {
            return session.State() == GameState::Ready && swipe.onTouchEnd.ListenerCount() == listening + 1;
        },
        5 * Second));
    session.JumpTo("5");
    ASSERT_TRUE(
        session.StepUntil([&] { return session.Level() == 5 && session.State() == GameState::Ready; }));
    session.Step(5);
    EXPECT_EQ(swipe.onTouchEnd.ListenerCount(), listening) << "the new start check's alone";
    session.TapAt({30, 300});
    session.Step(5);
    EXPECT_EQ(session.Manager().ContinueCount(), 0) << "the stopped refill counts no continue";
}

// ---- saved data and skins ----

TEST(DebugMenuClear, SavedDataIsDeletedOnlyOnOkAndNoCachedValueComesBack) {
    DebugSession session(true, 7, 500);
    ASSERT_TRUE(session.WaitForReady());
    session.CloseDialogs();
    auto& menu = session.Menu();
    session.Tap(*menu.openButton);
    session.Step(15);
    session.Tap(*menu.clearPrefsButton);
    ASSERT_EQ(session.Dialogs().size(), 1u);
    auto* dialog = dynamic_cast<TovariUtilities::OkCancelDialog*>(session.Dialogs().front().Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Message()->Text(), DebugMenu::ClearPrefsMessage);
    session.Step(30);
    EXPECT_EQ(SavedLevel(), 7) << "nothing is deleted while the dialog asks";
    session.Tap(*dialog->cancelButton);
    session.Step(30);
    EXPECT_TRUE(session.Dialogs().empty());
    EXPECT_EQ(SavedLevel(), 7);
    EXPECT_EQ(engine::Preferences::GetInt(TovariUtilities::MyUserDataManager::CoinNumKey, 0), 500);

    session.Tap(*menu.clearPrefsButton);
    session.Step(30);
    dialog = dynamic_cast<TovariUtilities::OkCancelDialog*>(session.Dialogs().front().Get());
    ASSERT_NE(dialog, nullptr);
    session.Tap(*dialog->okButton);
    EXPECT_FALSE(engine::Preferences::HasKey("CurrentLevel"));
    EXPECT_FALSE(engine::Preferences::HasKey(TovariUtilities::MyUserDataManager::CoinNumKey));

    // The scene starts again from the empty store: its objects hold no value from before.
    ASSERT_TRUE(session.WaitForReady());
    EXPECT_EQ(session.Level(), 1);
    auto* data = TovariUtilities::MyUserDataManager::Instance();
    EXPECT_EQ(data->CurrentCoinNum(), 0);
    data->CoinNumParameter().SetValue(data->CurrentCoinNum() + 3);
    EXPECT_EQ(engine::Preferences::GetInt(TovariUtilities::MyUserDataManager::CoinNumKey, 0), 3)
        << "a coin gained after the clear is saved on top of 0, not of 500";
    session.StartPlay();
    session.Manager().OnGoal();
    ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::StageClear; }, 2));
    EXPECT_EQ(SavedLevel(), 2) << "level 1 cleared, not level 7";
}

TEST(DebugMenuSkins, UnlockAllAsksFirstThenUnlocksEveryCharacterSkin) {
    DebugSession session(true);
    ASSERT_TRUE(session.WaitForReady());
    session.CloseDialogs();
    auto* group = MySkinManager::Instance()->GetSkinGroup(PlayerFacade::SkinGroupID);
    ASSERT_NE(group, nullptr);
    ASSERT_GT(group->SkinList.size(), 2u);
    auto available = [&] {
        int count = 0;
        for (auto* skin : group->SkinList) count += skin->Available() ? 1 : 0;
        return count;
    };
    const int before = available();
    ASSERT_LT(before, static_cast<int>(group->SkinList.size()));
    session.Menu().unlockAllSkinButton->OnClick().Invoke();
    ASSERT_EQ(session.Dialogs().size(), 1u);
    EXPECT_EQ(available(), before);
    auto* dialog = dynamic_cast<TovariUtilities::OkCancelDialog*>(session.Dialogs().front().Get());
    ASSERT_NE(dialog, nullptr);
    dialog->okButton->OnClick().Invoke();
    EXPECT_EQ(available(), static_cast<int>(group->SkinList.size()));
    for (auto* skin : group->SkinList)
        EXPECT_EQ(engine::Preferences::GetInt(skin->FullID() + "IsAvailable", 0), 1) << skin->FullID();
}

// ---- how it looks ----

bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 40) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < tolerance;
}

TEST(DebugMenuLook, TheOpenMenuDrawsItsCardOverTheDimmedGame) {
    DebugSession session(true);
    ASSERT_TRUE(session.WaitForReady());
    session.CloseDialogs();
    session.Tap(*session.Menu().openButton);
    session.Step(20);
    const auto path = std::filesystem::current_path() / "screenshots" / "debug-menu.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(engine::RenderSystem::Of(engine::Host::Current()).SaveScreenshot(path), "");
    const auto image = engine::Bitmap::LoadPng(path);
    ASSERT_TRUE(image);
    // The card's near-white middle, the dimmed game in a corner beside it, the mint close button.
    auto at = [&](float x, float y) {  // fractions of the screen, from the bottom-left
        return image->GetPixel(static_cast<int>(x * image->width), static_cast<int>(y * image->height));
    };
    EXPECT_TRUE(Near(at(0.06f, 0.5f), {252, 250, 245, 255})) << "the card";
    const auto corner = at(0.01f, 0.01f);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 150) << "the game is dimmed under the menu";
    const auto close = engine::RectOf(session.Menu().closeButton->gameObject()).GetWorldCorners();
    const auto button = image->GetPixel(static_cast<int>((close[0].x + close[2].x) / 2 - 60),
                                        static_cast<int>((close[0].y + close[2].y) / 2));
    EXPECT_TRUE(Near(button, {84, 186, 163, 255})) << "the close button's mint";

    // The clear's question comes over the menu, which its own dim darkens.
    session.Menu().clearPrefsButton->OnClick().Invoke();
    session.Step(30);
    const auto asking = std::filesystem::current_path() / "screenshots" / "debug-menu-clear.png";
    ASSERT_EQ(engine::RenderSystem::Of(engine::Host::Current()).SaveScreenshot(asking), "");
    const auto dialog = engine::Bitmap::LoadPng(asking);
    ASSERT_TRUE(dialog);
    const auto dimmedCard = dialog->GetPixel(static_cast<int>(0.06f * dialog->width), dialog->height / 2);
    EXPECT_LT(dimmedCard.r + dimmedCard.g + dimmedCard.b, 3 * 200)
        << "the menu's card under the dialog's dim";
    EXPECT_GT(dialog->GetPixel(dialog->width / 2, dialog->height * 62 / 100).r, 240) << "the dialog's card";
}

}  // namespace
