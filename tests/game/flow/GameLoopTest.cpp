// The game loop's rules, played in the real game scene, headless: the stage ids, deaths and lives, the
// continue offer, three-stage levels, the line-up at the goal, what a restart keeps, and the faults
// found in review (late deaths, double skips, slow time left behind, the start check).
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "game/flow/FadeImage.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MyAdManager.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/MyScoreManager.h"
#include "game/flow/MySkinManager.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/StageFacade.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/UIManager.h"
#include "game/scene/GameScene.h"
#include "game/world/ActorAnimationChanger.h"
#include "game/world/GameLayers.h"
#include "game/world/GameManager.h"
#include "game/world/GiantCollider.h"
#include "game/world/PlayerEffector.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerMimicryCharacterController.h"
#include "game/world/PlayerMimicryCharacterPool.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "monetisation/ads/AdManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdView.h"
#include "services/user/LocalDateTime.h"
#include "services/user/StageScoreManager.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestAds.h"
#include "tests/support/World.h"
#include "toolkit/ContinueButton.h"
#include "toolkit/DialogDisplayer.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SingletonComponent.h"

using engine::Vector3;

namespace {

constexpr int Second = 60;  // frames

// The LoopSession constructor clears this shared store, so the counts a test reads for a stage id
// start from that session.
VirovIvevez::StageScoreManager& StageScores() { return VirovIvevez::StageScoreManager::Default(); }
// Reads the level kept in the preferences, while LoopSession::Level() reads the one in the running
// game's state. Tests that raise the level check both, since a change could reach one and miss the
// other.
int SavedLevel() { return TovariUtilities::RegisterIntParameter("CurrentLevel", 1).GetValue(); }

struct LoopSetup {
    int level = 1;  // 0: play the saved level
    bool threeStage = false;
    bool hasLife = true;
    // The ad-network stand-in behind a started ad manager, as a release build has it; none: ads never start.
    std::optional<platform::ads::NetworkSettings> ads;
};

// The game scene on a data folder (a fresh one unless another session's is given), loaded on a level,
// with the loop's scene values set before its first frame. Plays are started by drawing a line under
// the hero, as a player would.
class LoopSession {
public:
    explicit LoopSession(LoopSetup setup = {}, const std::filesystem::path* dataFolder = nullptr) {
        if (!dataFolder) {
            // From here on the pointer is valid in both cases. A folder passed in belongs to the
            // caller and must outlive the session, because the preferences file stays there.
            ownFolder.emplace();
            dataFolder = &ownFolder->Path();
        }
        folder = *dataFolder;
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        StageScores().Clear();
        if (setup.level > 0) TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(setup.level);
        RegisterGameScene();
        if (setup.ads) {
            engine::Application::SetDevelopmentBuild(false);
            ads.emplace(*setup.ads);
        }
        world.emplace();
        if (ads) ads->Start();
        world->host().LoadScene(kGameSceneName);
        hero = engine::FindObjectOfType<PlayerFacade>();  // found while active: a lost hero is hidden
        Manager().IsThreeStageMode = setup.threeStage;
        Manager().HasLife = setup.hasLife;
    }
    ~LoopSession() {
        world.reset();
        ads.reset();
    }

    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    // Looked up in the scene at every call, unlike the hero, whose reference is kept from the
    // load.
    StageFacade& Stage() { return *engine::FindObjectOfType<StageFacade>(); }
    PlayerFacade& Hero() { return *hero; }
    UIManager& Ui() { return *UIManager::Instance(); }
    GameState State() const { return GameManager::Instance().currentState; }
    int Level() const { return GameManager::Instance().CurrentLevel; }
    int Lives() const { return GameManager::Instance().LifePoint; }
    void Step(int frames = 1) { world->Step(frames); }
    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 10 * Second) {
        return world->StepUntil(condition, maxFrames);
    }

    // The loop's first set-up runs on the scene's second frame.
    bool WaitForReady() {
        // Stepping past the second frame first means that a Ready already standing before that
        // set-up cannot end the wait too early.
        Step(3);
        return StepUntil([&] { return State() == GameState::Ready; });
    }
    // With ads, until the stand-in has filled a rewarded video.
    bool WaitForRewardedVideo() {
        // Returns false after 300 frames without a video. Tests with a fill rate of 0 expect that
        // false, so it is a result here and not a failure.
        return StepUntil([] { return VirovIvevez::AdManager::Instance().IsRewardBasedVideoLoaded(); },
                         5 * Second);
    }
    // The player's side of the stand-in's ad now up: closed once it has played to its end, or at once.
    void WatchAd(bool toTheEnd = true) {
        using platform::ads::AdNetwork;
        // A failed assertion leaves only this helper, not the test that called it. Callers that
        // must stop then check HasFatalFailure() themselves.
        ASSERT_TRUE(StepUntil([] { return AdNetwork::IsAdOnScreen(); }, Second)) << "an ad shows";
        if (toTheEnd) {
            // The ad must reach its full length within 300 frames, so a session whose ads run
            // longer than five seconds fails here. The sessions in these tests use the quick
            // settings.
            ASSERT_TRUE(
                StepUntil([] { return engine::FindObjectOfType<platform::ads::AdView>()->LengthElapsed(); },
                          5 * Second));
        }
        // Closing is asked of the network directly, without a tap on the close button. The wait
        // after it means the caller goes on with no ad on screen.
        AdNetwork::Close();
        ASSERT_TRUE(StepUntil([] { return !AdNetwork::IsAdOnScreen(); }, Second));
    }
    // A stroke drawn with the touch, from one world point to another, over three frames.
    void Stroke(Vector3 from, Vector3 to) { world->Stroke(ToScreen(from), ToScreen(to)); }
    void Tap(Vector3 at) { world->Tap(ToScreen(at)); }
    // A line well under the hero, where the start check looks for one.
    void DrawStartLine() {
        // The line is 12 units wide, centred 8 units below the hero: with the hero at (0, 10) it
        // runs from (-6, 2) to (6, 2). The place is read now, so the hero should already stand
        // where the play will start.
        const auto at = Hero().transform().position();
        Stroke({at.x - 6, at.y - 8, 0}, {at.x + 6, at.y - 8, 0});
    }
    // From the title to a play in progress.
    void StartPlay() {
        // Can be called again for every later play of the session, since it waits for that play's
        // set-up first. It steps at least 33 frames before drawing, which matters to tests that
        // race against a timer.
        ASSERT_TRUE(WaitForReady());
        // A skin unlocked by the level is announced over the title; the player closes it first.
        if (auto* dialogs = TovariUtilities::DialogDisplayer::Instance()) {
            while (!dialogs->CurrentViewDialog().empty()) dialogs->HideDialog();
            // These thirty frames pass whether or not a dialog was open, so the stroke does not
            // come in the frame in which the last one was hidden.
            Step(30);
        }
        DrawStartLine();
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::InGame; }, Second));
    }
    // Followers taken from the stage's pool and joined to the hero.
    void AddFollowers(int count) {
        // Takes one pooled instance per follower and dereferences it, so the pool must be able to
        // give out that many.
        auto* pool = Stage().PlayerMimicryCharacterPool();
        for (int i = 0; i < count; ++i) Hero().AddChild(*pool->GetInstance());
    }
    // Reports a fall straight to the game manager without any collision. The upward 100 is the
    // reflect that the tests then look for in the hero's velocity.
    void Die() { Manager().OnDead(Vector3::up() * 100, CauseOfDeath::Fall); }
    // A death survived makes the hero flash, and none counts until the flash ends: cut it short.
    void EndFlash() { Hero().Effector()->Init(); }
    // Being a giant is a matter of this collider's object being active. With it on, deaths cost
    // neither lives nor followers, and the reflect is twice as strong.
    void MakeGiant() { Hero().giantCollider->gameObject().SetActive(true); }
    GameOverPanel& GameOver() { return *Ui().GameOverPanel(); }
    // Tests the whole hierarchy, so a container that is active itself but sits under a hidden
    // panel does not count as shown. A container that is gone counts as not shown either.
    bool RestartPromptShown() {
        auto* container = GameOver().tapToRestartContainer.Get();
        return container && container->activeInHierarchy();
    }

    std::filesystem::path folder;

private:
    // Uses the main camera as it stands at the call. Both ends of a stroke are converted before
    // its first frame, so a camera that moves meanwhile shifts the line in the world.
    static engine::Vector2 ToScreen(Vector3 world) {
        const auto screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    std::optional<engine::testing::TempFolder> ownFolder;
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::TestAds> ads;
    std::optional<engine::testing::World> world;
    // Keeps the hero reachable after a game over has deactivated its object, which the tests rely
    // on when they check activeSelf().
    engine::Ref<PlayerFacade> hero;
};

// ---- stage ids ----

TEST(GameLoopStageId, ThreeStageLevelsNumberTheirStagesFromZeroOtherwiseTheLevelIsTheId) {
    // In the three-stage mode the id is (level - 1) * 3 + index, so level 5 with index 1 gives 4 *
    // 3 + 1 = 13. Level 2 with index 0 gives 3, right after level 1's last id of 2.
    struct Case {
        bool threeStage;
        int level, index, id;
    } cases[] = {
        {false, 1, 0, 1}, {false, 7, 0, 7}, {false, 7, 2, 7},  // the index plays no part outside the mode
        {true, 1, 0, 0},  {true, 1, 2, 2},  {true, 2, 0, 3},  {true, 5, 1, 13},
    };
    for (const auto& c : cases) {
        auto& state = GameManager::Instance();
        // The state is one object shared by the whole process, so each case starts from a reset
        // and sets all three values the id depends on.
        state.Reset();
        state.IsThreeStageMode = c.threeStage;
        state.CurrentLevel = c.level;
        state.CurrentStageIndex = c.index;
        EXPECT_EQ(MyGameManager::GetCurrentStageID(c.index), c.id)
            << c.threeStage << " L" << c.level << " i" << c.index;
        EXPECT_EQ(MyGameManager::GetCurrentStageID(), c.id) << "the overload reads the current index";
    }
    // Leaves the shared state without the three-stage mode and level of the last case, for
    // whatever test runs next in this process.
    GameManager::Instance().Reset();
}

// ---- deaths and lives ----

TEST(GameLoopDeath, LivesFollowersAndTheEndOfThePlayByLevel) {
    // The second row of fields is what goes in, the third what is expected. A counted death halves
    // the followers and the loss is rounded up: 5 lose 3 and keep 2, and 4 go to 2 and then 1. The
    // end of the play takes all of them, as the case without HasLife shows: 3 followers become 0,
    // where halving would leave 1.
    struct Case {
        const char* what;
        LoopSetup setup;
        bool giant;
        int followers, deaths;
        int lives, followersLeft, deadCount;
        bool over;
    } cases[] = {
        {"level 1 reflects the hero", {.level = 1}, false, 0, 3, 3, 0, 0, false},
        {"level 3: halved, rounded up", {.level = 3}, false, 5, 1, 3, 2, 0, false},
        {"level 4: a life", {.level = 4}, false, 0, 1, 2, 0, 1, false},
        {"level 4: two lives", {.level = 4}, false, 4, 2, 1, 1, 2, false},
        {"level 4: the third ends the play", {.level = 4}, false, 5, 3, 0, 0, 3, true},
        {"one life without HasLife", {.level = 4, .hasLife = false}, false, 3, 1, 0, 0, 1, true},
        {"the giant cannot die", {.level = 4}, true, 2, 3, 3, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopSession session(c.setup);
        session.StartPlay();
        session.AddFollowers(c.followers);
        if (c.giant) session.MakeGiant();
        for (int i = 0; i < c.deaths; ++i) {
            // Without this the second and third deaths would fall within the flash of the one
            // before and would not count.
            session.EndFlash();
            // Starts from rest, so that the upward speed read below comes from this death's
            // reflect and not from the fall before it.
            session.Hero().Physics()->SetVelocity({});
            session.Die();
            if (!c.over) {
                // The velocity is left unchecked in the cases that end the play, because the
                // hero's object is inactive after the last death.
                const float expectedUp = c.giant ? 200 : 100;
                EXPECT_NEAR(session.Hero().Physics()->Velocity().y, expectedUp, 1e-3f) << "death " << i + 1;
            }
        }
        EXPECT_EQ(session.Lives(), c.lives);
        EXPECT_EQ(static_cast<int>(session.Hero().Children.size()), c.followersLeft);
        EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), c.deadCount);
        EXPECT_EQ(session.Manager().IsGameOver(), c.over);
        EXPECT_EQ(session.Hero().gameObject().activeSelf(), !c.over);
        // IsGameOver() is already true right after the death, but the state becomes GameOver only
        // in a following frame. With no ads started there is no offer to wait for in between.
        session.Step();
        EXPECT_EQ(session.State() == GameState::GameOver, c.over);
    }
}

TEST(GameLoopDeath, NeedleReflectIsUpwardFiftyOnlyForNeedlesPointingDownAThirdOrMore) {
    LoopSession session({.level = 1});  // deaths cost nothing: only the reflect is seen
    session.StartPlay();
    // The y of the needle's right vector is the sine of its rotation about z: 0 for an unrotated
    // needle, -1 for one turned by -90 degrees. The pair -0.3332 and -0.3334 brackets the
    // threshold of minus one third, where the upward speed changes from 10 to 50.
    struct Case {
        float rightY;
        float upward;
    } cases[] = {{0, 10}, {1, 10}, {-0.3332f, 10}, {-0.3334f, 50}, {-0.7f, 50}, {-1, 50}};
    auto& needle = engine::CreateObject("Needle");
    for (const auto& c : cases) {
        // Turns the wanted right y back into an angle. For -0.7 that is about -44.4 degrees, and
        // the cosine used below for the sideways speed is then about 0.714.
        const float degrees = std::asin(c.rightY) * 180 / 3.14159265f;
        needle.transform().SetEulerAngles({0, 0, degrees});
        session.EndFlash();
        session.Manager().OnHitNeedle(needle.transform());
        const auto velocity = session.Hero().Physics()->Velocity();
        EXPECT_FLOAT_EQ(velocity.y, c.upward) << "right y " << c.rightY;
        // The hero is thrown against the needle's right vector at 30, so a right y of -0.7 gives
        // about -21.4 sideways. The velocity is not cleared between cases, so a hit has to replace
        // the old speed and not add to it.
        EXPECT_NEAR(velocity.x, -30 * std::sqrt(1 - c.rightY * c.rightY), 1e-3f) << "right y " << c.rightY;
    }
}

// A row of needles pointing up, spaced as the stage's rows are, under the hero.
void NeedleRowUnder(PlayerFacade& hero, float depth) {
    const auto at = hero.transform().position();
    // About eleven needles across 12 units. Each is 1 wide at its base and they stand 1.2 apart,
    // so the gaps are 0.2 wide, and a hero thrown sideways can touch several needles in one
    // flight.
    for (float x = at.x - 6; x <= at.x + 6; x += 1.2f) {
        auto& needle = engine::CreateObject("Needle");
        needle.SetTag(TagName::Needle);
        needle.transform().SetPosition({x, at.y - depth, 0});
        // The tip is 0.6 above the needle's origin, so a row placed 3 under the hero has its tips
        // 2.4 under the hero's own origin.
        needle.AddComponent<engine::PolygonCollider2D>().SetPoints(
            {{-0.5f, -0.7f}, {0.5f, -0.7f}, {0, 0.6f}});
    }
}

// Here the hits come from the physics and not from a direct call. The counters tell contacts apart
// from deaths: several needle contacts may happen, yet one death and one life are expected.
TEST(GameLoopDeath, OneFallOrOneNeedleCostsOneLife) {
    struct Case {
        const char* what;
        bool needles;
    } cases[] = {{"a fall through the dead line", false}, {"a fall onto a row of needles", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopSession session({.level = 4});
        ASSERT_TRUE(session.WaitForReady());
        // The hero's place is read after the set-up and before the play starts, so the row lies
        // under the spot it drops from.
        if (c.needles) NeedleRowUnder(session.Hero(), 3);
        int falls = 0, needles = 0;
        // Added to the lists beside the game's own handlers, which still run. They are in place
        // before the play starts, so the very first contact is counted.
        session.Hero().Physics()->OnHitDeadLine.push_back([&] { ++falls; });
        session.Hero().Physics()->OnHitNeedle.push_back([&](engine::Transform&) { ++needles; });
        session.StartPlay();
        auto* user = TovariUtilities::MyUserDataManager::Instance();
        ASSERT_TRUE(session.StepUntil([&] { return user->DeadCount() > 0; }, 10 * Second));
        // The reflect carries the hero out of what hit it, along the row or back up through the line,
        // while it flashes; that is all one death.
        session.Step(Second);
        EXPECT_EQ(user->DeadCount(), 1);
        EXPECT_EQ(session.Lives(), 2);
        if (c.needles) {
            EXPECT_GE(needles, 1);
        } else {
            EXPECT_EQ(falls, 1) << "the hero's near-miss ring leaves the line with it: still one fall";
        }
    }
}

TEST(GameLoopDeath, AHitWhileTheHeroFlashesCostsNothingButStillThrowsItOff) {
    LoopSession session({.level = 4});
    session.StartPlay();
    session.AddFollowers(4);
    session.Die();
    ASSERT_TRUE(session.Hero().Effector()->IsFlashAnimationPlaying());
    auto& needle = engine::CreateObject("Needle");
    // A steady downward speed before each hit shows that the reflect happens during the flash as
    // well, since the velocity would otherwise stay at (0, -40).
    session.Hero().Physics()->SetVelocity({0, -40, 0});
    session.Manager().OnHitNeedle(needle.transform());
    // The needle is not rotated, so its right vector is (1, 0) and the throw is the full 30 to the
    // left.
    EXPECT_NEAR(session.Hero().Physics()->Velocity().x, -30, 1e-3f)
        << "a needle while flashing throws it off";
    session.Hero().Physics()->SetVelocity({0, -40, 0});
    session.Die();
    EXPECT_NEAR(session.Hero().Physics()->Velocity().y, 100, 1e-3f)
        << "a fall while flashing throws it back up";
    EXPECT_EQ(session.Lives(), 2);
    EXPECT_EQ(static_cast<int>(session.Hero().Children.size()), 2) << "only the first death halves them";
    EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), 1);
    // Waits for the flash to end by itself here, where other tests cut it short with EndFlash(),
    // so the real end of the protection is tested.
    ASSERT_TRUE(
        session.StepUntil([&] { return !session.Hero().Effector()->IsFlashAnimationPlaying(); }, 2 * Second));
    session.Die();
    EXPECT_EQ(session.Lives(), 1) << "once the flash ends, a hit counts again";
}

// ---- the failure: the continue offer and the game over ----

TEST(GameLoopFailure, ContinueOfferAndItsAnswersRouteThePlay) {
    // None means that no offer is expected at all, not that an offer is left alone; that is
    // TimeOut.
    enum class Answer { None, NoThanks, TimeOut, Continue };
    enum class Video { Watched, FailsToDisplay, Skipped, NeverLoads };
    struct Case {
        const char* what;
        bool threeStage;
        int stageIndex;
        // For answers that play no video, Watched only says that one can be loaded. It keeps the
        // missing offer in the first two cases from being explained by a missing video.
        Video video;
        Answer answer;
        // A game over without the prompt is the "no thanks" case: the player has already answered,
        // so the loop goes to the next play without asking for a tap.
        bool gameOver, restartPrompt;
    } cases[] = {
        {"not three-stage: no offer", false, 0, Video::Watched, Answer::None, true, true},
        {"first stage: no offer", true, 0, Video::Watched, Answer::None, true, true},
        {"no video loaded: no offer", true, 1, Video::NeverLoads, Answer::None, true, true},
        {"no thanks", true, 1, Video::Watched, Answer::NoThanks, true, false},
        {"time out", true, 2, Video::Watched, Answer::TimeOut, true, true},
        {"continue, the video fails to display", true, 1, Video::FailsToDisplay, Answer::Continue, true,
         true},
        {"continue, the video is closed early", true, 1, Video::Skipped, Answer::Continue, true, true},
        {"continue, the video is watched to the end", true, 1, Video::Watched, Answer::Continue, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto network = engine::testing::TestAds::Quick();
        network.fillRate = c.video == Video::NeverLoads ? 0 : 1;
        network.failToDisplay = c.video == Video::FailsToDisplay;
        // Without HasLife the hero has a single life, so one call of Die() brings the failure.
        LoopSession session({.level = 4, .threeStage = c.threeStage, .hasLife = false, .ads = network});
        ASSERT_TRUE(session.WaitForReady());
        EXPECT_EQ(session.WaitForRewardedVideo(), c.video != Video::NeverLoads);
        session.Manager().SetCurrentStageIndex(c.stageIndex);
        session.StartPlay();
        // Read before the death, because the game over puts the stage index back to 0 and the
        // score must be looked up under the stage that was lost. On level 4, index 1 is id 10 and
        // index 2 is id 11.
        const int stageId = MyGameManager::GetCurrentStageID();
        session.Die();

        auto& offer = *session.GameOver().continueButton;
        if (c.answer == Answer::None) {
            ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::GameOver; }, Second));
            EXPECT_FALSE(offer.gameObject().activeInHierarchy());
        } else {
            ASSERT_TRUE(session.StepUntil([&] { return offer.IsCountingDown(); }, Second)) << "offered";
            if (c.answer == Answer::NoThanks) offer.noThanksButton->OnClick().Invoke();
            if (c.answer == Answer::Continue) offer.OnClick().Invoke();
            // A time out is the countdown's own end.
        }
        // A video that fails to display puts no ad on screen, so waiting for one would fail the
        // test.
        if (c.answer == Answer::Continue && c.video != Video::FailsToDisplay) {
            session.WatchAd(c.video == Video::Watched);
            if (HasFatalFailure()) return;
        }
        // Remembers the prompt once seen, since the loop also ends at Ready. The result of the
        // wait is not used: a run that reaches neither within 480 frames shows up in the
        // expectations below.
        bool promptSeen = false;
        session.StepUntil(
            [&] {
                promptSeen = promptSeen || session.RestartPromptShown();
                return promptSeen || session.State() == GameState::Ready;
            },
            8 * Second);
        EXPECT_EQ(promptSeen, c.restartPrompt);
        EXPECT_EQ(StageScores().Of(stageId).failed, c.gameOver ? 1 : 0) << "stage id " << stageId;
        if (c.restartPrompt) {
            EXPECT_EQ(session.State(), GameState::GameOver) << "the prompt waits for a tap";
            session.GameOver().tapToRestartButton->OnClick().Invoke();
            ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::Ready; }, Second));
        }
        // The next play: a new level's first stage after a game over, the same stage after a continue.
        EXPECT_EQ(session.Manager().CurrentStageIndex(), c.gameOver ? 0 : c.stageIndex);
        if (!c.gameOver) {
            EXPECT_EQ(session.Lives(), 0) << "the lives come back with the next touch";
            session.StartPlay();  // the touch that starts it refills the lives
            EXPECT_EQ(session.Lives(), 1);
            EXPECT_EQ(session.Manager().ContinueCount(), 1);
        }
    }
}

// A declined offer is followed by the game-over interstitial when the game's rules allow one there (no
// continue used in the level); the tap to restart asks again, and only the key's time condition applies.
TEST(GameLoopFailure, TheGameOverInterstitialFollowsADeclinedOfferOrTheTapToRestart) {
    // The two cases are mirror images. An interstitial after the offer uses up the interval, so
    // the tap shows none; with none after the offer, the interval is still free and the tap shows
    // one.
    struct Case {
        const char* what;
        int continuesUsed;
        bool afterTheOffer, atTheTap;
    } cases[] = {
        {"after the offer; the tap comes within its interval", 0, true, false},
        {"a continue used in the level: none after the offer, one at the tap", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ad history's dates go with the frames, for this session's host.
        VirovIvevez::LocalDateTime::SetClock([] {
            // One second is ten million ticks, so the 31 seconds stepped below move the date by
            // 310,000,000 ticks. Taking the time from the frames keeps the intervals independent
            // of how fast the test runs.
            return VirovIvevez::LocalDateTime::FromTicks(
                638'000'000'000'000'000 +
                static_cast<std::int64_t>(engine::Time::realtimeSinceStartup() * 1e7));
        });
        LoopSession session(
            {.level = 4, .threeStage = true, .hasLife = false, .ads = engine::testing::TestAds::Quick()});
        ASSERT_TRUE(session.WaitForReady());
        ASSERT_TRUE(session.WaitForRewardedVideo());
        session.Step(31 * Second);  // past the opening interval
        session.Manager().SetCurrentStageIndex(1);
        session.Manager().SetContinueCount(c.continuesUsed);
        session.StartPlay();
        session.Die();
        auto& offer = *session.GameOver().continueButton;
        ASSERT_TRUE(session.StepUntil([&] { return offer.IsCountingDown(); }, Second));
        // The flag is updated before the prompt is looked at, so an ad appearing in the same frame
        // as the prompt still counts as having come first.
        bool adBeforePrompt = false;
        ASSERT_TRUE(session.StepUntil(
            [&] {
                adBeforePrompt = adBeforePrompt || platform::ads::AdNetwork::IsAdOnScreen();
                return session.RestartPromptShown() || adBeforePrompt;
            },
            8 * Second))
            << "the offer times out";
        EXPECT_EQ(adBeforePrompt, c.afterTheOffer);
        if (adBeforePrompt) session.WatchAd();
        ASSERT_TRUE(session.StepUntil([&] { return session.RestartPromptShown(); }, 2 * Second));
        session.GameOver().tapToRestartButton->OnClick().Invoke();
        // A few frames are enough for an ad asked for by the tap to appear, and few enough that
        // the answer is not confused with a later one.
        session.Step(5);
        EXPECT_EQ(platform::ads::AdNetwork::IsAdOnScreen(), c.atTheTap);
        if (c.atTheTap) session.WatchAd();
        ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::Ready; }, 2 * Second));
    }
}

// ---- clears ----

// The clear animation, then the stage-clear screen's tap to go on, tapped while it shows (it answers
// once it has grown in).
void ClearStage(LoopSession& session) {
    // Reports the goal directly, so the hero need not reach it. The helper returns with the next
    // play set up at Ready. Its assertions end the helper, not the test.
    session.Manager().OnGoal();
    ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::StageClear; }, 2));
    auto* panel = session.Ui().StageClearPanel();
    ASSERT_TRUE(session.StepUntil(
        [&] {
            // The button is pressed in every frame in which its container is visible, as presses
            // made before it has grown in have no effect. The state is read in the same pass, so
            // the loop stops at the first Ready.
            auto* container = panel->tapToRestartContainer.Get();
            if (container && container->activeInHierarchy()) panel->tapToRestartButton->OnClick().Invoke();
            return session.State() == GameState::Ready;
        },
        10 * Second));
}

TEST(GameLoopClear, AThreeStageLevelRisesOnceAfterItsThirdStage) {
    LoopSession session({.level = 1, .threeStage = true});
    // What is expected after each of the three clears: the index moves from 0 to 1 to 2, and the
    // third clear puts it back to 0 and raises the level from 1 to 2.
    struct Expected {
        int level, index;
    } after[] = {{1, 1}, {1, 2}, {2, 0}};
    auto& fade = *session.Manager().fadeImage;
    for (int stage = 0; stage < 3; ++stage) {
        session.StartPlay();
        EXPECT_EQ(session.Manager().CurrentStageIndex(), stage);
        // The clear raised the mask over the screen; the next stage is played in the open.
        EXPECT_TRUE(session.StepUntil([&] { return fade.Range() == 0; }, Second)) << "stage " << stage + 1;
        ClearStage(session);
        EXPECT_EQ(session.Level(), after[stage].level) << "after stage " << stage + 1;
        EXPECT_EQ(session.Manager().CurrentStageIndex(), after[stage].index) << "after stage " << stage + 1;
        EXPECT_EQ(StageScores().Of(stage).cleared, 1) << "stage ids 0, 1, 2 on level 1";
    }
    EXPECT_EQ(SavedLevel(), 2);
    // Three stages cleared count as one level.
    EXPECT_EQ(session.Manager().levelsCleared, 1);
}

TEST(GameLoopClear, LineUpXPutsTheHeroFifthInRowsOfEightAndNine) {
    // The first argument, 3, is the middle of the row, and places are 2.5 apart. For nine, the
    // fifth place is 3 - 10 + 4 * 2.5 = 3, exactly the middle. For eight it is 3 - 8.75 + 10 =
    // 4.25, half a place to the right of it.
    struct Case {
        int count;
        float firstX;
    } cases[] = {{8, -8.75f}, {9, -10}};
    for (const auto& c : cases) {
        for (int k = 0; k < c.count; ++k) {
            EXPECT_FLOAT_EQ(MyGameManager::LineUpX(3, c.count, k), 3 + c.firstX + 2.5f * k)
                << c.count << " k" << k;
        }
    }
}

TEST(GameLoopClear, TheLineUpStandsTheHeroInTheMiddleOfItsFollowersInView) {
    struct Case {
        int followers;
        // The hero's index is the number of characters divided by two and rounded down: 7
        // followers make 8 characters and index 4, and 8 followers make 9 and index 4 as well.
        int heroIndex;
    } cases[] = {{0, 0}, {2, 1}, {7, 4}, {8, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.followers);
        LoopSession session({.level = 1});
        session.StartPlay();
        session.AddFollowers(c.followers);
        session.Manager().OnGoal();
        auto& lineUp = session.Manager().goalAnimationCharacterList;
        // The list fills during the clear animation, so the test waits for the full row, hero
        // included, before it indexes into it.
        ASSERT_TRUE(session.StepUntil([&] { return static_cast<int>(lineUp.size()) == c.followers + 1; },
                                      5 * Second));
        session.Step(Second);  // the walk to the row takes half a second; the jumps follow
        ASSERT_EQ(lineUp[c.heroIndex].Get(), session.Hero().AnimationChanger())
            << "the hero is in the middle";
        const auto heroAt = session.Hero().transform().position();
        const auto view = engine::Camera::main()->WorldToViewportPoint(heroAt);
        EXPECT_GT(view.y, 0.1f) << "the hero stands in view, not under the bottom edge";
        EXPECT_LT(view.y, 0.9f);
        EXPECT_GT(view.x, 0);
        EXPECT_LT(view.x, 1);
        // Works back from the hero to the first place of the row, so the spacing is checked
        // whatever x the row was centred on. With the hero at index 4, the row starts 10 units to
        // its left.
        const float rowX = heroAt.x - 2.5f * c.heroIndex;
        for (int k = 0; k <= c.followers; ++k) {
            ASSERT_TRUE(lineUp[k]);
            const auto at = lineUp[k]->transform().position();
            EXPECT_NEAR(at.x, rowX + 2.5f * k, 1e-3f) << "k " << k;
            EXPECT_NEAR(at.y, heroAt.y, 3.6f) << "k " << k << ": on the row, give or take a goal jump";
        }
    }
}

TEST(GameLoopClear, TheGoalFireworksPlayAtTheHeroUnderTheGoal) {
    LoopSession session({.level = 1});
    session.StartPlay();
    auto& fireworks = session.Manager().goalParticles;
    ASSERT_FALSE(fireworks.empty());
    session.Manager().OnGoal();
    ASSERT_TRUE(session.StepUntil([] { return engine::Time::timeScale() < 1; }, Second)) << "the slow moment";
    // The systems need frames to emit before their particles are counted, and time runs slowed
    // during these sixty.
    session.Step(Second);
    const auto heroAt = session.Hero().transform().position();
    const float goalY = session.Stage().GoalPosition().y;
    for (auto& system : fireworks) {
        ASSERT_TRUE(system);
        EXPECT_GT(system->particleCount(), 0);
        const auto at = system->transform().position();
        EXPECT_NEAR(at.y, goalY - 7, 1e-3f);
        EXPECT_NEAR(at.x, heroAt.x, 1.0f);
    }
    // This reports the goal a second time while the first clear is still running, then waits for
    // the next set-up.
    ClearStage(session);
    for (auto& system : fireworks) EXPECT_EQ(system->particleCount(), 0) << "the next set-up clears them";
}

// ---- what a restart keeps ----

TEST(GameLoopSaves, LevelCoinsBestScoreAndDeathsSurviveARestart) {
    engine::testing::TempFolder folder;
    int coins = 0, best = 0;
    {
        // The inner block ends this session before the next one opens the same preferences file,
        // so what the second finds must have been stored.
        LoopSession session({.level = 4}, &folder.Path());
        session.StartPlay();
        session.Die();
        TovariUtilities::MyUserDataManager::Instance()->AddCurrentHumanNum(4);
        MyScoreManager::Instance()->AddScore(7);
        ClearStage(session);
        session.Step(2 * Second);  // the coin reward comes a second after the clear
        coins = TovariUtilities::MyUserDataManager::Instance()->CurrentCoinNum();
        best = MyScoreManager::Instance()->BestScore();
        EXPECT_GT(coins, 0);
        EXPECT_EQ(best, 7);
    }
    // Level 0 keeps the constructor from writing a level, so the 5 expected below can come only
    // from what the first session saved after clearing level 4.
    LoopSession again({.level = 0}, &folder.Path());
    ASSERT_TRUE(again.WaitForReady());
    EXPECT_EQ(again.Level(), 5);
    EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->CurrentCoinNum(), coins);
    EXPECT_EQ(MyScoreManager::Instance()->BestScore(), best);
    EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), 1);
}

// ---- faults found in review ----

TEST(GameLoopReview, ANeedleOrAFallAfterTheGoalCostsNothing) {
    for (bool duringAnimation : {false, true}) {
        SCOPED_TRACE(duringAnimation ? "during the clear animation" : "in the frame of the goal");
        LoopSession session({.level = 4, .hasLife = false});  // one life: any counted death ends the play
        session.StartPlay();
        session.Manager().OnGoal();
        if (duringAnimation) {
            ASSERT_TRUE(session.StepUntil(
                [&] { return session.State() == GameState::StageClear && engine::Time::timeScale() < 1; },
                Second));
        }
        auto& needle = engine::CreateObject("Needle");
        // Turned this way the needle's right y is -1, the case with the strong upward reflect.
        needle.transform().SetEulerAngles({0, 0, -90});
        // Calls the registered handlers themselves, the game's among them, so the moment of the
        // hit is exact and needs no collision.
        for (auto& onHit : session.Hero().Physics()->OnHitNeedle) onHit(needle.transform());
        for (auto& onFall : session.Hero().Physics()->OnHitDeadLine) onFall();
        EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), 0);
        EXPECT_FALSE(session.Manager().IsGameOver());
        EXPECT_TRUE(session.Hero().gameObject().activeSelf());
        // The goal is reported again while the first clear is under way. The level must still go
        // from 4 to 5, so a repeated goal may not raise it twice.
        ClearStage(session);
        EXPECT_EQ(session.Level(), 5);
        EXPECT_EQ(StageScores().Of(4).failed, 0);
    }
}

// The stage skip pays with a rewarded video: only one watched to its end raises the level, 2 s later, with
// the skip's event sent for the level skipped.
TEST(GameLoopSkip, OnlyAWatchedVideoSkipsTheLevel) {
    enum class Video { Watched, Skipped, FailsToDisplay, NeverLoads };
    struct Case {
        const char* what;
        Video video;
        bool skipped;
    } cases[] = {
        {"watched to the end", Video::Watched, true},
        {"closed early", Video::Skipped, false},
        {"fails to display", Video::FailsToDisplay, false},
        {"never loads: refused", Video::NeverLoads, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the session, so it also holds what the scene logs while loading.
        engine::LogCapture log;
        auto network = engine::testing::TestAds::Quick();
        network.fillRate = c.video == Video::NeverLoads ? 0 : 1;
        network.failToDisplay = c.video == Video::FailsToDisplay;
        LoopSession session({.level = 6, .ads = network});
        ASSERT_TRUE(session.WaitForReady());
        EXPECT_EQ(session.WaitForRewardedVideo(), c.video != Video::NeverLoads);
        // With no video loaded the call has no effect, which is why that case has no ad to wait
        // for and expects the level to stay.
        session.Manager().SkipStage();
        if (c.video == Video::Watched || c.video == Video::Skipped)
            session.WatchAd(c.video == Video::Watched);
        if (HasFatalFailure()) return;
        // Two checks enclose the delay: after 60 frames the level must still be 6, and after 180
        // the two seconds, 120 frames, are surely over.
        session.Step(Second);
        EXPECT_EQ(session.Level(), 6) << "the level rises 2 s after the reward";
        session.Step(2 * Second);
        EXPECT_EQ(session.Level(), c.skipped ? 7 : 6);
        EXPECT_EQ(SavedLevel(), c.skipped ? 7 : 6);
        EXPECT_EQ(session.State(), GameState::Ready);
        // The event must carry the id of the level left behind, 6, although the level is 7 by the
        // time the log is counted.
        EXPECT_EQ(log.Count("AnalyticsEvent:SkipStage, StageID=6"), c.skipped ? 1 : 0);
    }
}

TEST(GameLoopReview, AGoalDuringAGrantedSkipAndASecondClickRaiseTheLevelOnce) {
    LoopSession session({.level = 3, .ads = engine::testing::TestAds::Quick()});
    ASSERT_TRUE(session.WaitForReady());
    ASSERT_TRUE(session.WaitForRewardedVideo());
    session.Manager().SkipStage();
    session.WatchAd();
    session.Manager().SkipStage();  // a second click while the level change is pending
    session.Step(5);
    EXPECT_FALSE(platform::ads::AdNetwork::IsAdOnScreen()) << "the second click shows no video";
    // Draws the line directly, since StartPlay() would spend more than half a second of the
    // two-second delay before the play begins.
    session.DrawStartLine();
    ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::InGame; }, Second));
    session.Manager().OnGoal();
    bool cleared = false;
    // Ends as soon as a clear is seen or the level changes, and remembers the clear, so a short
    // StageClear state is not missed.
    session.StepUntil(
        [&] {
            cleared = cleared || session.State() == GameState::StageClear;
            return cleared || session.Level() != 3;
        },
        3 * Second);
    EXPECT_FALSE(cleared) << "the skip alone ends the level";
    // Leaves time for a second rise to happen, if the goal or the extra click had caused one.
    // Starting from 3, the level must end at 4 and not at 5.
    session.Step(3 * Second);
    EXPECT_EQ(session.Level(), 4);
    EXPECT_EQ(SavedLevel(), 4);
    EXPECT_EQ(session.State(), GameState::Ready);
}

TEST(GameLoopReview, ARestartDuringSlowTimeLeavesTheNextPlayAtNormalSpeed) {
    struct Case {
        const char* what;
        int level;
        bool clear;
    } cases[] = {{"the clear animation", 1, true}, {"the tutorial's pause", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopSession session({.level = c.level});
        session.StartPlay();
        if (c.clear) session.Manager().OnGoal();
        ASSERT_TRUE(session.StepUntil([] { return engine::Time::timeScale() < 1; }, 10 * Second));
        if (c.clear) {
            EXPECT_EQ(session.State(), GameState::StageClear);
        } else {
            EXPECT_TRUE(TutorialManager::Instance()->IsPaused()) << "the tutorial waits for a line";
        }
        // Starts a new play from the middle of the slowed one, so the code that would normally
        // restore the time scale at its end does not get to run its course.
        session.Manager().DebugSetLevel(3);
        ASSERT_TRUE(session.StepUntil([&] { return session.State() == GameState::Ready; }, Second));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        session.StartPlay();
        // Looks again a second into the play, because something left running from the old play
        // could still change the time scale after the set-up.
        session.Step(Second);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(session.Level(), 3);
    }
}

TEST(GameLoopReview, LevelZeroPlaysLevelOne) {
    struct Case {
        const char* what;
        int savedLevel;
        // The session starts from the saved level in every case; a value of 0 here is then set
        // over it, either before any frame has run or after a play has begun.
        int debugLevel;  // -1: none
        bool beforeFirstFrame;
    } cases[] = {
        {"a saved 0", 0, -1, false},
        {"set before the first frame", 6, 0, true},
        {"set during a play", 6, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture capture;
        engine::testing::TempFolder folder;
        {
            // Writes the saved level as an earlier session would have left it, and closes the file
            // before the session under test opens it again.
            EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
            TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(c.savedLevel);
            engine::Preferences::Close();
        }
        LoopSession session({.level = 0}, &folder.Path());
        if (c.debugLevel >= 0 && c.beforeFirstFrame) session.Manager().DebugSetLevel(c.debugLevel);
        session.StartPlay();
        if (c.debugLevel >= 0 && !c.beforeFirstFrame) {
            session.Manager().DebugSetLevel(c.debugLevel);
            // Changing the level sets up a new play, which has to be started in its turn before
            // its level and lives are checked.
            session.StartPlay();
        }
        EXPECT_EQ(session.Level(), 1);
        EXPECT_EQ(SavedLevel(), 1);
        session.Die();
        EXPECT_EQ(session.Lives(), 3) << "level 1 costs no life";
        // Exactly one warning: the level must be corrected where it comes in, not again at every
        // later use.
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "below 1"), 1);
    }
}

TEST(GameLoopReview, TheStartCheckLooksForALinePastTheHeroAndItsFollowers) {
    struct Case {
        const char* what;
        int blockerLayer;  // -1: nothing between the hero and the line
        bool drawLine;
        bool starts;
    } cases[] = {
        {"a touch with no line under the hero", -1, false, false},
        {"the hero's layer is looked through", GameLayers::Player, true, true},
        {"the followers' layer is looked through", GameLayers::Follower, true, true},
        {"scenery in front of the line", GameLayers::Default, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopSession session({.level = 1});
        ASSERT_TRUE(session.WaitForReady());
        const auto hero = session.Hero().transform().position();
        if (c.blockerLayer >= 0) {
            auto& blocker = engine::CreateObject("Blocker");
            blocker.SetLayer(c.blockerLayer);
            // The box is 0.4 high and centred 7 under the hero, so it covers 6.8 to 7.2 below it
            // and lies between the hero and the line at 8.
            blocker.transform().SetPosition({hero.x, hero.y - 7, 0});
            blocker.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.4f});
        }
        if (c.drawLine) {
            session.DrawStartLine();
        } else {
            // A touch that ends 8 units to the side triggers the check but leaves nothing under
            // the hero for it to find.
            session.Tap({hero.x + 8, hero.y - 8, 0});  // a touch end, to the side of the hero
        }
        session.Step(Second);
        EXPECT_EQ(session.State(), c.starts ? GameState::InGame : GameState::Ready);
        if (!c.starts) {  // the next touch end checks again
            session.DrawStartLine();
            session.Step(Second);
            // The second touch does draw a line. It starts the play where only the line was
            // missing, while the scenery is still in the way and goes on blocking the check.
            EXPECT_EQ(session.State() == GameState::InGame, c.blockerLayer < 0);
        }
    }
}

}  // namespace
