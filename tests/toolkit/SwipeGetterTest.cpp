/*
 * Drives the swipe getter with a scripted finger and checks the touch, tap and swipe events it
 * raises, frame by frame. The finger feeds the input system and the UI event system; the touch
 * panel turns that into start, touching and end events, and the swipe getter listens to the panel
 * and raises events of its own. The fixture writes those down as text with frame, name and
 * position. Distances are in swipe units, which the getter derives from the camera and the screen
 * so that they do not depend on the resolution. The last test covers the simpler getter that
 * follows touch zero.
 */
#include "toolkit/SwipeGetter.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/World.h"
#include "toolkit/TouchGetter.h"
#include "toolkit/TouchPanel.h"

using engine::Vector2;
using namespace TovariUtilities;

namespace {

// One finger, scripted through the input system. The UI event system is fed the same samples, as the
// windowed loop does; a pressed sample repeated at the same place changes nothing there.
class Finger {
public:
    explicit Finger(engine::Host& host)
        : input(engine::InputSystem::Of(host)), events(engine::EventSystem::Of(host)) {}
    // Only sets the state; nothing is reported until the world steps. Both systems have to get the
    // same point, or the panel and direct touch reads would disagree.
    void Press(Vector2 p) {
        at = p;
        input.Press(p);
        events.SetPointer(p, true);
    }
    // Takes an offset from the last position, so a test can describe a path as steps. The pointer
    // stays pressed.
    void MoveBy(Vector2 d) {
        at += d;
        input.Move(at);
        events.SetPointer(at, true);
    }
    // Lets go at the last position, so the release itself adds no movement.
    void Release() {
        input.Release(at);
        events.SetPointer(at, false);
    }
    Vector2 at;

private:
    engine::InputSystem& input;
    engine::EventSystem& events;
};

class SwipeGetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The swipe scale comes from this camera, found by its tag, so it must exist before the
        // getter's first frame.
        auto& camera = engine::CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();

        auto& canvas = engine::CreateUiObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& panelObject = engine::CreateUiObject("TouchPanel", &canvas.transform());
        auto& rect = engine::RectOf(panelObject);
        // Anchors at opposite corners and a size delta of zero stretch the panel over the whole
        // canvas, so every test position lies on it.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        // Gives the panel a fully transparent image, so it has an area without showing anything.
        panelObject.AddComponent<engine::Image>().SetColor(engine::Color::clear());
        panel = &panelObject.AddComponent<TouchPanel>();

        auto& controller = engine::CreateObject("GameController");
        controller.SetTag("GameController");
        swipe = &controller.AddComponent<SwipeGetter>();
        // Connected before the first step; from then on the getter hears of touches through this
        // panel.
        swipe->touchPanel = panel;
        Record(swipe->onTouchStart, "start");
        Record(swipe->onTouching, "touching");
        Record(swipe->onTouchEnd, "end");
        Record(swipe->onTap, "tap");
        Record(swipe->onSwipe, "swipe");
        world.Step();
        // Read after a step, when the getter has worked out its scale. Pixels divides by it, so
        // zero would turn the finger's positions into infinities.
        rate = swipe->ScreenSizeRate();
        ASSERT_GT(rate, 0);
    }

    void Record(MyEvent<Vector2>& event, const char* name) {
        event.AddListener([this, name](Vector2 v) {
            // One decimal hides the rounding left by converting units to pixels, so the lines can
            // be compared as exact text.
            seen.push_back(
                fmt::format("{}:{} {:.1f},{:.1f}", engine::Time::frameCount() - startFrame, name, v.x, v.y));
        });
    }
    // Steps one frame; events are stamped with frames counted from the press.
    void Frame() { world.Step(); }
    void PressAndFrame(Vector2 p) {
        // Taken before the step, which makes the frame that handles the press number 1.
        startFrame = engine::Time::frameCount();  // the press frame is frame 1
        finger.Press(p);
        Frame();
    }
    // Pixels that make the given swipe units.
    float Pixels(float units) const { return units / rate; }
    // Empties the log as it returns it, so the next check sees only what happened since.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    engine::testing::World world;
    // Declared after world because it keeps references to two of the host's systems: it is built
    // once they exist and destroyed before them.
    Finger finger{world.host()};
    TouchPanel* panel = nullptr;
    SwipeGetter* swipe = nullptr;
    // At 736 pixels high the rate is about 2.93, so a move of 4 units is about 1.36 pixels.
    float rate = 1;
    std::int64_t startFrame = 0;
    std::vector<std::string> seen;
};

// The orthographic camera at the origin sees 2 × orthographicSize units high and aspect times that wide,
// so the rate (2 × half width / size) × (1080 / width) is 2160 / height: a swipe the whole screen high
// is 2160 units, whatever the window and the zoom.
TEST(SwipeGetterScale, AScreenHighSwipeIsTwoThousandOneHundredSixtyUnits) {
    // The same window appears with two zooms and must give the same rate. For 1080 by 1920 at size
    // 5 the half width is 2.8125, so 2 × 2.8125 / 5 × 1080 / 1080 is 1.125, which is 2160 / 1920.
    struct Case {
        int width, height;
        float orthographicSize;
    } cases[] = {{414, 736, 5}, {1080, 1920, 5}, {1080, 1920, 12}, {540, 1200, 8}};
    for (const auto& c : cases) {
        // Set before the world and the camera are built, so that everything in the case sees the
        // same size.
        engine::Screen::SetSize(c.width, c.height);
        engine::testing::World world;
        auto& cameraObject = engine::CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>().orthographicSize = c.orthographicSize;
        auto& swipe = engine::CreateObject("GameController").AddComponent<SwipeGetter>();
        world.Step();
        EXPECT_NEAR(swipe.ScreenSizeRate(), 2160.0f / static_cast<float>(c.height), 1e-4f)
            << c.width << "x" << c.height << " at size " << c.orthographicSize;
    }
    // The screen size is static and outlives each world; without this the tests that follow would
    // run at 540 by 1200.
    engine::Screen::SetSize(414, 736);
}

TEST_F(SwipeGetterTest, DeltasAreInSwipeUnits) {
    EXPECT_NEAR(rate, 2160.0f / static_cast<float>(engine::Screen::height()), 1e-4f);
    PressAndFrame({100, 100});
    // For a height of 736 this is 368 pixels, and 368 × 2160 / 736 gives the expected 1080 units.
    finger.MoveBy({0, static_cast<float>(engine::Screen::height()) / 2});
    Frame();
    EXPECT_NEAR(swipe->DeltaPosition().y, 1080.0f, 0.01f) << "half the screen's height";
    EXPECT_FLOAT_EQ(swipe->DeltaPosition().x, 0);
}

TEST_F(SwipeGetterTest, ShortTouchIsATap) {
    PressAndFrame({100, 200});
    finger.MoveBy({Pixels(3), 0});
    Frame();
    finger.MoveBy({-Pixels(3), Pixels(6)});  // wanders; 6 units from the start
    Frame();
    finger.Release();
    Frame();
    const float y = 200 + Pixels(6);
    // The tap comes before the end in the same frame, and the release frame has no touching event.
    // No point of the path is more than 6 units from the start, which stays under the border of
    // 10.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "1:start 100.0,200.0",
                          "1:touching 100.0,200.0",
                          fmt::format("2:touching {:.1f},200.0", 100 + Pixels(3)),
                          fmt::format("3:touching 100.0,{:.1f}", y),
                          fmt::format("4:tap 100.0,{:.1f}", y),
                          fmt::format("4:end 100.0,{:.1f}", y),
                      }));
    // The delta is cleared with the end of the touch, so a reader that polls it sees no movement
    // left over.
    EXPECT_EQ(swipe->DeltaPosition(), Vector2::zero());
}

TEST_F(SwipeGetterTest, SwipeStartsTheFrameAfterTheBorderIsReached) {
    PressAndFrame({100, 200});
    for (int i = 0; i < 4; ++i) {
        finger.MoveBy({Pixels(4), 0});  // 4 units a frame: 12 at frame 4, past the border of 10
        Frame();
    }
    std::vector<std::string> swipes;
    // Keeps only taps and swipes, since start and touching events are the subject of the test
    // above.
    for (const auto& line : Take()) {
        if (line.find("swipe") != std::string::npos || line.find("tap") != std::string::npos)
            swipes.push_back(line);
    }
    // The five last deltas averaged: frame 1 moved 0, frames 2 to 5 moved 4 each.
    EXPECT_EQ(swipes, std::vector<std::string>{"5:swipe 3.2,0.0"});
    finger.MoveBy({Pixels(4), 0});
    Frame();
    EXPECT_NEAR(swipe->DeltaPosition().x, 4.0f, 1e-4f);
    finger.Release();
    Frame();
    const auto last = Take();
    // Guards the call to back below, which is undefined on an empty vector.
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().substr(0, 6), "7:end ") << "no tap after a swipe";
    for (const auto& line : last) EXPECT_EQ(line.find("tap"), std::string::npos) << line;
}

TEST_F(SwipeGetterTest, ClearingCanTouchEndsTheTouchAtOnce) {
    PressAndFrame({100, 200});
    finger.MoveBy({0, Pixels(2)});
    Frame();
    Take();
    // Cleared while the finger is down. The next frame still reports its position and then ends
    // the touch, with no tap although it moved only 4 units.
    swipe->CanTouch = false;
    finger.MoveBy({0, Pixels(2)});
    Frame();
    const float y = 200 + Pixels(4);
    EXPECT_EQ(Take(), (std::vector<std::string>{fmt::format("3:touching 100.0,{:.1f}", y),
                                                fmt::format("3:end 100.0,{:.1f}", y)}));
    // Allowing touches again does not revive this one: the panel goes on reporting positions while
    // the finger is held, but the release brings neither a tap nor a second end.
    swipe->CanTouch = true;  // back before the release: the touch stays ended
    Frame();
    finger.Release();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{fmt::format("4:touching 100.0,{:.1f}", y)}));
}

TEST_F(SwipeGetterTest, TouchRejectedAtItsStartOnlyReportsTouching) {
    swipe->CanTouch = false;
    PressAndFrame({50, 60});
    // Permission is decided in the press frame, so granting it here is too late. The held finger
    // is still reported as touching, but there is no start, and the release adds nothing.
    swipe->CanTouch = true;
    Frame();
    finger.Release();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"1:touching 50.0,60.0", "2:touching 50.0,60.0"}));
}

// Each hop passes the touch on: the getter works from the positions the panel hands it, never from a
// second read of the screen (here there is no finger at all, so a second read would give (0, 0)).
TEST_F(SwipeGetterTest, HandlersUseThePositionsTheyAreHanded) {
    // No step is made in this test, so the zero is set one frame back to stamp the events with 1.
    startFrame = engine::Time::frameCount() - 1;
    panel->OnTouchStart.Invoke({100, 100});
    panel->OnTouching.Invoke({100 + Pixels(4), 100});
    EXPECT_NEAR(swipe->DeltaPosition().x, 4, 1e-3f);
    // The end position is far past the border on a screen 736 pixels high, yet a tap is expected:
    // the last touching position was 4 units from the start, and the release point does not count.
    panel->OnTouchEnd.Invoke({120, 130});
    EXPECT_EQ(Take(), (std::vector<std::string>{"1:start 100.0,100.0",
                                                fmt::format("1:touching {:.1f},100.0", 100 + Pixels(4)),
                                                "1:tap 120.0,130.0", "1:end 120.0,130.0"}));
}

TEST_F(SwipeGetterTest, PanelDisabledWhilePressedForgetsTheTouch) {
    std::vector<Vector2> touching;
    panel->OnTouching.AddListener([&](Vector2 p) { touching.push_back(p); });
    PressAndFrame({80, 90});
    // Makes sure that there is a touch to forget; otherwise the checks below would pass without
    // testing anything.
    ASSERT_TRUE(panel->IsTouching());
    panel->SetEnabled(false);
    // Released while the panel is disabled, so it must have dropped the touch on its own account
    // and not through a release event.
    finger.Release();
    Frame();
    Frame();
    panel->SetEnabled(true);
    // Discards what was reported while the finger was down, so that only reports made after the
    // panel is enabled again remain.
    touching.clear();
    Frame();
    Frame();
    EXPECT_FALSE(panel->IsTouching());
    EXPECT_TRUE(touching.empty()) << "once reported (0, 0) every frame after being enabled again";
}

TEST_F(SwipeGetterTest, TouchGetterFollowsTouchZero) {
    struct Case {
        engine::TouchPhase phase;
        TouchInfo info;
    } cases[] = {{engine::TouchPhase::Began, TouchInfo::Began},
                 {engine::TouchPhase::Moved, TouchInfo::Touching},
                 {engine::TouchPhase::Stationary, TouchInfo::Touching},
                 {engine::TouchPhase::Ended, TouchInfo::Ended},
                 {engine::TouchPhase::Canceled, TouchInfo::Ended}};
    for (const auto& c : cases)
        EXPECT_EQ(TouchGetter::ToTouchInfo(c.phase), c.info) << static_cast<int>(c.phase);

    EXPECT_EQ(TouchGetter::GetTouch(), TouchInfo::None);
    EXPECT_EQ(TouchGetter::GetTouchPositon(), engine::Vector3(0, 0, 0));
    finger.Press({30, 40});
    Frame();
    EXPECT_EQ(TouchGetter::GetTouch(), TouchInfo::Began);
    EXPECT_EQ(TouchGetter::GetTouchPositon(), engine::Vector3(30, 40, 0));
    // Nothing moved between these frames, so the touch is stationary by now and still reads as
    // touching.
    Frame();
    EXPECT_EQ(TouchGetter::GetTouch(), TouchInfo::Touching);
    // Goes straight to the input system, as Finger has no cancel. The touch reads as ended for
    // exactly one frame and then as none.
    engine::InputSystem::Of(world.host()).Cancel();
    Frame();
    EXPECT_EQ(TouchGetter::GetTouch(), TouchInfo::Ended);
    Frame();
    EXPECT_EQ(TouchGetter::GetTouch(), TouchInfo::None);
    EXPECT_EQ(TouchGetter::GetTouchPositon(), engine::Vector3(0, 0, 0)) << "not the last position";
}

}  // namespace
