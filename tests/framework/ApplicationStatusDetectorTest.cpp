/*
 * Checks the detector's suspend, resume, quit and orientation events, and its static queries about
 * the network and rotation. Application messages go in through the test world's host, and
 * listeners record what comes out. Time away is measured on a clock the tests move by hand, while
 * the orientation poll advances with world steps. Screen and reachability settings are static, so
 * tests set the allowed rotations before they first ask for the detector, and the query tests put
 * the settings back.
 */
#include "framework/ApplicationStatusDetector.h"

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Scenes.h"
#include "support/World.h"

using namespace VirovIvevez;
using namespace std::chrono_literals;
using engine::DeviceOrientation;
using engine::Screen;

namespace {

class ApplicationStatusDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the member on each call, so changing it takes effect at once.
        ApplicationStatusDetector::SetClockForTests([this] { return now; });
    }
    ApplicationStatusDetector& Detector() {
        // Each call adds another set of listeners to the same detector, so a test calls this once;
        // a second call would record every event twice.
        auto* detector = ApplicationStatusDetector::Instance();
        detector->OnSuspend.AddListener([this] { ++suspends; });
        detector->OnResume.AddListener([this](TimeSpan away) { resumes.push_back(away); });
        detector->OnQuit.AddListener([this] { ++quits; });
        detector->OnChangeOrientation.AddListener([this](DeviceOrientation o) { turns.push_back(o); });
        return *detector;
    }

    // A fixed start, 438,000 hours after the clock's epoch, keeps the results independent of the
    // real time.
    ApplicationStatusDetector::WallClock::time_point now{std::chrono::hours(24 * 365 * 50)};
    int suspends = 0;
    int quits = 0;
    std::vector<TimeSpan> resumes;
    std::vector<DeviceOrientation> turns;
    // Declared last and so destroyed first: the counters and vectors that the listeners write to
    // are still alive while the world shuts down.
    engine::testing::World world;
};

TEST_F(ApplicationStatusDetectorTest, SecondPauseKeepsTheFirstSuspensionTime) {
    Detector();
    world.host().SendApplicationPause(true);
    now += 5s;
    world.host().SendApplicationPause(true);
    now += 60s;
    world.host().SendApplicationPause(false);
    EXPECT_EQ(suspends, 1);
    ASSERT_EQ(resumes.size(), 1u);
    // 5 s + 60 s, counted from the first pause; counting from the second would give 60 s.
    EXPECT_EQ(resumes[0], TimeSpan(65s));
    // The suspension has already ended, so another resume raises no event.
    world.host().SendApplicationPause(false);
    EXPECT_EQ(resumes.size(), 1u);
}

TEST_F(ApplicationStatusDetectorTest, ResumeWithoutPauseRaisesNothing) {
    Detector();
    world.host().SendApplicationPause(false);
    EXPECT_EQ(suspends, 0);
    EXPECT_TRUE(resumes.empty());
}

TEST_F(ApplicationStatusDetectorTest, ClockSetBackWhileAwayGivesANegativeSpan) {
    Detector();
    world.host().SendApplicationPause(true);
    // The span is a plain signed difference, passed on without clamping to zero.
    now -= 2h;
    world.host().SendApplicationPause(false);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0], TimeSpan(-2h));
}

TEST_F(ApplicationStatusDetectorTest, QuitIsRaisedAndTheDetectorOutlivesSceneLoads) {
    auto& detector = Detector();
    engine::Scenes::Register("Next", [] {});
    world.host().LoadScene("Next");
    // The same object survives the load, and its listeners with it, as the quit count below
    // confirms.
    EXPECT_EQ(ApplicationStatusDetector::Instance(), &detector);
    world.host().SendApplicationQuit();
    EXPECT_EQ(quits, 1);
    // Scene names are registered globally, so the entry is removed for later tests.
    engine::Scenes::Unregister("Next");
}

TEST_F(ApplicationStatusDetectorTest, RotatableDeviceReportsProperTurnsOnly) {
    Screen::SetAutorotation(true, false, true, true);
    Detector();
    Screen::SetDeviceOrientation(DeviceOrientation::FaceUp);
    // Steps are a sixtieth of a second, so 12 of them make 0.2 s, enough for the poll to notice a
    // change.
    world.Step(12);
    Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
    world.Step(12);
    EXPECT_TRUE(turns.empty()) << "lying flat and back is no turn";

    Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    world.Step(7);  // a little over 0.1 s
    EXPECT_EQ(turns, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft}));
    world.Step(30);
    EXPECT_EQ(turns.size(), 1u) << "reported once";
}

TEST_F(ApplicationStatusDetectorTest, PollStartedLyingFlatBeginsAtTheFirstProperOrientation) {
    Screen::SetAutorotation(true, true, true, true);
    Screen::SetDeviceOrientation(DeviceOrientation::FaceDown);
    Detector();
    world.Step(12);
    Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
    // With no earlier proper orientation to compare against, portrait only becomes the starting
    // point and is not reported as a turn.
    world.Step(12);
    EXPECT_TRUE(turns.empty());
    Screen::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
    world.Step(12);
    EXPECT_EQ(turns, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeRight}));
}

TEST_F(ApplicationStatusDetectorTest, PortraitOnlyApplicationRunsNoPoll) {
    EXPECT_FALSE(ApplicationStatusDetector::IsOrientationRotatable());
    Detector();
    // No routine is started at all, rather than one that runs and finds nothing.
    EXPECT_EQ(world.host().routines().RunningCount(), 0);
    Screen::SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
    world.Step(30);
    EXPECT_TRUE(turns.empty());
}

TEST(ApplicationStatusDetectorQueries, NetworkConnectionFollowsReachability) {
    using engine::NetworkReachability;
    struct Case {
        NetworkReachability reachability;
        bool connected;
    } cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (auto c : cases) {
        engine::Application::SetInternetReachability(c.reachability);
        EXPECT_EQ(ApplicationStatusDetector::HasNetworkConnection(), c.connected);
    }
    // Leaves the static reachability at a connected value for the tests that follow.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ApplicationStatusDetectorQueries, RotatableWhenMoreThanOneOrientationIsAllowed) {
    struct Case {
        // The first four are in the argument order of SetAutorotation. The result depends on how
        // many are set: none or one gives false, two or more give true.
        bool portrait, upsideDown, left, right, rotatable;
    } cases[] = {
        {true, false, false, false, false},
        {false, false, false, false, false},
        {false, false, true, true, true},
        {true, true, false, false, true},
    };
    for (auto c : cases) {
        Screen::SetAutorotation(c.portrait, c.upsideDown, c.left, c.right);
        EXPECT_EQ(ApplicationStatusDetector::IsOrientationRotatable(), c.rotatable);
    }
    // Back to portrait only, the state the test without a poll relies on.
    Screen::SetAutorotation(true, false, false, false);
}

}  // namespace
