/*
 * Tests scene changes hidden behind a full-screen cover: the cover fades in, the scene is swapped,
 * and the cover fades out again. Two small scenes are registered, each of which builds its own
 * manager, so a load also tests that the first manager survives and the newcomer goes. The tests
 * step the world frame by frame and watch the cover's alpha, its active flag and marker objects
 * that tell which scene is loaded.
 */
#include "toolkit/LoadSceneManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using TovariUtilities::LoadSceneManager;

namespace {

constexpr const char* titleScene = "FadeTestTitle";
constexpr const char* gameScene = "FadeTestGame";

// Every scene carries its own manager with its cover, as scene data does; only the first one stays.
LoadSceneManager& BuildManager() {
    auto& object = engine::CreateObject("LoadSceneManager");
    object.SetTag("GameController");
    auto& manager = object.AddComponent<LoadSceneManager>();
    manager.keepAcrossSceneLoads = true;
    // The canvas hangs below the manager's object, so the cover lives on with the manager when the
    // scene around it is replaced.
    auto& canvas = engine::CreateUiObject("FadeCanvas", &object.transform());
    // A high sorting order, so that the cover is drawn over canvases with lower ones.
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1000);
    auto& cover = engine::CreateUiObject("Panel", &canvas.transform());
    auto& image = cover.AddComponent<engine::Image>();
    image.SetColor(Color::clear());
    // A cover at rest is inactive as well as transparent; the tests read the active flag to tell
    // whether a fade has left it up.
    cover.SetActive(false);
    manager.panel = &image;
    return manager;
}

class LoadSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs at every load of the scene, which is how a second manager comes into
        // being while the first is still alive.
        engine::Scenes::Register(titleScene, [] {
            engine::CreateObject("TitleMarker");
            BuildManager();
        });
        engine::Scenes::Register(gameScene, [] {
            engine::CreateObject("GameMarker");
            BuildManager();
        });
        world.host().LoadScene(titleScene);
        // The manager is looked up only after a frame has run on the requested load.
        world.Step();
        manager = LoadSceneManager::Instance();
        ASSERT_NE(manager, nullptr);
        // Raw pointers are enough here: the manager and its cover are expected to outlive the
        // scene they came from.
        panel = manager->panel.Get();
    }
    void TearDown() override {
        // Registration goes through static calls, not through the world object, so it is undone by
        // hand.
        engine::Scenes::Unregister(titleScene);
        engine::Scenes::Unregister(gameScene);
    }

    float Alpha() const { return panel->color().a; }
    bool Shown() const { return panel->gameObject().activeSelf(); }
    static bool InScene(const char* name) { return engine::FindObject(name) != nullptr; }
    static int LiveManagers() {
        int count = 0;
        // Objects marked for destruction can still be found for a while, so they are left out of
        // the count.
        for (auto* m : engine::FindObjectsOfType<LoadSceneManager>(true)) count += m->IsDestroying() ? 0 : 1;
        return count;
    }

    engine::testing::World world;
    LoadSceneManager* manager = nullptr;
    engine::Image* panel = nullptr;
};

TEST_F(LoadSceneManagerTest, LoadBehindAFadeKeepsTheManagerAndRemovesTheDuplicate) {
    LogCapture capture;
    manager->LoadScene(gameScene, Color::black(), 1.0f);
    EXPECT_TRUE(Shown());

    // Fading out: the old scene under a cover that darkens.
    float last = -1;
    int frames = 0;
    while (!InScene("GameMarker")) {
        ASSERT_TRUE(InScene("TitleMarker"));
        ASSERT_TRUE(Shown());
        // Starting from -1 lets the first comparison pass; from then on the alpha may stay level
        // but must not drop.
        ASSERT_GE(Alpha(), last);
        last = Alpha();
        world.Step();
        // Ends the test if the load never comes, at twice the 60 frames expected.
        ASSERT_LT(++frames, 120);
    }
    EXPECT_NEAR(frames, 60, 2) << "one second of 1/60 s frames";
    EXPECT_FALSE(InScene("TitleMarker"));
    EXPECT_TRUE(Shown());
    EXPECT_GT(Alpha(), 0.95f) << "the new scene appears under the opaque cover";

    // The kept manager runs the fade back; the new scene's copy removed itself.
    EXPECT_EQ(LoadSceneManager::Instance(), manager);
    world.Step();
    EXPECT_EQ(LiveManagers(), 1);
    EXPECT_EQ(panel->color().r, 0.0f);

    // Above any alpha, so the first check of the falling fade passes.
    last = 2;
    frames = 0;
    while (Shown()) {
        ASSERT_LE(Alpha(), last);
        last = Alpha();
        world.Step();
        ASSERT_LT(++frames, 120);
    }
    // One frame of the fade back was already spent before this loop, hence 59 and not 60.
    EXPECT_NEAR(frames, 59, 2);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_EQ(capture.Count(LogLevel::Error, ""), 0);
}

TEST_F(LoadSceneManagerTest, FadesStandStillAtTimeScaleZero) {
    manager->FadeOut(0.5f, Color::black());
    world.Step(3);
    // Taken a few frames into the fade, so that a jump in either direction would be noticed.
    const float alpha = Alpha();
    engine::Time::SetTimeScale(0);
    world.Step(60);
    EXPECT_EQ(Alpha(), alpha);
    engine::Time::SetTimeScale(1);
    // A full second, more than what is left of the half-second fade.
    world.Step(60);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown()) << "a fade-out leaves the cover up";
}

TEST_F(LoadSceneManagerTest, NewFadeReplacesTheRunningOneAndDropsItsEndAction) {
    bool fadedOut = false, fadedIn = false;
    manager->FadeOut(1.0f, Color(1, 0, 0, 0.5f), [&] { fadedOut = true; });
    // Ten of 60 frames: an even fade towards alpha 0.5 would stand near 0.08 here. That is far
    // from the 0.45 checked below, so carrying on from the old alpha would fail.
    world.Step(10);
    manager->FadeIn(0.5f, Color(1, 0, 0, 0.5f), [&] { fadedIn = true; });
    EXPECT_GT(Alpha(), 0.45f) << "the new fade starts from its own colour, not from the fade-out's";
    // Two seconds, long enough for the replaced fade to have finished too, had it still been
    // running.
    world.Step(120);
    EXPECT_FALSE(fadedOut);
    EXPECT_TRUE(fadedIn);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadSceneManagerTest, AsyncLoadReportsProgressEachFrameUntilDone) {
    std::vector<float> progress;
    std::vector<bool> loadedWhenReported;
    manager->LoadSceneAsync(
        gameScene, Color::black(),
        [&](float value) {
            // Stores whether the new scene exists at the moment of each report, which can't be
            // told afterwards.
            progress.push_back(value);
            loadedWhenReported.push_back(InScene("GameMarker"));
        },
        0.5f);
    // The half-second fade takes about 30 frames before the load begins, so 60 is a generous
    // bound.
    ASSERT_TRUE(world.StepUntil([&] { return !progress.empty(); }, 60));
    EXPECT_EQ(progress, std::vector<float>{0.0f}) << "the start of the load reports too";
    EXPECT_TRUE(Shown());
    world.Step();
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    // The 0 comes while the old scene still stands, and the 1 only once the new one is there.
    EXPECT_EQ(loadedWhenReported, (std::vector<bool>{false, true}));
    EXPECT_TRUE(manager->IsFading()) << "the fade back starts in the frame the load is done";
    world.Step(60);
    EXPECT_EQ(progress.size(), 2u) << "polling stops once done";
    EXPECT_FALSE(Shown());
    EXPECT_EQ(LoadSceneManager::Instance(), manager);
    EXPECT_EQ(LiveManagers(), 1);
}

TEST_F(LoadSceneManagerTest, UnknownSceneIsLoggedAndTheScreenUncovers) {
    struct Case {
        const char* what;
        bool async;
    } cases[] = {{"LoadScene", false}, {"LoadSceneAsync", true}};
    // Both cases share one world, so the second also shows that the first left the manager usable.
    for (const auto& c : cases) {
        LogCapture capture;
        int reports = 0;
        if (c.async) {
            // This once left the screen covered for ever.
            manager->LoadSceneAsync(
                "Nowhere", Color::black(), [&](float) { ++reports; }, 0.5f);
        } else {
            manager->LoadScene("Nowhere", Color::black(), 0.5f);
        }
        // Fade out and fade back take 0.5 s each, about 60 frames; 80 leaves some to spare.
        world.Step(80);
        EXPECT_EQ(capture.Count(LogLevel::Error, "Nowhere is not found"), 1) << c.what;
        EXPECT_EQ(reports, 0) << c.what;
        EXPECT_FALSE(Shown()) << c.what;
        EXPECT_TRUE(InScene("TitleMarker")) << c.what;
    }
    LogCapture capture;
    // Without a colour there is no fade, and failure shows in the return value: false here, null
    // for the async call. Each call logs one error, which makes the two counted below.
    EXPECT_FALSE(manager->LoadScene("Nowhere", TovariUtilities::LoadSceneMode::Single));
    EXPECT_EQ(manager->LoadSceneAsync("Nowhere", TovariUtilities::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Nowhere is not found"), 2);
}

}  // namespace
