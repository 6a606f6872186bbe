// End to end, headless: the bot plays level 4 and misses until it has died several times, across a game
// over; every death is an "OnDead" event in the game's log, and, with analytics activated, in the
// Firebase-style SDK's records under <data>/sdk/ too.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "game/flow/MyAnalyticsManager.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "game/world/PlayerFacade.h"
#include "game/world/PlayerPhysics.h"
#include "monetisation/consent/ConsentManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "tests/support/RealStageParts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/World.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/RegisterParameter.h"

namespace {

struct Death {
    std::string stageLevel;
    std::string cause;
    bool operator==(const Death&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Death& death) {
    return out << "{" << death.stageLevel << ", " << death.cause << "}";
}

// The game scene on a fresh data folder at level 4 (where deaths cost lives), the bot missing every line.
class MissingPlay {
public:
    explicit MissingPlay(bool activateAnalytics) {
        engine::Application::SetDevelopmentBuild(false);
        EXPECT_EQ(engine::DataFolder::Open(folder / "data"), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(folder / "data" / "preferences.db"), std::nullopt);
        TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(4);
        RegisterGameScene();
        world.emplace();
        // Analytics starts only as the test says: the game over's ad request must not run the consent
        // flow, which would activate it.
        VirovIvevez::ConsentManager::SetDecidedForTests(true);
        if (activateAnalytics) {
            EXPECT_TRUE(
                analytics_testing::ActivateAndWaitUntilReady(VirovIvevez::AnalyticsManager::Instance()));
        }
        world->host().LoadScene(kGameSceneName);
        engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>().miss = true;
    }
    ~MissingPlay() { world.reset(); }

    // Plays until the hero has died that often; each death as the game saw it: its stage and its cause.
    std::vector<Death> PlayUntilDeaths(int deaths) {
        auto* user = TovariUtilities::MyUserDataManager::Instance();
        std::vector<Death> seen;
        for (int frame = 0; frame < 60 * 240 && static_cast<int>(seen.size()) < deaths; ++frame) {
            // The hero is the same object across plays; hook it once it is there.
            auto* hero = engine::FindObjectOfType<PlayerFacade>();
            if (hero && hero->Physics() != hooked) {
                hooked = hero->Physics();
                hooked->OnHitDeadLine.push_back([this] { lastHit = "Fall"; });
                hooked->OnHitNeedle.push_back([this](engine::Transform&) { lastHit = "Needle"; });
            }
            const int before = user->DeadCount();
            world->Step();
            if (GameManager::Instance().currentState == GameState::GameOver) gameOverSeen = true;
            if (user->DeadCount() > before) {
                EXPECT_EQ(user->DeadCount(), before + 1) << "one death a frame";
                seen.push_back({std::to_string(MyGameManager::GetCurrentStageID()), lastHit});
            }
        }
        return seen;
    }
    engine::testing::World& World() { return *world; }
    std::filesystem::path Data() const { return folder / "data"; }

    engine::LogCapture log;
    bool gameOverSeen = false;

private:
    engine::testing::TempFolder folder;
    std::string lastHit;              // the hero's latest fall or needle, as its hooks report it
    PlayerPhysics* hooked = nullptr;  // whose hooks report to lastHit
    engine::testing::RealStageParts realParts;
    std::optional<engine::testing::World> world;
};

// The "OnDead" lines of the log, in order, read back into deaths.
std::vector<Death> LoggedDeaths(const engine::LogCapture& log) {
    std::vector<Death> deaths;
    const std::string prefix = "AnalyticsEvent:OnDead, StageLevel=";
    for (const auto& entry : log.Entries()) {
        if (!entry.message.starts_with("AnalyticsEvent:OnDead")) continue;
        EXPECT_TRUE(entry.message.starts_with(prefix)) << entry.message;
        const auto cause = entry.message.find(", Cause=");
        EXPECT_NE(cause, std::string::npos) << entry.message;
        if (!entry.message.starts_with(prefix) || cause == std::string::npos) continue;
        deaths.push_back({entry.message.substr(prefix.size(), cause - prefix.size()),
                          entry.message.substr(cause + std::string(", Cause=").size())});
    }
    return deaths;
}

// The Firebase-style SDK's "OnDead" records, with their typed parameters, in order.
std::vector<Death> RecordedDeaths(const std::filesystem::path& data) {
    std::vector<Death> deaths;
    std::ifstream in(data / "sdk" / "firebase-analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        const auto record = nlohmann::json::parse(line);
        if (record.value("call", "") != "logEvent" || record.value("name", "") != "OnDead") continue;
        const auto& parameters = record.at("parameters");
        EXPECT_EQ(parameters.size(), 2u) << line;
        if (parameters.size() != 2) continue;
        EXPECT_EQ(parameters[0].at("name"), "StageLevel");
        EXPECT_EQ(parameters[0].at("type"), "string") << "the game's parameters are all texts";
        EXPECT_EQ(parameters[1].at("name"), "Cause");
        EXPECT_EQ(parameters[1].at("type"), "string");
        deaths.push_back({parameters[0].at("value"), parameters[1].at("value")});
    }
    return deaths;
}

constexpr int Deaths = 5;  // three lives, the game over, and two more in the next play

TEST(GameAnalytics, EveryDeathIsAnOnDeadEventInTheLogInOrder) {
    MissingPlay play(false);
    const auto deaths = play.PlayUntilDeaths(Deaths);
    ASSERT_EQ(deaths.size(), static_cast<std::size_t>(Deaths));
    EXPECT_TRUE(play.gameOverSeen) << "the deaths span a game over and the next play";
    EXPECT_EQ(deaths.front(), (Death{"4", "Fall"})) << "a miss on level 4 is a fall of stage 4";
    EXPECT_EQ(LoggedDeaths(play.log), deaths);
    // Analytics was never activated: the Firebase-style events wait their 30 s and drop.
    play.World().Step(60 * 31);
    EXPECT_TRUE(RecordedDeaths(play.Data()).empty());
}

TEST(GameAnalytics, WithAnalyticsActivatedTheSdkRecordsTheSameEventsTyped) {
    MissingPlay play(true);
    const auto deaths = play.PlayUntilDeaths(Deaths);
    ASSERT_EQ(deaths.size(), static_cast<std::size_t>(Deaths));
    EXPECT_EQ(LoggedDeaths(play.log), deaths);
    EXPECT_EQ(RecordedDeaths(play.Data()), deaths);
}

}  // namespace

namespace {

class MyAnalyticsEvents : public analytics_testing::AnalyticsTest {
protected:
    ~MyAnalyticsEvents() override { GameManager::Instance().Reset(); }
};

TEST_F(MyAnalyticsEvents, TheGamesFourEventsCarryTheirStageAsText) {
    auto& state = GameManager::Instance();
    state.Reset();
    state.IsThreeStageMode = true;
    state.CurrentLevel = 5;
    state.CurrentStageIndex = 1;
    auto& events = MyAnalyticsManager::Instance();
    events.SendOnDeadEvent(CauseOfDeath::Needle);
    events.SendSkipStageEvent();
    events.SendPlayAgainEvent();
    events.SendFirstOpenSkinShopEvent();
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        if (entry.message.starts_with("AnalyticsEvent:")) lines.push_back(entry.message);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AnalyticsEvent:OnDead, StageLevel=13, Cause=Needle",  // level 5's second stage
                         "AnalyticsEvent:SkipStage, StageID=5",
                         "AnalyticsEvent:PlayAgain, StageID=4",
                         "AnalyticsEvent:FirstOpenSkinShop",
                     }));
}

}  // namespace
