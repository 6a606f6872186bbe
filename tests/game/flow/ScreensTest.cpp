// The game's screens as the loop drives them, built by the scene's own builder, headless.
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/flow/FadeImage.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/InGamePanel.h"
#include "game/flow/ItemNumText.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/scene/GameScreens.h"
#include "game/world/GameManager.h"
#include "monetisation/ads/AdManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdView.h"
#include "services/conditions/ConditionFactory.h"
#include "tests/engine/render/RenderScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "toolkit/MyPrefs.h"
#include "toolkit/MyUserDataManager.h"

namespace {

using TovariUtilities::MyPrefs;
using TovariUtilities::MyUserDataManager;

// Runs the screens' routines as the loop does: inline in a routine of its own.
class LoopStandIn : public engine::Behaviour {};

// The screens on a 414x736 view with a main camera, saved data in a fresh folder, the loop's level
// change recorded (and applied to the game state, as the loop does).
class ScreensTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the temporary folder and the render
    // world already exist here. The preferences are opened first, so what the user data manager
    // and the screens save goes into this test's folder. The controller object carries the user
    // data before the builder runs, and one frame is stepped before a test begins.
    ScreensTest() {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        auto& controller = engine::CreateObject("GameController");
        controller.SetTag("GameController");
        userData = &controller.AddComponent<MyUserDataManager>();
        GameScreensScene scene;
        scene.camera = render.camera;
        // Stands in for the loop's level change. The request goes into levelChanges, so a test can
        // tell "asked for level 11 again" from "asked for nothing", and is then written to the
        // game state, which code running after the callback will see. The lambda captures the
        // fixture, so it is valid only while the fixture lives.
        scene.debugSetLevel = [this](int level) {
            levelChanges.push_back(level);
            GameManager::Instance().CurrentLevel = level;
        };
        screens = BuildGameScreens(scene);
        render.world.Step();
    }
    ~ScreensTest() override {
        // A destructor's body runs before the members are destroyed, so the store is closed while
        // its folder and the world are still there. Resetting the time scale keeps a test that
        // changed it from slowing or freezing the next one.
        engine::Time::SetTimeScale(1);
        engine::Preferences::Close();
    }

    // The ad manager started over the stand-in network, which fills every request or none; with a fill,
    // until both formats are in. A network that stops failing fills the manager's next request.
    void UseAds(bool filled) {
        // The settings are replaced on each call but the manager is started only once, so a second
        // call changes how the same manager's later requests are answered. With false the helper
        // returns without waiting. The ASSERT ends only this helper: a test goes on after a failed
        // wait, with the failure recorded.
        auto network = engine::testing::TestAds::Quick();
        network.fillRate = filled ? 1 : 0;
        platform::ads::AdNetwork::SetSettings(network);
        if (!started) ads.Start();
        started = true;
        if (filled) {
            ASSERT_TRUE(render.world.StepUntil(
                [] {
                    auto& manager = VirovIvevez::AdManager::Instance();
                    return manager.IsRewardBasedVideoLoaded() && manager.IsInterstitialLoaded();
                },
                20 * 60));
        }
    }
    bool started = false;
    // The player's side of the stand-in's ad now up: closed once played to its end, or at once.
    void WatchAd(bool toTheEnd) {
        using platform::ads::AdNetwork;
        // The ad may take some frames to come up, so this waits for it. The wait also guards the
        // lookup below, which dereferences the AdView it finds and so needs an ad on screen.
        ASSERT_TRUE(render.world.StepUntil([] { return AdNetwork::IsAdOnScreen(); }, 60)) << "an ad shows";
        if (toTheEnd) {
            ASSERT_TRUE(render.world.StepUntil(
                [] { return engine::FindObjectOfType<platform::ads::AdView>()->LengthElapsed(); }, 300));
        }
        // Closing is the same call in both cases. Whether the ad's length had elapsed by then is
        // what separates a watched video from one closed early.
        AdNetwork::Close();
        ASSERT_TRUE(render.world.StepUntil([] { return !AdNetwork::IsAdOnScreen(); }, 60));
        Step(3);  // the outcome reaches the main thread
    }
    static int InterstitialShows() {
        int shows = 0;
        // Adds 1 for each matching call in the network's log. The log is not emptied here, so a
        // test running several cases must compare with a count taken beforehand.
        for (const auto& call : platform::ads::AdNetwork::Calls()) shows += call.name == "showInterstitial";
        return shows;
    }

    UIManager& Ui() { return *screens.uiManager; }
    void Step(int frames = 1) { render.world.Step(frames); }
    // The screens whose content shows, once the show and hide fades are over.
    std::set<PanelType> Shown() {
        // Asking what is shown moves time on by 40 frames. Code that checks something in the
        // middle of an animation must do so before calling this.
        Step(40);
        std::set<PanelType> shown;
        for (auto type : {PanelType::Title, PanelType::InGame, PanelType::GameOver, PanelType::StageClear}) {
            if (Ui().PanelSwitcher()->GetPanel(type)->container.Get()->gameObject().activeSelf())
                shown.insert(type);
        }
        return shown;
    }
    StageClearPanel& Clear() { return *Ui().StageClearPanel(); }
    engine::SceneObject& PlayAgainOffer() {
        // The button's parent is returned because the offer is switched on and off as a whole, so
        // the button's own active flag would not tell whether it is on offer.
        return Clear().playAgainButton.Get()->transform().parent()->gameObject();
    }
    engine::SceneObject& ClearTapToRestart() { return *Clear().tapToRestartContainer.Get(); }

    // Members are constructed in this order and destroyed in reverse, so the folder outlasts
    // everything that may use files in it, and the ads exist before the world and outlast it.
    engine::testing::TempFolder folder;
    engine::testing::TestAds ads;  // made before the screens' world, started by the tests that show ads
    engine::testing::RenderScene render;
    MyUserDataManager* userData = nullptr;
    GameScreens screens;
    std::vector<int> levelChanges;
};

TEST_F(ScreensTest, ScreensFollowTheLoopsCalls) {
    using enum PanelType;
    auto& ui = Ui();
    // The rows are one continuous run, each starting from the screens the row before left up. A
    // loss puts GameOver over InGame, and continuing takes away only the upper one. A clear
    // replaces InGame, and a skip leaves nothing up until the next set-up brings the title.
    struct Step {
        const char* call;
        void (UIManager::*method)();
        std::set<PanelType> shown;
    } steps[] = {
        {"set-up", &UIManager::OnInitialized, {Title}},
        {"start", &UIManager::OnGameStart, {InGame}},
        {"lost", &UIManager::OnGameOver, {InGame, GameOver}},
        {"continue", &UIManager::OnContinue, {InGame}},
        {"lost again", &UIManager::OnGameOver, {InGame, GameOver}},
        {"set-up", &UIManager::OnInitialized, {Title}},
        {"start", &UIManager::OnGameStart, {InGame}},
        {"goal", &UIManager::OnStageClear, {StageClear}},
        {"skip", &UIManager::OnSkipStage, {}},
        {"set-up", &UIManager::OnInitialized, {Title}},
    };
    for (const auto& step : steps) {
        (ui.*step.method)();
        EXPECT_EQ(Shown(), step.shown) << "after " << step.call;
    }
}

TEST_F(ScreensTest, HideAllAfterAGameOverHidesBothScreensUnderIt) {
    auto& switcher = *Ui().PanelSwitcher();
    Ui().OnGameStart();
    Ui().OnGameOver();
    // The switcher lists the open screens in the order they were shown. HideAll empties that list
    // at once, while the contents need their fade to go, hence the separate check through Shown().
    EXPECT_EQ(switcher.CurrentViewPanelTypes(), (std::vector{PanelType::InGame, PanelType::GameOver}));
    switcher.HideAll();
    EXPECT_TRUE(switcher.CurrentViewPanelTypes().empty());
    EXPECT_EQ(Shown(), std::set<PanelType>{});
}

TEST_F(ScreensTest, SetUpShowsTheBarOfTheModeAndTheSavedCoins) {
    auto& state = GameManager::Instance();
    userData->CoinNumParameter().SetValue(1234);
    state.CurrentLevel = 4;
    Ui().OnInitialized();
    Step();
    auto& stageBar = Ui().stageProgressBar.Get()->gameObject();
    auto& levelBar = *Ui().levelProgressBar.Get();
    EXPECT_TRUE(stageBar.activeSelf());
    EXPECT_FALSE(levelBar.gameObject().activeSelf());
    auto& coins = *Ui().TitlePanel()->coinNumText.Get();
    EXPECT_EQ(coins.itemNumText.Get()->Text(), "1234");

    // The same UIManager is set up a second time, so this also covers swapping one bar for the
    // other. At level 7 the labels read 7 and 8. Stage index 2 means two stages are done:
    // images[1] has the enabled colour and images[2], the stage to play, is still white.
    state.IsThreeStageMode = true;
    state.CurrentLevel = 7;
    state.CurrentStageIndex = 2;
    Ui().OnInitialized();
    EXPECT_FALSE(stageBar.activeSelf());
    EXPECT_TRUE(levelBar.gameObject().activeSelf());
    EXPECT_EQ(levelBar.currentLevel.Get()->Text(), "7");
    EXPECT_EQ(levelBar.nextLevel.Get()->Text(), "8");
    EXPECT_EQ(levelBar.images[1].Get()->Color(), levelBar.enableColor);
    EXPECT_EQ(levelBar.images[2].Get()->Color(), engine::Color::white());
}

TEST_F(ScreensTest, StageClearShowsTheFollowersPaddedAndHidesAZeroCount) {
    // Short counts are padded to three digits, 7 becoming "007", and 123 already fills them. Zero
    // has no expected text because the whole count is hidden, so the null pointer marks a case
    // whose text is not compared.
    struct Case {
        int humans;
        bool shown;
        const char* text;
    } cases[] = {{7, true, "007"}, {123, true, "123"}, {0, false, nullptr}};
    for (const auto& c : cases) {
        userData->CurrentHumanNum = c.humans;
        Ui().OnStageClear();
        auto& text = *Clear().humanNum.Get();
        EXPECT_EQ(text.transform().parent()->gameObject().activeSelf(), c.shown) << c.humans;
        if (c.text) {
            EXPECT_EQ(text.Text(), c.text);
        }
    }
}

// The play-again offer after the clear animation: only after a completed level L >= 1 that is a
// multiple of 5, while a rewarded video is loaded, once per level.
TEST_F(ScreensTest, PlayAgainIsOfferedEveryFifthCompletedLevelOnce) {
    // In these cases the completed level is currentLevel - 1, and only when stageIndex is 0.
    // Current level 11 means 10 was completed, a multiple of 5, so the offer appears. Current
    // level 5 means 4, so it does not. Level 6 at stage index 1 would also give 5, but level 6 is
    // merely under way, so nothing is offered. Level 1 gives 0, which is why the rule also needs L
    // >= 1.
    struct Case {
        const char* what;
        bool threeStage;
        int stageIndex;    // after the clear: 0 once a level is complete
        int currentLevel;  // after the clear: raised when the level is complete
        int savedFlag;     // a level whose offer was used, 0 for none
        bool offered;
    } cases[] = {
        {"level 10 cleared", false, 0, 11, 0, true},
        {"level 10 cleared, offer used", false, 0, 11, 10, false},
        {"level 10 cleared, another level's offer used", false, 0, 11, 5, true},
        {"level 4 cleared", false, 0, 5, 0, false},
        {"three stages: level 5 completed", true, 0, 6, 0, true},
        {"three stages: stage 1 of level 1", true, 1, 1, 0, false},
        {"three stages: stage 2 of level 5", true, 2, 5, 0, false},
        {"three stages: stage 1 of level 6", true, 1, 6, 0, false},
    };
    for (const auto& c : cases) {
        // Removes the used-offer flag of the case before. It has to come ahead of the SaveBool
        // below, or this case's own flag would be wiped too.
        MyPrefs::DeleteAll();
        // Every case ends by showing an interstitial, so each one waits again until both formats
        // are loaded.
        UseAds(true);
        // The stage-clear interstitial's own timing is not under test: each tap may show one.
        VirovIvevez::AdManager::Instance().SetConditionToShow(
            "StageClear", VirovIvevez::Conditions::ConditionFactory::Satisfied());
        const int shows = InterstitialShows();
        if (c.savedFlag) MyPrefs::SaveBool(StageClearPanel::PlayAgainKeyOf(c.savedFlag), true);
        auto& state = GameManager::Instance();
        state.IsThreeStageMode = c.threeStage;
        state.CurrentStageIndex = c.stageIndex;
        state.CurrentLevel = c.currentLevel;

        Ui().OnStageClear();
        // SuggestRestart is a routine and needs a behaviour to run on. Each case gets its own
        // object, destroyed at the end of the case, so no routine carries over into the next.
        auto& loop = engine::CreateObject("Loop").AddComponent<LoopStandIn>();
        auto restart = loop.StartRoutine(Clear().SuggestRestart());
        Step(40);  // past the first 0.5 s: the offer has begun to grow, the tap to go on not yet
        EXPECT_EQ(PlayAgainOffer().activeSelf(), c.offered) << c.what;
        // Without an offer the tap to go on is there at this point. With one it is held back, so
        // the player sees the offer first, and after 90 more frames it is up in both cases.
        EXPECT_EQ(ClearTapToRestart().activeSelf(), !c.offered) << c.what;
        Step(90);
        EXPECT_TRUE(ClearTapToRestart().activeSelf()) << c.what;
        EXPECT_NEAR(ClearTapToRestart().transform().localScale().x, 1, 1e-4f) << c.what;

        // The tap is the answer the routine waits for: it ends the routine, hides the tap prompt
        // and asks for the interstitial.
        Clear().tapToRestartButton.Get()->OnClick().Invoke();
        Step(2);
        EXPECT_FALSE(restart.IsRunning()) << c.what;
        EXPECT_FALSE(ClearTapToRestart().activeSelf()) << c.what;
        EXPECT_EQ(InterstitialShows(), shows + 1) << c.what << ": the tap shows the interstitial";
        // Takes the interstitial off the screen, so the next case starts with no ad up.
        WatchAd(true);
        engine::Destroy(loop.gameObject());
    }
    // Going on to the next level must not request a level change. Only the play-again button does
    // that, as the reward test below checks.
    EXPECT_TRUE(levelChanges.empty());
}

// Without a loaded video there is no offer, and the tap to go on still asks for the interstitial.
TEST_F(ScreensTest, NoPlayAgainOfferWithoutALoadedVideo) {
    UseAds(false);
    // The condition is met and level 10 would qualify for an offer, so the missing ads are the
    // only reason left for nothing to appear.
    VirovIvevez::AdManager::Instance().SetConditionToShow(
        "StageClear", VirovIvevez::Conditions::ConditionFactory::Satisfied());
    GameManager::Instance().CurrentLevel = 11;  // level 10 was just cleared
    Ui().OnStageClear();
    auto& loop = engine::CreateObject("Loop").AddComponent<LoopStandIn>();
    auto restart = loop.StartRoutine(Clear().SuggestRestart());
    Step(40);
    EXPECT_FALSE(PlayAgainOffer().activeSelf());
    EXPECT_TRUE(ClearTapToRestart().activeSelf());
    Step(30);
    Clear().tapToRestartButton.Get()->OnClick().Invoke();
    Step(2);
    EXPECT_FALSE(restart.IsRunning());
    EXPECT_FALSE(platform::ads::AdNetwork::IsAdOnScreen()) << "nothing to show";
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_TRUE(levelChanges.empty());
}

TEST_F(ScreensTest, PlayAgainRewardReplaysTheClearedLevelAndRemembersIt) {
    // Both outcomes call the level change once. Watched to the end, it sets the cleared level, 11
    // - 1 = 10, and saves the flag. Closed early, it sets 11, the level already current, and saves
    // nothing, so the offer for level 10 is not used up.
    struct Case {
        const char* what;
        bool watched;
        int levelSet;
        bool flagSaved;
    } cases[] = {{"watched to the end", true, 10, true}, {"closed early", false, 11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MyPrefs::DeleteAll();
        levelChanges.clear();
        UseAds(true);
        Step(60);                                   // the last video's replacement is in
        // Set again in each case, because the callback of the watched case has written 10 into the
        // game state.
        GameManager::Instance().CurrentLevel = 11;  // level 10 was just cleared
        Ui().OnStageClear();
        Step(40);
        Clear().playAgainButton.Get()->OnClick().Invoke();
        EXPECT_TRUE(levelChanges.empty()) << "nothing before the video's outcome";
        WatchAd(c.watched);
        EXPECT_EQ(levelChanges, std::vector{c.levelSet});
        // Saved under the cleared level, not under the level the change has just set.
        EXPECT_EQ(MyPrefs::LoadBool("PlayAgain10", false), c.flagSaved);
        // Once the change is applied the current level is 10, so a key worked out from it
        // afterwards would name level 9. Levels 9 and 11 are checked to catch the key being off by
        // one either way.
        EXPECT_FALSE(MyPrefs::LoadBool("PlayAgain9", false));
        EXPECT_FALSE(MyPrefs::LoadBool("PlayAgain11", false));
        EXPECT_EQ(Shown(), std::set<PanelType>{}) << "the screen hides itself";
    }
}

TEST_F(ScreensTest, ContinueOfferEndsOnTheFirstAnswer) {
    auto& gameOver = *Ui().GameOverPanel();
    auto& button = *gameOver.continueButton.Get();
    // The two taps come after 30 frames, well inside the countdown. The time-out case steps
    // nothing first and then 5 * 60 + 5 = 305 frames, the last 5 being slack for the end of the
    // countdown.
    struct Case {
        const char* what;
        ContinueRequestType answer;
        int frames;  // before the answer
    } cases[] = {
        {"continue tapped", ContinueRequestType::Continue, 30},
        {"declined", ContinueRequestType::NoThanks, 30},
        {"countdown ran out", ContinueRequestType::TimeOut, 0},
    };
    for (const auto& c : cases) {
        Ui().OnGameOver();
        std::vector<ContinueRequestType> answers;
        auto& loop = engine::CreateObject("Loop").AddComponent<LoopStandIn>();
        auto offer = loop.StartRoutine(
            gameOver.SuggestContinue([&answers](ContinueRequestType answer) { answers.push_back(answer); }));
        // No frame has been stepped since the routine was started, so its first part, which shows
        // the button, must run inside StartRoutine.
        EXPECT_TRUE(button.gameObject().activeSelf()) << c.what;
        Step(c.frames);
        if (c.answer == ContinueRequestType::Continue) button.OnClick().Invoke();
        if (c.answer == ContinueRequestType::NoThanks) button.noThanksButton.Get()->OnClick().Invoke();
        if (c.answer == ContinueRequestType::TimeOut) Step(5 * 60 + 5);
        Step(2);
        // Comparing the whole vector checks the number of answers as well as their kind: a second
        // report, such as a time-out after a tap, would fail here.
        EXPECT_EQ(answers, std::vector{c.answer}) << c.what;
        EXPECT_FALSE(offer.IsRunning()) << c.what;
        EXPECT_FALSE(button.gameObject().activeSelf()) << c.what;
        engine::Destroy(loop.gameObject());
    }
}

TEST_F(ScreensTest, DisplayPartsFollowTheirNumbers) {
    auto& coins = *Ui().TitlePanel()->coinNumText.Get();
    auto& rect = engine::RectOf(coins);
    // The defaults are taken before the first SetNum, and every case is measured against them, not
    // against the case before.
    const auto width = rect.sizeDelta().x, x = rect.anchoredPosition().x;
    const float fontSize = static_cast<float>(coins.itemNumText.Get()->FontSize());
    struct Case {
        int number;
        float extra;  // width beyond the default
    } cases[] = {{0, 0}, {9, 0}, {1234, 3 * 0.8f * fontSize}};
    // Each digit after the first adds 0.8 of the font size. 1234 has three such digits, so at a
    // font size of 50 it would be 3 * 40 = 120 wider and its x would move 60 to the left. With a
    // centred pivot that keeps the right edge where it was. One digit, 0 included, leaves the
    // default.
    for (const auto& c : cases) {
        coins.SetNum(c.number);
        EXPECT_NEAR(rect.sizeDelta().x, width + c.extra, 1e-3f) << c.number;
        EXPECT_NEAR(rect.anchoredPosition().x, x - c.extra / 2, 1e-3f) << c.number;
    }

    auto& bar = *Ui().levelProgressBar.Get();
    // The argument is the number of stages done. At 3 every image is filled and the next level's
    // badge lights up too, and at 0 both go back, so the gauge can fall as well as rise.
    bar.UpdateGeuge(3);
    for (auto& image : bar.images) EXPECT_EQ(image.Get()->Color(), bar.enableColor);
    EXPECT_EQ(bar.nextLevelImage.Get()->Color(), bar.levelEnableColor);
    bar.UpdateGeuge(0);
    for (auto& image : bar.images) EXPECT_EQ(image.Get()->Color(), engine::Color::white());
    EXPECT_EQ(bar.nextLevelImage.Get()->Color(), bar.levelDisableColor);

    auto& fade = *screens.fadeImage;
    fade.SetRange(0.3f);
    EXPECT_TRUE(fade.Overlay()->enabled());
    // The material holds the complement of the range, 1 - 0.3 = 0.7.
    EXPECT_NEAR(fade.MaterialRange(), 0.7f, 1e-6f);
    fade.SetRange(0);
    EXPECT_FALSE(fade.Overlay()->enabled()) << "nothing is drawn at 0";
}

TEST_F(ScreensTest, SkipButtonShowsAfterFailuresOnlyWithALoadedVideo) {
    Ui().OnInitialized();  // the title shows the offer: its button is wired on its first frame there
    Step();
    auto& skip = *Ui().skipButton.Get();
    auto& container = *skip.container.Get();
    // Init decides at random whether to show the button, so the rate is measured over 400 draws.
    // The count is written before each draw, so every draw has the same input, and no frame is
    // stepped, so the ads stay as they were.
    auto shownRate = [&](int failures) {
        int shown = 0;
        for (int i = 0; i < 400; ++i) {
            skip.stageFaildCount = failures;
            skip.Init();
            shown += container.activeSelf();
        }
        return shown / 400.0f;
    };
    UseAds(false);
    EXPECT_EQ(shownRate(3), 0) << "no video loaded";
    UseAds(true);  // the network fills the manager's next try
    EXPECT_EQ(shownRate(0), 0);
    // The tolerances come from the sample size. For a rate of 0.5 over 400 draws the standard
    // deviation is 0.025, for 0.8 it is 0.02, and both margins are four of these, so a chance
    // failure is rare. Fewer draws would need wider margins.
    EXPECT_NEAR(shownRate(1), 0.5f, 0.1f);
    EXPECT_NEAR(shownRate(2), 0.8f, 0.08f);

    // Failures are counted by the game-over call and forgotten at a clear and at a skip.
    skip.stageFaildCount = 0;
    Ui().OnGameOver();
    Ui().OnGameOver();
    EXPECT_EQ(skip.stageFaildCount, 2);
    int skips = 0;
    // Replaces the scene's own skip with a counter, so the click can be checked without changing
    // the stage. The count is read with no frame in between, so the callback has to run within the
    // click.
    skip.skipStage = [&skips] { ++skips; };
    skip.skipButton.Get()->OnClick().Invoke();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(skip.stageFaildCount, 0);
    Ui().OnGameOver();
    Ui().OnStageClear();
    EXPECT_EQ(skip.stageFaildCount, 0);
    EXPECT_FALSE(container.activeSelf());
}

TEST_F(ScreensTest, SurvivedDeathBlinksTheLostHeartThenHidesTheGauge) {
    auto& state = GameManager::Instance();
    state.LifePoint = 3;
    Ui().OnInitialized();
    auto& gauge = *Ui().lifeGauge.Get();
    auto active = [&gauge] {
        int count = 0;
        for (auto& heart : gauge.heartImages) count += heart.Get()->gameObject().activeSelf();
        return count;
    };
    EXPECT_EQ(active(), 3);
    Ui().OnGameStart();
    EXPECT_FALSE(gauge.gameObject().activeSelf());

    // The life is taken off before OnDead, as the gauge reads the new value. With 2 lives left the
    // lost heart is the one at index 2, and it stays active until its blinking is over.
    state.LifePoint = 2;
    Ui().OnDead();
    EXPECT_TRUE(gauge.gameObject().activeSelf());
    EXPECT_EQ(active(), 3) << "the lost heart still shows while it blinks";
    auto& lost = *gauge.heartImages[2].Get();
    std::set<float> alphas;
    for (int i = 0; i < 50; ++i) {
        Step();
        alphas.insert(lost.Alpha());
    }
    // Exact equality is meant: the heart switches between fully shown and fully hidden, and a fade
    // would add values in between.
    EXPECT_EQ(alphas, (std::set<float>{0, 1}));
    // At 65 frames after the death the lost heart is gone but the gauge is still up. The next 60
    // frames take the gauge away as well.
    Step(15);
    EXPECT_EQ(active(), 2);
    EXPECT_TRUE(gauge.gameObject().activeSelf());
    Step(60);
    EXPECT_FALSE(gauge.gameObject().activeSelf());
}

// Whether some pixel of the box is near the colour.
bool Near(const engine::Bitmap& image, engine::Rect box, engine::Color32 colour) {
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x) {
            const auto pixel = image.GetPixel(x, y);
            // Nearness is the sum of the three channel differences, with alpha left out. The box
            // excludes its upper bounds, and one matching pixel is enough, so a false result means
            // that no pixel in the box comes close.
            if (std::abs(pixel.r - colour.r) + std::abs(pixel.g - colour.g) + std::abs(pixel.b - colour.b) <
                40)
                return true;
        }
    }
    return false;
}

TEST_F(ScreensTest, TitleScreenRendersItsTitleCoinsAndLevelBar) {
    userData->CoinNumParameter().SetValue(42);
    GameManager::Instance().CurrentLevel = 4;  // the coins show from level 4 on
    // The sky must stay clear of the colours looked for. From white it differs by 87 + 33 + 5 =
    // 125, well over the limit of 40, so background is not taken for text.
    const engine::Color32 sky(0xA8, 0xDE, 0xFA);
    render.camera->backgroundColor = engine::Color(sky);
    Ui().OnInitialized();
    Step(40);
    const auto image = render.Capture();
    const auto path = std::filesystem::current_path() / "screenshots" / "title-screen.png";
    std::filesystem::create_directories(path.parent_path());
    // Saved ahead of the checks, so the picture is there to look at when one of them fails.
    image.SavePng(path);

    // Window pixels from the bottom-left; the canvas is a third of the reference.
    const engine::Color32 white(255, 255, 255), blue(92, 168, 245), sun(255, 194, 66), outline(120, 140, 160);
    EXPECT_TRUE(Near(image, engine::Rect(120, 550, 170, 20), white)) << "the title";
    EXPECT_TRUE(Near(image, engine::Rect(120, 540, 170, 40), outline)) << "the title's dark outline";
    EXPECT_TRUE(Near(image, engine::Rect(60, 625, 40, 40), blue)) << "the current level's badge";
    EXPECT_TRUE(Near(image, engine::Rect(330, 695, 16, 16), sun)) << "the coin";
    EXPECT_TRUE(Near(image, engine::Rect(375, 685, 20, 25), white)) << "the coin badge";
    EXPECT_FALSE(Near(image, engine::Rect(180, 150, 60, 200), white)) << "the play field stays clear";
    // The check for no white would also pass on a black or empty picture. Finding the sky in the
    // same box shows that the background was really drawn there.
    EXPECT_TRUE(Near(image, engine::Rect(180, 150, 60, 200), sky));
}

}  // namespace
