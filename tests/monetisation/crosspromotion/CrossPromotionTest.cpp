// The house ads on a headless host: which games are offered and in what order, the tracking links (their
// query escaped and joined to one the link already has), the button's clip, impression and tap, and the
// start-up step. The impression requests go to a small HTTP server on 127.0.0.1.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Enc.h"
#include "framework/RuntimeInitializer.h"
#include "monetisation/AdStartUp.h"
#include "monetisation/ads/AdManager.h"
#include "monetisation/crosspromotion/CrossPromotionAdManager.h"
#include "monetisation/crosspromotion/CrossPromotionAdPlayer.h"
#include "monetisation/crosspromotion/UIVideoPlayer.h"
#include "platform/http/HttpClient.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/AnalyticsLog.h"
#include "support/TempFolder.h"
#include "support/World.h"
#include "tests/platform/http/LocalHttpServer.h"

namespace {

using VirovIvevez::CrossPromotionAdManager;
using VirovIvevez::CrossPromotionAdPlayer;
using VirovIvevez::CrossPromotionAdSetting;
using Tracking = VirovIvevez::CrossPromotionAdSetting::TrackingTypeEnum;

// Builds one game's record as JSON. Type 1 puts the links in the Adjust fields, any other type in
// the Android ones, which fit the platform Begin sets. The clip lasts one second, so a test gets
// through it in few steps.
nlohmann::json Record(const std::string& title, const std::string& identifier, int type,
                      const std::string& click, const std::string& impression) {
    nlohmann::json record = {{"AppTitleText", title},
                             {"AppIdentifier", identifier},
                             {"VideoClip", {{"name", identifier + "_clip"}, {"lengthSeconds", 1}}},
                             {"TrackingType", type}};
    // Exactly one pair of link fields is written. Record("Paper Glide", "com.other.glide", 1, "",
    // url) sets AdjustImpressionLink to url and AdjustClickLink to an empty string, and has no
    // Android fields at all.
    record[type == 1 ? "AdjustClickLink" : "AndroidClickLink"] = click;
    record[type == 1 ? "AdjustImpressionLink" : "AndroidImpressionLink"] = impression;
    return record;
}

// Gives each test its own resources, stored data and log. Ship writes the records, and the first
// Manager or Player call starts a world if none is running. So Ship comes first, and a test that
// ships again must end the running world to have the new records read.
class CrossPromotionTest : public ::testing::Test {
protected:
    CrossPromotionTest() {
        std::filesystem::create_directories(resources / "Settings");
        // The ad manager's records are enciphered: the cipher settings come along.
        std::filesystem::copy_file(
            std::filesystem::path(SPRINGLINE_RESOURCE_DIR) / "Settings" / "CipherSettings.json",
            resources / "Settings" / "CipherSettings.json");
    }
    ~CrossPromotionTest() override { world.reset(); }
    // A start of the program on this device: the end of the last host forgot the folders and the flags.
    void Begin() {
        // The old world goes first because its end forgets folders and flags; ending it after the
        // lines below would undo them. The cipher settings are reloaded only once the root points
        // at the folder holding their copy.
        world.reset();
        engine::Resources::SetRoot(resources.Path());
        VirovIvevez::CipherSettings::ReloadForTests();
        EXPECT_EQ(engine::DataFolder::Open(data / "data"), std::nullopt);
        EXPECT_EQ(engine::Preferences::Open(data / "preferences.db"), std::nullopt);
        // With the opener off an address is still added to openedUrls, which is how the tap tests
        // see it.
        engine::Application::SetUrlOpenerEnabled(false);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // The world starts last, when the folders, stores and platform are in place.
        world.emplace();
    }
    // Only writes files. The manager's settings name "Promoted", and the second file of that name
    // holds the list; an empty vector gives an empty list, not a missing file. A second call
    // overwrites both.
    void Ship(const std::vector<nlohmann::json>& records) {
        engine::testing::WriteFile(resources / "Settings" / "CrossPromotionAdManager.json",
                                   R"({"presetCrossPromotionAdSettings": "Promoted"})");
        engine::testing::WriteFile(resources / "Settings" / "Promoted.json",
                                   nlohmann::json{{"settings", records}}.dump());
    }
    // Starts a world only when none is there, so a test may call Begin itself, set flags, and then
    // come here without losing them.
    CrossPromotionAdManager& Manager() {
        if (!world) Begin();
        return CrossPromotionAdManager::Instance();
    }
    // Goes through Manager first so that a world exists before the button is built in it. The
    // player has not run a frame on return: tests clear the log or step the world from here.
    CrossPromotionAdPlayer& Player() {
        Manager();
        auto* player = CrossPromotionAdPlayer::Build();
        EXPECT_NE(player, nullptr);
        return *player;
    }
    // Until the clip of the shown game has started (preparing takes a fifth of a second).
    void UntilPlaying(CrossPromotionAdPlayer& player) {
        // Both pointers are checked before use, so a frame in which either is still null just
        // counts as not playing yet.
        ASSERT_TRUE(world->StepUntil([&] {
            auto* video = player.VideoPart();
            return video && video->Player() && video->Player()->isPlaying();
        }));
    }

    // The request runs on a thread of its own, in real time (the first one loads the HTTP library): the
    // main loop steps until it has been answered, for five seconds at most.
    template <typename Condition>
    bool UntilAnswered(Condition condition) {
        // A steady clock keeps the limit at five real seconds even if the system time is changed
        // meanwhile. The condition is tested before the deadline, so one that already holds
        // returns true without a step.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->Step();
            // The short sleep leaves the request's thread time to run instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::testing::TempFolder resources;
    engine::testing::TempFolder data;
    engine::LogCapture log;
    // Declared last and so destroyed first, before the log and the two folders a running world may
    // still use.
    std::optional<engine::testing::World> world;
};

// This game's own record is left out and the others keep their shipped order, so three records
// give two offers.
TEST_F(CrossPromotionTest, OffersTheOtherGamesInTurnFromARandomStart) {
    Ship({Record("One", "com.other.one", 0, "", ""),
          Record("This game", engine::Application::identifier(), 0, "", ""),
          Record("Two", "com.other.two", 0, "", "")});
    auto& manager = Manager();
    ASSERT_EQ(manager.AvailableCrossPromotionAdSettings().size(), 2u);
    EXPECT_EQ(manager.AvailableCrossPromotionAdSettings()[0].AppTitleText, "One");
    EXPECT_EQ(manager.AvailableCrossPromotionAdSettings()[1].AppTitleText, "Two");
    const int start = manager.CurrentCrossPromotionAdIndex();
    ASSERT_TRUE(start == 0 || start == 1);

    auto& player = Player();
    world->Step();  // its first frame plays the first game
    // Play moves on before it shows, so the start index itself is not shown first: from index 0
    // the first game is index 1, "Two", then the turn wraps to "One" and back to "Two". Writing
    // the expectation from the start index keeps the test independent of the random choice.
    const std::string first = start == 0 ? "Two" : "One";
    const std::string second = start == 0 ? "One" : "Two";
    // The third round repeats the first game, which proves the wrap at the end of the list.
    for (const auto& expected : {first, second, first}) {
        ASSERT_TRUE(player.Current().has_value());
        EXPECT_EQ(player.Current()->AppTitleText, expected);
        EXPECT_EQ(player.TitlePart()->text(), expected);
        player.Play();
    }
}

// An empty list and a list holding only this game must end the same way, since the own record is
// filtered out.
TEST_F(CrossPromotionTest, WithNoOtherGameThePlayerHidesButStaysActive) {
    for (const bool ownOnly : {false, true}) {
        SCOPED_TRACE(ownOnly ? "only this game" : "no records");
        Ship(ownOnly
                 ? std::vector<nlohmann::json>{Record("Me", engine::Application::identifier(), 0, "x", "y")}
                 : std::vector<nlohmann::json>{});
        world.reset();  // the next start reads the records shipped now
        auto& player = Player();
        // Cleared after the button is built, so the message below must come from its first frame.
        log.Clear();
        world->Step();
        EXPECT_TRUE(log.Contains("no cross-promotion-ad available"));
        EXPECT_FALSE(player.Current().has_value());
        EXPECT_TRUE(player.gameObject().activeSelf());
        // The button is hidden through its group: invisible, not interactable and letting taps
        // through, while its object stays active.
        auto* group = player.GetComponent<engine::CanvasGroup>();
        EXPECT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
    }
}

// The separator depends on how the link ends: "?" when it has no query, "&" after an existing one,
// and nothing more after a trailing "?" or "&". A fragment stays behind the query. A space becomes
// %20, not a plus.
TEST_F(CrossPromotionTest, QueriesAreEscapedAndJoinedToTheLinksOwn) {
    struct Case {
        const char* link;
        const char* address;
    } cases[] = {
        {"https://t.example/c", "https://t.example/c?id=a%20b%26c%3Dd&to=%2Fhome%3F"},
        {"https://t.example/c?x=1", "https://t.example/c?x=1&id=a%20b%26c%3Dd&to=%2Fhome%3F"},
        {"https://t.example/c?", "https://t.example/c?id=a%20b%26c%3Dd&to=%2Fhome%3F"},
        {"https://t.example/c?x=1&", "https://t.example/c?x=1&id=a%20b%26c%3Dd&to=%2Fhome%3F"},
        {"https://t.example/c#top", "https://t.example/c?id=a%20b%26c%3Dd&to=%2Fhome%3F#top"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrossPromotionAdManager::AppendQuery(c.link, {{"id", "a b&c=d"}, {"to", "/home?"}}),
                  c.address)
            << c.link;
    }
    // Text is escaped byte by byte: the accented letter is two bytes in UTF-8, C3 and A9, and so
    // gives %C3%A9.
    EXPECT_EQ(CrossPromotionAdManager::AppendQuery("https://t.example/c", {{"name", "Caf\xC3\xA9"}}),
              "https://t.example/c?name=Caf%C3%A9");
}

TEST_F(CrossPromotionTest, EachTrackingTypeCarriesItsQuery) {
    Ship({});
    auto& manager = Manager();
    const std::string app = engine::Application::identifier();
    EXPECT_EQ(manager.PlatformString(), "android");
    EXPECT_EQ(manager.BuildLink("https://t.example/c", Tracking::Tenjin),
              "https://t.example/c?advertising_id=&bundle_id=" + app + "&platform=android")
        << "the identifier is empty until the ad manager answers";
    EXPECT_EQ(manager.BuildLink("https://a.example/x?r=1", Tracking::Adjust),
              "https://a.example/x?r=1&campaign=" + app + "&adgroup=android");
    // A type outside the known ones gets its link back without a query.
    EXPECT_EQ(manager.BuildLink("https://a.example/x", static_cast<Tracking>(7)), "https://a.example/x");

    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    // The platform string is read in LoadPlatform, so it is called again after each switch. A
    // desktop platform gives an empty string.
    manager.LoadPlatform();
    EXPECT_EQ(manager.PlatformString(), "ios");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    manager.LoadPlatform();
    EXPECT_EQ(manager.PlatformString(), "");
}

TEST_F(CrossPromotionTest, TheAdvertisingIdIsAskedOnceTheMediationIsUp) {
    Ship({});
    auto& manager = Manager();
    world->Step(130);
    EXPECT_EQ(manager.AdvertisingId(), "") << "no request before the mediation starts";
    // The flag is set by hand, so no mediation has to start. The identifier arrives some frames
    // later, hence the wait.
    VirovIvevez::AdManager::Instance().IsInitedAdMediation = true;
    ASSERT_TRUE(world->StepUntil([&] { return !manager.AdvertisingId().empty(); }, 200));
    const std::string id = manager.AdvertisingId();
    EXPECT_EQ(manager.BuildLink("https://t.example/c", Tracking::Tenjin),
              "https://t.example/c?advertising_id=" + id + "&bundle_id=" + engine::Application::identifier() +
                  "&platform=android");
}

// Type 0 uses the advertising_id query for both links. The impression link has no query and takes
// "?", the click link has src=house and takes "&"; what follows is the same text.
TEST_F(CrossPromotionTest, TheClipsStartReportsAnImpressionAndATapOpensTheTrackedLink) {
    platform_test::LocalHttpServer server;
    Ship({Record("Cloud Hopper", "com.other.hopper", 0, "https://t.example/click?src=house",
                 server.Base() + "/impression")});
    auto& player = Player();
    log.Clear();
    UntilPlaying(player);
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Cloud Hopper shown"));
    ASSERT_TRUE(UntilAnswered([&] { return log.Contains("Received: counted"); }));
    const std::string query =
        "advertising_id=&bundle_id=" + engine::Application::identifier() + "&platform=android";
    // Comparing the whole list also proves that the clip's start sent one request and no more.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/impression?" + query});
    auto events = engine::testing::TakeAnalyticsEvents(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("ad_crosspromotion_start"), std::string::npos);
    EXPECT_NE(events[0].find("com.other.hopper"), std::string::npos);
    EXPECT_NE(events[0].find("com.other.hopper_clip"), std::string::npos);

    const auto openedBefore = engine::Application::openedUrls().size();
    world->Tap(engine::testing::ScreenCentre(player.ButtonPart()->gameObject()));
    ASSERT_EQ(engine::Application::openedUrls().size(), openedBefore + 1);
    EXPECT_EQ(engine::Application::openedUrls().back(), "https://t.example/click?src=house&" + query);
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Cloud Hopper clicked"));
    // The first take removed the start event from the log, so the one event found here is the
    // click.
    events = engine::testing::TakeAnalyticsEvents(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("ad_crosspromotion_click"), std::string::npos);
}

// The start event does not depend on the answer: the request fails, the error is logged, and the
// event is still there.
TEST_F(CrossPromotionTest, AFailedImpressionIsLoggedAndStillCounted) {
    Ship({Record("Paper Glide", "com.other.glide", 1, "", "http://127.0.0.1:1/impression")});
    auto& player = Player();
    UntilPlaying(player);
    ASSERT_TRUE(UntilAnswered([&] { return log.Contains("Error While Sending: "); }));
    const auto events = engine::testing::TakeAnalyticsEvents(log);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("ad_crosspromotion_start"), std::string::npos);
    // No click link: a tap does nothing.
    EXPECT_EQ(player.ClickAddress(), "");
    const auto openedBefore = engine::Application::openedUrls().size();
    world->Tap(engine::testing::ScreenCentre(player.ButtonPart()->gameObject()));
    EXPECT_EQ(engine::Application::openedUrls().size(), openedBefore);
}

TEST_F(CrossPromotionTest, InTheEditorOrWithoutAnImpressionLinkNothingIsSent) {
    for (const bool editor : {true, false}) {
        SCOPED_TRACE(editor ? "editor" : "no impression link");
        Ship({Record("Hopper", "com.other.hopper", 0, "https://t.example/click",
                     editor ? "http://127.0.0.1:1/i" : "")});
        Begin();
        // Set after Begin, since ending the previous world forgets the flag; Player then finds a
        // world running and does not start another.
        engine::Application::SetEditor(editor);
        auto& player = Player();
        log.Clear();
        UntilPlaying(player);
        EXPECT_TRUE(log.Contains("cross-promotion-ad for Hopper shown"));
        // In the editor the finished address is logged instead of sent. Without an impression link
        // there is no such line.
        EXPECT_EQ(log.Contains("skipped sending request for http://127.0.0.1:1/i?advertising_id="), editor);
        const auto openedBefore = engine::Application::openedUrls().size();
        world->Tap(engine::testing::ScreenCentre(player.ButtonPart()->gameObject()));
        EXPECT_EQ(engine::Application::openedUrls().size(), openedBefore + (editor ? 0 : 1));
        // Gives a request that was wrongly started some frames to show up in the calls.
        world->Step(30);
        EXPECT_TRUE(platform::http::HttpClient::Calls().empty());
        const auto events = engine::testing::TakeAnalyticsEvents(log);
        EXPECT_EQ(events.size(), editor ? 0u : 1u) << "only the click of a build that is not the editor";
    }
}

TEST_F(CrossPromotionTest, StartsUpOnlyWhenItsAssetShips) {
    for (const bool shipped : {false, true}) {
        SCOPED_TRACE(shipped ? "asset shipped" : "no asset");
        // Clears what an earlier pass may have left; removing a file that is not there is no
        // error.
        std::filesystem::remove(resources / "Settings" / "CrossPromotionAdManager.json");
        if (shipped) Ship({Record("One", "com.other.one", 0, "", "")});
        Begin();
        VirovIvevez::RegisterAdStartUpSteps();
        // Only the step under test: the consent flow would start the ads and analytics.
        VirovIvevez::RuntimeInitializer::SetStep(VirovIvevez::RuntimeInitializer::Step::ConsentManager,
                                                 [] {});
        log.Clear();
        VirovIvevez::RuntimeInitializer::InitializeBeforeSceneLoad();
        EXPECT_EQ(log.Contains("CrossPromotionAdManager.Init: 1 cross-promotion ads available"), shipped);
    }
}

}  // namespace
