// Level 2's tutorial pause with the real hero body falling under gravity, headless.
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/GameScreens.h"
#include "game/world/GameLayers.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerBuilder.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/TagName.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/SwipeGetter.h"

namespace {

// Wires a camera, a swipe source, the hero and the game screens together without a window. A test
// starts a situation with Play, steps the world until the pause comes, and ends touches through
// the swipe event.
class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor doesn't allow.
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.SetTag(TagName::MainCamera);
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        auto& controller = engine::CreateObject("GameController");
        controller.SetTag(TagName::GameController);
        swipe = &controller.AddComponent<TovariUtilities::SwipeGetter>();
        hero = &BuildPlayer(world.host(), PlayerSettings{});
        GameScreensScene scene;
        scene.camera = &camera;
        scene.hero = hero;
        // Both functions capture the fixture, not the local scene, so they still work after the
        // constructor has returned. The tutorial reads and writes canSlow through them.
        scene.getCanSlow = [this] { return canSlow; };
        scene.setCanSlow = [this](bool value) { canSlow = value; };
        tutorial = BuildGameScreens(scene).tutorial;
        world.Step();
    }
    ~TutorialTest() override {}

    // A set-up on the level, then the hero thrown up as a bounce off a line does.
    void Play(int level, int jumpCount) {
        // The level is set before both Init calls, as the tutorial decides there whether it is
        // active.
        GameManager::Instance().CurrentLevel = level;
        hero->Init();
        tutorial->Init();
        hero->Physics()->EnablePhysics();
        // Set after hero->Init(), so that a reset there can't overwrite the count or the velocity
        // below.
        hero->JumpCount = jumpCount;
        hero->Physics()->SetVelocity({0, 15, 0});
    }
    // Any slowed time counts as paused; the exact scale is checked on its own in the tests.
    bool Paused() const { return engine::Time::timeScale() < 1; }
    bool MaskShown() const { return tutorial->maskImage.Get()->activeSelf(); }
    void TouchEnd() { swipe->onTouchEnd.Invoke({200, 300}); }
    // A finished line, as the start check finds it: tagged Line, on the lines' layer.
    void LineUnderHero() {
        auto& line = engine::CreateObject("Line");
        line.SetTag(TagName::Line);
        line.SetLayer(GameLayers::Line);
        // The box is centred 8 units below the hero and half a unit high, so its top lies 7.75
        // below the hero's position. It reaches 5 units to each side.
        line.transform().SetPosition(hero->transform().position() + engine::Vector3{0, -8, 0});
        line.AddComponent<engine::BoxCollider2D>().SetSize({10, 0.5f});
        world.Step();
    }

    engine::testing::TempFolder folder;
    engine::testing::World world;
    TovariUtilities::SwipeGetter* swipe = nullptr;
    PlayerFacade* hero = nullptr;
    TutorialManager* tutorial = nullptr;
    bool canSlow = true;
};

TEST_F(TutorialTest, PauseHoldsUntilALineLiesUnderTheHero) {
    Play(2, 1);
    // At most 300 frames, five seconds at 60 a second: the hero must first rise and then turn to
    // fall.
    ASSERT_TRUE(world.StepUntil([this] { return Paused(); }, 5 * 60))
        << "the hero falls again after its bounce";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialManager::PauseTimeScale);
    EXPECT_LT(hero->Physics()->Velocity().y, 0);
    EXPECT_TRUE(MaskShown());
    EXPECT_FALSE(canSlow) << "drawing must not change the time scale during the pause";

    TouchEnd();  // a stroke that left no line
    world.Step(30);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), TutorialManager::PauseTimeScale);
    EXPECT_TRUE(MaskShown());

    LineUnderHero();
    world.Step(30);
    EXPECT_TRUE(Paused()) << "the line alone does not end it: the check comes with a touch end";
    TouchEnd();
    world.Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(canSlow);
}

TEST_F(TutorialTest, OnlyLevelTwoAfterTheFirstBouncePauses) {
    // One case that pauses, then the same level before any bounce, then the levels on either side
    // after one bounce.
    struct Case {
        int level;
        int jumpCount;
        bool pauses;
    } cases[] = {{2, 1, true}, {2, 0, false}, {1, 1, false}, {3, 1, false}};
    for (const auto& c : cases) {
        // The first case ends paused, so the set-up must bring time back to normal. If it didn't,
        // Paused() would be true at once and the second case would fail.
        Play(c.level, c.jumpCount);
        // The object is active on level 2 even with no bounce yet; the jump count only decides
        // whether the pause comes.
        EXPECT_EQ(tutorial->gameObject().activeSelf(), c.level == 2) << "level " << c.level;
        EXPECT_EQ(world.StepUntil([this] { return Paused(); }, 4 * 60), c.pauses)
            << "level " << c.level << ", jumps " << c.jumpCount;
    }
}

TEST_F(TutorialTest, ANewSetUpDuringThePauseGivesBackTheTimeScaleAndTheSwitch) {
    Play(2, 1);
    ASSERT_TRUE(world.StepUntil([this] { return Paused(); }, 5 * 60));
    GameManager::Instance().CurrentLevel = 3;  // a skip cut the pause short
    // No frame is stepped after this, so Init itself must restore the time scale and the switch
    // and hide the mask.
    tutorial->Init();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(canSlow);
    EXPECT_FALSE(MaskShown());
}

}  // namespace
