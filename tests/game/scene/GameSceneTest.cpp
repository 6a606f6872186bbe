// The real game scene, headless, played by the bot with injected touches.
#include "game/scene/GameScene.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/CoinPresenter.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/InGamePanel.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/StageClearPanel.h"
#include "game/flow/StageFacade.h"
#include "game/flow/TitlePanel.h"
#include "game/flow/UIManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/world/GameManager.h"
#include "game/world/LineController.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/RubberLine.h"
#include "game/world/StageGenerator.h"
#include "game/world/TagName.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/RegisterParameter.h"

namespace {

// A fresh data folder, the game scene loaded on a level, and the bot when asked for.
class GameSession {
public:
    explicit GameSession(int level, StageDataGroup* stages = nullptr, int coins = 0) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        if (coins > 0) engine::Preferences::SetInt(TovariUtilities::MyUserDataManager::CoinNumKey, coins);
        RegisterGameScene();
        world.emplace();
        world->host().LoadScene(kGameSceneName);
        // The loop builds the first stage after the scene's first frame: there is time to swap it.
        if (stages) Stage().Generator()->group = stages;
    }
    ~GameSession() { world.reset(); }

    AutoPlayer& Bot() {
        if (!bot) bot = &engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        return *bot;
    }
    MyGameManager& Manager() { return *MyGameManager::Instance(); }
    StageFacade& Stage() { return *engine::FindObjectOfType<StageFacade>(); }
    PlayerFacade& Hero() { return *engine::FindObjectOfType<PlayerFacade>(); }
    GameState State() { return GameManager::Instance().currentState; }
    engine::testing::World& World() { return *world; }

    engine::testing::TempFolder folder;

private:
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::World> world;
    AutoPlayer* bot = nullptr;
};

// A short hand-made stage for a level: rows of (template, direction).
StageDataGroup OneStage(int level, std::vector<StageData::Element> rows) {
    StageDataGroup group;
    StageDataGroup::Element element;
    element.Level = level;
    element.Data.ElementList = std::move(rows);
    group.ElementList.push_back(std::move(element));
    group.Init();
    return group;
}

TEST(GameScene, WaitsForALineUnderTheHeroBeforeThePlayStarts) {
    GameSession session(1);
    session.World().Step(30);
    EXPECT_EQ(session.State(), GameState::Ready);
    session.Bot();
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::InGame; }, 120));
}

TEST(GameScene, BotBouncesTheHeroFromTheScaffoldToTheGoal) {
    auto stages = OneStage(1, {{"Stage/Balloon/BalloonAny", GenerateDirection::Center, 0},
                               {"Stage/Juzi/JuziAny", GenerateDirection::Center, 0}});
    GameSession session(1, &stages);
    int goals = 0;
    session.Hero().Physics()->OnHitGoal.push_back([&goals] { ++goals; });
    session.Bot();
    ASSERT_TRUE(session.World().StepUntil([&] { return goals > 0; }, 60 * 60))
        << "hero at " << session.Hero().transform().position().y << ", goal at "
        << session.Stage().GoalPosition().y << " after " << session.Bot().strokesDrawn << " strokes";
    EXPECT_GE(session.Bot().strokesDrawn, 2);
    session.World().Step(2);
    EXPECT_EQ(session.State(), GameState::StageClear);
    EXPECT_EQ(session.Manager().levelsCleared, 1);
}

TEST(GameScene, NeedleAboveTheStartIsReportedOnLevelFour) {
    // Placed for the left column, the gap part's inner row lies across the middle, x -1.3 to 2.3.
    auto stages = OneStage(4, {{"Stage/Needle/NeedleGap", GenerateDirection::Left, 0}});
    GameSession session(4, &stages);
    int needles = 0;
    session.Hero().Physics()->OnHitNeedle.push_back([&needles](engine::Transform&) { ++needles; });
    session.Bot().steer = false;  // straight up, into the needle
    ASSERT_TRUE(session.World().StepUntil([&] { return needles > 0; }, 60 * 30));
    EXPECT_EQ(session.Manager().LifePoint(), 2) << "a needle on level 4 costs a life";
    EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), 1);
}

TEST(GameScene, BotBouncesAHeroAtRestOnABlockOffIt) {
    GameSession session(6);
    session.Bot();
    auto& hero = session.Hero();
    ASSERT_TRUE(session.World().StepUntil(
        [&] { return session.State() == GameState::InGame && hero.JumpCount > 0 && !hero.IsInvincible; },
        240))
        << "the first bounce is over";
    // A wide block under the hero, as a block part's top would catch it.
    const int stallFrames = session.Bot().stallFrames;
    session.Bot().stallFrames = 1000;  // while it settles
    const auto at = hero.transform().position() + engine::Vector3{0, 20, 0};
    auto& block = engine::CreateObject("Block");
    block.SetTag(TagName::Block);
    block.transform().SetPosition(at - engine::Vector3{0, 2, 0});
    block.AddComponent<engine::BoxCollider2D>().SetSize({8, 1});
    hero.transform().SetPosition(at);
    hero.Physics()->SetVelocity({});
    session.World().Step(60);
    ASSERT_NEAR(hero.Physics()->Velocity().magnitude(), 0, 0.5f) << "at rest on the block";
    ASSERT_NEAR(hero.transform().position().y, at.y - 0.6f, 0.5f);
    session.Bot().stallFrames = stallFrames;
    EXPECT_TRUE(session.World().StepUntil([&] { return hero.transform().position().y > at.y + 3; }, 120))
        << "the bot draws through its feet and it bounces off";
}

// Whether some pixel within a few pixels of the point is near the colour.
bool ColourNear(const engine::Bitmap& image, engine::Vector2 at, engine::Color32 colour, int radius = 4) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const auto pixel = image.GetPixel(x, y);
            if (std::abs(pixel.r - colour.r) + std::abs(pixel.g - colour.g) + std::abs(pixel.b - colour.b) <
                60)
                return true;
        }
    }
    return false;
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
    const auto screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

TEST(GameScene, ScreenshotOfLevelOneMidPlayShowsTheHeroALineAndTheGoal) {
    GameSession session(1);
    session.Bot();
    auto* rubber = session.Manager().lineController->RubberLine();
    const float goalY = [&] {
        session.World().Step(2);
        return session.Stage().GoalPosition().y;
    }();
    // Mid-play: the goal has come into view and a rubber line waits under the rising hero.
    ASSERT_TRUE(session.World().StepUntil(
        [&] {
            const auto hero = session.Hero().transform().position();
            return session.State() == GameState::InGame && hero.y > goalY - 25 && hero.y < goalY - 10 &&
                   rubber->gameObject().activeInHierarchy() && !rubber->IsAnimating &&
                   rubber->transform().position().y < hero.y - 2;
        },
        60 * 60));
    const auto path = std::filesystem::current_path() / "screenshots" / "level1-mid-play.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(engine::RenderSystem::Of(session.World().host()).SaveScreenshot(path), "");
    const auto image = engine::Bitmap::LoadPng(path);
    ASSERT_TRUE(image);

    EXPECT_TRUE(ColourNear(*image, ScreenOf(session.Hero().transform().position()), {255, 140, 38, 255}))
        << "the hero's orange body";
    EXPECT_TRUE(ColourNear(*image, ScreenOf(rubber->transform().position()), {0x38, 0xC8, 0xF5, 255}, 8))
        << "the line's blue fill";
    EXPECT_TRUE(ColourNear(*image, ScreenOf(session.Stage().GoalPosition()), {255, 0, 110, 255}, 8))
        << "the goal's bar";
    EXPECT_TRUE(ColourNear(*image, {2, 733}, {0xA8, 0xDE, 0xFA, 255}, 2)) << "level 1's sky";
}

// How many pixels of a screen rectangle (x, y from the top-left, in window pixels) are near white.
int WhitePixels(const engine::Bitmap& image, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const auto pixel = image.GetPixel(x, image.height - 1 - y);
            if (pixel.r > 235 && pixel.g > 235 && pixel.b > 235) ++count;
        }
    }
    return count;
}

engine::Bitmap Screenshot(GameSession& session, const char* name) {
    const auto path = std::filesystem::current_path() / "screenshots" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(engine::RenderSystem::Of(session.World().host()).SaveScreenshot(path), "");
    auto image = engine::Bitmap::LoadPng(path);
    EXPECT_TRUE(image) << path;
    return image ? std::move(*image) : engine::Bitmap{};
}

// The bot plays levels 1 to 5 from a fresh data folder through the real title and stage-clear screens.
TEST(GameScene, BotPlaysFiveLevelsThroughTheScreensAndTheLevelIsSaved) {
    GameSession session(1);
    auto& bot = session.Bot();
    auto* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    bool titleSeen = false, clearSeen = false;
    const bool reached = session.World().StepUntil(
        [&] {
            if (session.State() == GameState::Ready && ui->TitlePanel()->gameObject().activeInHierarchy())
                titleSeen = true;
            if (session.State() == GameState::StageClear &&
                ui->StageClearPanel()->gameObject().activeInHierarchy())
                clearSeen = true;
            return session.Manager().CurrentLevel() == 6 && session.State() == GameState::Ready;
        },
        60 * 60 * 4);
    ASSERT_TRUE(reached) << "level " << session.Manager().CurrentLevel() << " after " << bot.strokesDrawn
                         << " strokes and " << bot.tapsMade << " taps";
    EXPECT_TRUE(titleSeen);
    EXPECT_TRUE(clearSeen);
    EXPECT_GE(bot.tapsMade, 5) << "each clear waits for a tap";
    EXPECT_EQ(session.Manager().levelsCleared, 5);
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLevel", 0), 6);
    EXPECT_GT(engine::Preferences::GetInt(TovariUtilities::MyUserDataManager::CoinNumKey, 0), 0)
        << "coins earned";
}

TEST(GameScene, MissingOnLevelFourEndsInTheGameOverScreenAndATapRestarts) {
    GameSession session(4);
    session.Bot().miss = true;
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::GameOver; }, 60 * 60))
        << "deaths " << TovariUtilities::MyUserDataManager::Instance()->DeadCount();
    EXPECT_EQ(TovariUtilities::MyUserDataManager::Instance()->DeadCount(), 3) << "three lives, three deaths";
    auto* ui = UIManager::Instance();
    ASSERT_TRUE(session.World().StepUntil(
        [&] { return ui->GameOverPanel()->tapToRestartContainer->activeInHierarchy(); }, 120))
        << "the game-over screen offers the tap";
    const int taps = session.Bot().tapsMade;
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::Ready; }, 300));
    EXPECT_GT(session.Bot().tapsMade, taps);
    EXPECT_EQ(session.Manager().CurrentLevel(), 4) << "the same level again";
    EXPECT_EQ(session.Manager().LifePoint(), 3);
    EXPECT_TRUE(ui->TitlePanel()->gameObject().activeInHierarchy());
}

// Title, mid-play and stage-clear screens, written to screenshots/ in the build folder.
TEST(GameScene, ScreenshotsOfTheTitlePlayAndStageClearScreens) {
    auto stages = OneStage(1, {{"Stage/Balloon/BalloonAny", GenerateDirection::Center, 0}});
    GameSession session(1, &stages);
    session.World().Step(30);
    // The title: its name in white across the upper screen, over the sky.
    const auto title = Screenshot(session, "title.png");
    EXPECT_GT(WhitePixels(title, 40, 130, 334, 90), 500) << "the title's name";

    session.Bot();
    ASSERT_TRUE(session.World().StepUntil(
        [&] { return session.State() == GameState::InGame && session.Hero().transform().position().y > 20; },
        600));
    const auto play = Screenshot(session, "mid-play.png");
    EXPECT_LT(WhitePixels(play, 40, 130, 334, 90), 100) << "no title while playing";
    EXPECT_TRUE(ColourNear(play, ScreenOf(session.Hero().transform().position()), {255, 140, 38, 255}, 8))
        << "the hero";

    session.Bot().tapPrompts = false;  // stay on the stage-clear screen
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::StageClear; }, 60 * 30));
    ASSERT_TRUE(session.World().StepUntil(
        [&] { return UIManager::Instance()->StageClearPanel()->tapToRestartContainer->activeInHierarchy(); },
        60 * 10));
    session.World().Step(40);  // the prompt has grown in
    const auto clear = Screenshot(session, "stage-clear.png");
    EXPECT_GT(WhitePixels(clear, 60, 170, 294, 80), 300) << "the goal word";
    EXPECT_GT(WhitePixels(clear, 60, 560, 294, 40), 150) << "the tap to go on";
}

// Pixels of a screen rectangle (x, y from the top-left, in window pixels) that satisfy a test.
template <typename Test>
int PixelsWhere(const engine::Bitmap& image, int left, int top, int width, int height, Test test) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) count += test(image.GetPixel(x, image.height - 1 - y));
    }
    return count;
}

int Distance(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The pixel at x, y from the top-left.
engine::Color32 At(const engine::Bitmap& image, int x, int y) {
    return image.GetPixel(x, image.height - 1 - y);
}

// The running coin counter sits in the top-right corner, where the title has a coin badge of its own;
// a strip at its left end is the counter's alone (window pixels from the top-left).
constexpr int CounterOnlyLeft = 294, CounterOnlyWidth = 18, CounterTop = 26, CounterHeight = 20;
// The counter's number, right of its coin.
constexpr int CounterNumberLeft = 330, CounterNumberTop = 22, CounterNumberWidth = 66,
              CounterNumberHeight = 30;

bool CounterShown(const engine::Bitmap& image) {
    // Its backing darkens the sky: compare with the sky just left of it.
    const auto sky = At(image, 280, CounterTop + CounterHeight / 2);
    return PixelsWhere(image, CounterOnlyLeft, CounterTop, CounterOnlyWidth, CounterHeight,
                       [&](engine::Color32 pixel) { return Distance(pixel, sky) > 40; }) >
           CounterOnlyWidth * CounterHeight / 2;
}

TEST(GameScene, ScreenshotsShowOneReadableCoinCountAtATime) {
    GameSession session(4, nullptr, 7);  // from level 4 on the title shows its coin badge
    session.World().Step(40);
    const auto title = Screenshot(session, "coins-title.png");
    EXPECT_GT(WhitePixels(title, 322, 18, 76, 30), 300) << "the title's coin badge";
    EXPECT_FALSE(CounterShown(title)) << "the running counter waits while the title shows its own";

    session.Bot();
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::InGame; }, 300));
    auto* titleScreen = UIManager::Instance()->TitlePanel();
    int fadingFrames = 0;
    while (titleScreen->container.Get()->gameObject().activeInHierarchy()) {
        const auto fading = Screenshot(session, "coins-title-fading.png");
        EXPECT_FALSE(CounterShown(fading)) << "frame " << fadingFrames << " of the title's fade";
        session.World().Step();
        ASSERT_LT(++fadingFrames, 60);
    }
    EXPECT_GT(fadingFrames, 5) << "the title fades out";

    session.World().Step(15);  // the counter has faded in
    const auto play = Screenshot(session, "coins-play.png");
    EXPECT_TRUE(CounterShown(play));
    EXPECT_GT(WhitePixels(play, CounterNumberLeft, CounterNumberTop, CounterNumberWidth, CounterNumberHeight),
              20)
        << "the saved count";

    // With no number, nothing dark is left behind it: its shadow is the number's own.
    auto* presenter = engine::FindObjectOfType<CoinPresenter>();
    ASSERT_TRUE(presenter);
    const auto backing = At(play, 398, CounterTop + CounterHeight / 2);  // the right end of the pill
    presenter->coinNumText.Get()->SetText("");
    session.World().Step();
    const auto empty = Screenshot(session, "coins-empty.png");
    EXPECT_EQ(PixelsWhere(empty, CounterNumberLeft, CounterNumberTop, CounterNumberWidth, CounterNumberHeight,
                          [&](engine::Color32 pixel) {
                              return pixel.r + pixel.g + pixel.b + 60 < backing.r + backing.g + backing.b;
                          }),
              0)
        << "no dark glyph behind the counter";
}

// Banner yellow: the bonus stage's words, not the sky, the clouds or the orange hero.
bool Sunny(engine::Color32 pixel) { return pixel.r > 200 && pixel.g > 150 && pixel.g < 225 && pixel.b < 140; }

TEST(GameScene, ScreenshotOfTheBonusBannerAtItsLargestFitsTheScreen) {
    GameSession session(10);  // every fifth level is a bonus stage
    ASSERT_TRUE(session.Stage().IsBonusStage() || (session.World().Step(2), session.Stage().IsBonusStage()));
    session.Bot();
    auto* group = UIManager::Instance()->InGamePanel()->bonusStageTextGroup.Get();
    ASSERT_TRUE(group);
    // The banner bounces up to twice its size, then fades.
    ASSERT_TRUE(session.World().StepUntil(
        [&] {
            return session.State() == GameState::InGame && group->gameObject().activeInHierarchy() &&
                   group->transform().localScale().x > 1.99f && group->alpha > 0.9f;
        },
        600));
    const auto banner = Screenshot(session, "bonus-banner.png");
    // Its line: 228 pixels from the top, about 50 high at twice its size.
    constexpr int top = 200, height = 56;
    EXPECT_GT(PixelsWhere(banner, 40, top, 334, height, Sunny), 1500) << "the banner's words";
    for (int left : {0, 406}) {
        EXPECT_EQ(PixelsWhere(banner, left, top, 8, height, Sunny), 0)
            << "the words stop short of the edge at x " << left;
    }
}

// The screens of the last play go when the next set-up shows the title; the follower count of the clear
// stays off the hero the goal camera zooms in on.
TEST(GameScene, ScreenshotsOfTheClearAndGameOverScreensLeaveNothingOverTheNextTitle) {
    {
        GameSession session(3);
        session.Bot();
        ASSERT_TRUE(
            session.World().StepUntil([&] { return session.State() == GameState::StageClear; }, 60 * 60));
        auto* clear = UIManager::Instance()->StageClearPanel();
        auto* counter = clear->humanNum.Get()->transform().parent();
        auto* camera = engine::Camera::main();
        int countShown = 0;
        while (session.State() != GameState::Ready) {
            if (counter->gameObject().activeInHierarchy() && clear->Alpha() > 0.5f) {
                ++countShown;
                const auto corners = engine::RectOf(*counter).GetWorldCorners();  // screen pixels
                const auto hero = ScreenOf(session.Hero().transform().position());
                // The hero's body reaches about 2 world units from its centre.
                const float reach = 2 * camera->pixelHeight() / (2 * camera->orthographicSize);
                const bool apart = hero.x + reach < corners[0].x || hero.x - reach > corners[2].x ||
                                   hero.y + reach < corners[0].y || hero.y - reach > corners[2].y;
                EXPECT_TRUE(apart) << "the count at " << corners[0].x << "," << corners[0].y << " to "
                                   << corners[2].x << "," << corners[2].y << "; the hero at " << hero.x << ","
                                   << hero.y << " reaching " << reach;
                if (countShown == 60) Screenshot(session, "clear-follower-count.png");
            }
            session.World().Step();
            ASSERT_LT(session.World().Frame(), 60 * 120);
        }
        EXPECT_GT(countShown, 60) << "the bot brought followers home";
        const auto title = Screenshot(session, "title-after-clear.png");
        EXPECT_FALSE(clear->container.Get()->gameObject().activeInHierarchy());
        EXPECT_LT(WhitePixels(title, 60, 165, 294, 85), 30) << "\"GOAL!\" is gone with its stage";
    }
    {
        GameSession session(4);
        session.Bot().miss = true;
        ASSERT_TRUE(
            session.World().StepUntil([&] { return session.State() == GameState::GameOver; }, 60 * 60));
        ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::Ready; }, 600));
        const auto title = Screenshot(session, "title-after-game-over.png");
        EXPECT_FALSE(
            UIManager::Instance()->GameOverPanel()->container.Get()->gameObject().activeInHierarchy());
        EXPECT_LT(WhitePixels(title, 90, 200, 234, 56), 30) << "\"Oops!\" is gone with its stage";
    }
}

// The first frame drawn is the title: nothing of the stage before its first set-up (the default navy
// sky, plain white buildings, a full level bar) shows, and the title never blinks while the stage is set.
TEST(GameScene, ScreenshotOfTheFirstFrameIsTheTitle) {
    GameSession session(1);
    auto& render = engine::RenderSystem::Of(session.World().host());
    const engine::Color32 unsetSky{0x31, 0x4D, 0x79, 255}, levelOneSky{0xA8, 0xDE, 0xFA, 255};
    const engine::Color32 barFill{0x55, 0xC7, 0xA8, 255};
    for (int frame = 1; frame <= 40; ++frame) {
        session.World().Step();
        const auto image = frame == 1 ? Screenshot(session, "first-frame.png") : render.Capture();
        EXPECT_GT(WhitePixels(image, 40, 130, 334, 90), 500) << "the title's name in frame " << frame;
        // (A few pixels of the texts' dark outline come near it.)
        EXPECT_LT(PixelsWhere(image, 0, 0, image.width, image.height,
                              [&](engine::Color32 pixel) { return Distance(pixel, unsetSky) < 30; }),
                  50)
            << "the unset sky in frame " << frame;
        EXPECT_EQ(WhitePixels(image, 125, 330, 65, 280), 0) << "a plain white building in frame " << frame;
        if (frame == 1) {
            EXPECT_LT(Distance(At(image, 2, 2), levelOneSky), 12) << "the first level's sky";
            EXPECT_EQ(PixelsWhere(image, 104, 90, 206, 12,
                                  [&](engine::Color32 pixel) { return Distance(pixel, barFill) < 40; }),
                      0)
                << "the level bar before its set-up";
        }
    }
    EXPECT_EQ(session.State(), GameState::Ready);
    // Once the stage is set the cover has gone: the start scaffold shows under the hero.
    EXPECT_TRUE(
        ColourNear(render.Capture(), ScreenOf(session.Hero().transform().position()), {255, 140, 38, 255}, 8))
        << "the hero";
}

TEST(GameScene, ScreenshotOfTheLineUpShowsTheHeroInTheMiddleOfTheRow) {
    GameSession session(1);
    session.Bot();
    ASSERT_TRUE(session.World().StepUntil([&] { return session.State() == GameState::StageClear; }, 60 * 90));
    engine::Destroy(session.Bot().gameObject());  // no tap: the clear waits on its line-up
    auto& lineUp = session.Manager().goalAnimationCharacterList;
    ASSERT_TRUE(session.World().StepUntil([&] { return !lineUp.empty(); }, 60 * 10));
    session.World().Step(60);  // the walk to the row
    const auto image = Screenshot(session, "line-up.png");
    const auto hero = ScreenOf(session.Hero().transform().position());
    EXPECT_NEAR(hero.x, image.width / 2.0f, image.width * 0.1f) << "the hero stands in the middle";
    EXPECT_GT(hero.y, image.height * 0.1f) << "above the bottom edge";
    EXPECT_TRUE(ColourNear(image, hero, {255, 140, 38, 255}, 8)) << "and is drawn there";
}

}  // namespace
