// The real game scene, headless, played by the bot with injected touches.
#include "game/scene/GameScene.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MyGameManager.h"
#include "game/flow/StageFacade.h"
#include "game/scene/AutoPlayer.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "game/world/StageGenerator.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/RegisterParameter.h"

namespace {

// A fresh data folder, the game scene loaded on a level, and the bot when asked for.
class GameSession {
public:
    explicit GameSession(int level, StageDataGroup* stages = nullptr) {
        EXPECT_EQ(engine::Preferences::Open(folder / "preferences.db"), std::nullopt);
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(level);
        RegisterGameScene();
        world.emplace();
        world->host().LoadScene(kGameSceneName);
        // The loop builds the first stage after the scene's first frame: there is time to swap it.
        if (stages) Stage().Generator()->group = stages;
    }
    ~GameSession() {
        world.reset();
        engine::Preferences::Close();
    }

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
    auto stages = OneStage(4, {{"Stage/Needle/NeedleCenter", GenerateDirection::Center, 0}});
    GameSession session(4, &stages);
    int needles = 0;
    session.Hero().Physics()->OnHitNeedle.push_back([&needles](engine::Transform&) { ++needles; });
    session.Bot().steer = false;  // straight up, into the needle
    ASSERT_TRUE(session.World().StepUntil([&] { return needles > 0; }, 60 * 30));
    EXPECT_EQ(session.Manager().LifePoint, 2) << "a needle on level 4 costs a life";
}

}  // namespace
