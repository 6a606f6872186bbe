// The consent dialog over the real game scene: while it asks, the player's touches reach the dialog and
// not the game behind it; the bot reads it, taps "Accept", and only then plays.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerFacade.h"
#include "tests/monetisation/consent/ConsentFixture.h"
#include "tests/support/RealStageParts.h"

namespace {

using namespace consent_testing;

engine::Vector2 ScreenOf(engine::Vector3 world) {
    const auto screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

class ConsentInGame : public ConsentTest {
protected:
    ConsentInGame() {
        RegisterGameScene();
        InRegion("FR");
        ConsentManager::Init();  // before the first scene, as at start-up
        world->host().LoadScene(kGameSceneName);
        world->Step(2);
    }
    GameState State() { return GameManager::Instance().currentState; }
    // A stroke a little below the hero, as one that starts the game is drawn.
    void StrokeUnderTheHero() {
        const auto hero = engine::FindObjectOfType<PlayerFacade>()->transform().position();
        world->Stroke(ScreenOf({hero.x - 6, hero.y - 8, 0}), ScreenOf({hero.x + 6, hero.y - 8, 0}));
        world->Step(5);
    }

    engine::testing::RealStageParts realParts;
};

TEST_F(ConsentInGame, TouchesWhileTheDialogAsksDoNotReachTheGame) {
    ASSERT_TRUE(DialogAsks());
    for (int i = 0; i < 3; ++i) StrokeUnderTheHero();
    EXPECT_EQ(State(), GameState::Ready);
    EXPECT_TRUE(started.Nothing());

    Accept();
    world->Step(2);
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_TRUE(world->StepUntil(
        [&] {
            StrokeUnderTheHero();
            return State() == GameState::InGame;
        },
        20));
}

TEST_F(ConsentInGame, TheBotReadsTheDialogAcceptsItAndThenPlays) {
    auto& bot = engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    world->Step(20);
    EXPECT_EQ(bot.consentsAccepted, 0) << "it reads first";
    EXPECT_EQ(bot.strokesDrawn, 0);
    ASSERT_TRUE(world->StepUntil([&] { return bot.consentsAccepted == 1; }, 60));
    ASSERT_TRUE(world->StepUntil([&] { return State() == GameState::InGame; }, 600));
    EXPECT_EQ(started.calls, (std::vector<std::string>{"ads", "units", "analytics:true", "remote:true"}));
    EXPECT_EQ(bot.consentsAccepted, 1);
}

}  // namespace
