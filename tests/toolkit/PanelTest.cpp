/*
 * Steps fading panels, tutorials, a stage bar, a countdown button and a screen fader frame by
 * frame, and compares alpha, position, fill and active flags with values worked out from their
 * easing curves. The frame counts take 60 steps to the second, so 90 steps are 1.5 s. Components
 * that need their fields when they wake are built between BeginConstruction and EndConstruction; a
 * test then makes a call, steps the world and checks. Some calls run their first fade step at
 * once, which is why a few step counts are one short of the time they stand for.
 */
#include "toolkit/Panel.h"

#include <algorithm>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/World.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/ContinueButton.h"
#include "toolkit/DisplayFader.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/TutorialPanel.h"

using namespace TovariUtilities;
using engine::Color;

namespace {

class PanelTest : public ::testing::Test {
protected:
    // The time scale is global, so a test that pauses the game would otherwise leave it paused for
    // the tests after it. This runs before the fixture's world is destroyed.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // Puts the engine image on the object with its colour set before the CanvasImage is added, so
    // the wrapper finds both in place.
    static CanvasImage& MakeImage(const std::string& name, engine::Transform* parent,
                                  Color color = Color::white()) {
        auto& object = engine::CreateUiObject(name, parent);
        object.AddComponent<engine::Image>().SetColor(color);
        return object.AddComponent<CanvasImage>();
    }

    // Built as scene data is: fields set before the panel wakes.
    Panel& MakePanel(float containerAlpha = 1, bool activeOnAwake = false) {
        // Holds back waking until EndConstruction. Without it AddComponent would wake the panel at
        // once, while activeOnAwake, image and container were still unset.
        auto& host = engine::Host::Current();
        host.BeginConstruction();
        auto& root = engine::CreateUiObject("Panel");
        auto& background = MakeImage("Image", &root.transform(), {0, 0, 0, 0.6f});
        auto& group =
            engine::CreateUiObject("Container", &root.transform()).AddComponent<engine::CanvasGroup>();
        // The panel takes this as the alpha to fade up to: 1 gives normal content, 0 gives content
        // that stays transparent even when shown.
        group.alpha = containerAlpha;
        auto& panel = root.AddComponent<Panel>();
        panel.activeOnAwake = activeOnAwake;
        panel.image = background;
        panel.container = group;
        host.EndConstruction();
        return panel;
    }

    // A new fixture object is made for each test, so no scene objects carry over from one test to
    // the next.
    engine::testing::World world;
};

TEST_F(PanelTest, ActivateAndDeactivateInterruptEachOther) {
    engine::Time::SetTimeScale(0);  // panels fade also while the game is paused
    auto& panel = MakePanel();
    auto& image = *panel.image.Get();
    auto& container = panel.container.Get()->gameObject();
    EXPECT_FALSE(image.gameObject().activeSelf()) << "activeOnAwake false starts hidden";
    EXPECT_FALSE(container.activeSelf());

    panel.Activate();
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_TRUE(container.activeSelf());
    // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 0.75, and the image gets 0.6 * 0.75 = 0.45.
    // Around here one frame changes the panel's alpha by about 0.03, so the tolerance of 0.04
    // allows for the step run inside Activate.
    world.Step(15);  // half of the 0.5 s show, out-quad: three quarters up
    EXPECT_NEAR(panel.Alpha(), 0.75f, 0.04f);
    EXPECT_NEAR(image.Alpha(), 0.45f, 0.03f) << "the background fades up to its own default, 0.6";

    panel.Deactivate();  // during the show: down from the default alpha, not from the current one
    // The show had only reached about 0.75, so a value above 0.85 proves that the hide restarted
    // from the full default and has taken just its first small step down.
    EXPECT_GT(panel.Alpha(), 0.85f);
    world.Step(5);  // with the step run inside the call, 0.1 s: half of the 0.2 s hide
    EXPECT_NEAR(panel.Alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(container.activeSelf());

    panel.Activate();  // during the hide: both stay up and fade in from 0
    EXPECT_LT(panel.Alpha(), 0.1f);
    // 40 frames are 0.67 s, enough for the whole 0.5 s show. They also pass the 0.1 s that the
    // interrupted hide had left, so if it were still running it would have switched both objects
    // off by now.
    world.Step(40);
    EXPECT_TRUE(image.gameObject().activeSelf()) << "the interrupted hide never deactivates";
    EXPECT_TRUE(container.activeSelf());
    EXPECT_FLOAT_EQ(panel.Alpha(), 1);
    EXPECT_FLOAT_EQ(image.Alpha(), 0.6f);

    panel.Deactivate();
    // The hide needs 12 frames for its 0.2 s, and two more are spare. The objects go inactive at
    // its end, not at the call.
    world.Step(14);
    EXPECT_FALSE(image.gameObject().activeSelf());
    EXPECT_FALSE(container.activeSelf());
    EXPECT_FLOAT_EQ(panel.Alpha(), 0);
}

// Showing a hidden panel fades in from 0, so repeating that on a visible panel would flash.
// Activate must leave such a panel's alpha alone.
TEST_F(PanelTest, ActivatingAPanelAlreadyUpKeepsItUp) {
    auto& panel = MakePanel(1, true);  // up from its first frame
    auto& image = *panel.image.Get();
    world.Step();
    panel.Activate();
    // The check comes before the step, so round 0 sees the alpha exactly as Activate left it. The
    // other rounds cover the 30 frames a show would take and some beyond.
    for (int i = 0; i < 40; ++i) {
        EXPECT_FLOAT_EQ(panel.Alpha(), 1) << "no blink to 0 in frame " << i;
        EXPECT_FLOAT_EQ(image.Alpha(), 0.6f);
        world.Step();
    }
}

// The show here runs from 0 to 0: the container becomes active but never visible. Setting the
// group's alpha to 0 in a scene therefore hides the content for good, not just until the first
// Activate.
TEST_F(PanelTest, ContentFirstSeenTransparentStaysTransparent) {
    auto& panel = MakePanel(0);
    panel.Activate();
    world.Step(40);
    EXPECT_TRUE(panel.container.Get()->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(panel.Alpha(), 0) << "the default alpha was latched at 0";
}

TEST_F(PanelTest, SwipeTutorialLoopsUntilDeactivated) {
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& root = engine::CreateUiObject("Tutorial");
    auto& panel = root.AddComponent<SwipeTutorialPanel>();
    panel.image = MakeImage("Image", &root.transform());
    panel.container =
        engine::CreateUiObject("Container", &root.transform()).AddComponent<engine::CanvasGroup>();
    panel.fingerImage = MakeImage("Finger", &root.transform());
    auto& start = engine::CreateUiObject("Start", &root.transform()).AddComponent<engine::RectTransform>();
    auto& end = engine::CreateUiObject("End", &root.transform()).AddComponent<engine::RectTransform>();
    start.SetAnchoredPosition({0, 0});
    end.SetAnchoredPosition({100, 0});
    panel.startPoint = start;
    panel.endPoint = end;
    panel.speed = 1;
    // A straight line from (0, 0) to (1, 1) makes the finger's x proportional to time, so that
    // positions can be worked out by hand.
    panel.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    host.EndConstruction();
    auto& finger = *panel.fingerImage.Get()->rectTransform();

    panel.Activate();
    // 89 steps and the one inside Activate make 90 frames. At speed 1 a sweep takes one second, so
    // 1.5 s is 0.5 into the second sweep, and half of the way from 0 to 100 is 50. A frame moves
    // the finger 1.7 units, hence the tolerance of 3.
    world.Step(89);  // 1.5 s: half way through the second sweep
    EXPECT_NEAR(finger.anchoredPosition().x, 50, 3);
    panel.Deactivate();
    const float stopped = finger.anchoredPosition().x;
    // 30 frames are half a sweep, so a loop still running would end some 50 units away from the
    // stored position.
    world.Step(30);
    EXPECT_FLOAT_EQ(finger.anchoredPosition().x, stopped) << "Deactivate stops the loop";
}

// A cycle of no length used to restart within itself until the stack overflowed on the first frame.
TEST_F(PanelTest, TutorialSpeedThatIsNotPositiveFallsBackToTheDefault) {
    // NaN compares false with everything, so a test such as speed <= 0 lets it through. It needs a
    // case of its own beside zero and the negative speed.
    for (float speed : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(speed);
        // A new capture for each speed, opened before the tutorials wake, so the counts below
        // belong to this round alone.
        engine::LogCapture capture;
        auto& host = engine::Host::Current();
        host.BeginConstruction();
        auto& tapRoot = engine::CreateUiObject("TapTutorial");
        auto& tap = tapRoot.AddComponent<TapTutorialPanel>();
        tap.image = MakeImage("Image", &tapRoot.transform());
        tap.container =
            engine::CreateUiObject("Container", &tapRoot.transform()).AddComponent<engine::CanvasGroup>();
        tap.fingerImage = MakeImage("Finger", &tapRoot.transform());
        tap.speed = speed;
        tap.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        auto& swipeRoot = engine::CreateUiObject("SwipeTutorial");
        auto& swipe = swipeRoot.AddComponent<SwipeTutorialPanel>();
        swipe.image = MakeImage("Image", &swipeRoot.transform());
        swipe.container =
            engine::CreateUiObject("Container", &swipeRoot.transform()).AddComponent<engine::CanvasGroup>();
        swipe.fingerImage = MakeImage("Finger", &swipeRoot.transform());
        auto& start =
            engine::CreateUiObject("Start", &swipeRoot.transform()).AddComponent<engine::RectTransform>();
        auto& end =
            engine::CreateUiObject("End", &swipeRoot.transform()).AddComponent<engine::RectTransform>();
        // Only the end point is moved. The expected x of 30 relies on the start point keeping a
        // new object's position of 0.
        end.SetAnchoredPosition({100, 0});
        swipe.startPoint = start;
        swipe.endPoint = end;
        swipe.speed = speed;
        swipe.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        host.EndConstruction();

        // Neither tutorial is activated by a call: the loops measured here are the ones that start
        // as the panels wake.
        world.Step(90);  // 1.5 s: half of the tap's 3 s default cycle, three tenths of the swipe's 5 s

        EXPECT_FLOAT_EQ(tap.speed, TapTutorialPanel::DefaultSpeed);
        EXPECT_FLOAT_EQ(swipe.speed, SwipeTutorialPanel::DefaultSpeed);
        EXPECT_NEAR(tap.fingerImage.Get()->transform().localScale().x, 1.1f, 0.01f);
        // 1.5 s of 5 s is 0.3, and 0.3 of the way to 100 is 30. A frame moves the finger a third
        // of a unit, so 1.5 allows an error of about four frames.
        EXPECT_NEAR(swipe.fingerImage.Get()->rectTransform()->anchoredPosition().x, 30, 1.5f);
        // One warning for each component after 90 frames: the speed is corrected once and stored,
        // not reported again as the loop goes on. The text begins with the object's name, which
        // keeps the two counts apart.
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "TapTutorial: the tutorial speed"), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "SwipeTutorial: the tutorial speed"), 1);
        engine::Destroy(tapRoot);
        engine::Destroy(swipeRoot);
        // Lets the destruction take effect, so the old tutorials do not run beside those built for
        // the next speed.
        world.Step();
    }
}

TEST_F(PanelTest, StageProgressBarEndsOnce) {
    auto& root = engine::CreateUiObject("Bar");
    auto& bar = root.AddComponent<StageProgressBar>();
    // The fields are filled after the bar was added, with no construction block around them. That
    // is early enough because the first call on the bar is Init.
    bar.bar = MakeImage("Fill", &root.transform());
    auto& marker = engine::CreateUiObject("Next", &root.transform()).AddComponent<engine::Image>();
    bar.nextStage = marker;
    // The engine text goes on before its wrapper, and the result is the abstract type that the
    // bar's label fields take.
    auto makeText = [&](const char* name) -> AbstractCanvasText& {
        auto& object = engine::CreateUiObject(name, &root.transform());
        object.AddComponent<engine::Text>();
        return object.AddComponent<CanvasTextBasic>();
    };
    auto& current = makeText("Current");
    auto& next = makeText("NextLevel");
    bar.currentLevel = current;
    bar.nextLevel = next;
    auto& fill = *bar.bar.Get()->Image();

    // Level 7 with a stage from 10 to 30. Progress is (value - start) / (end - start), so 15 gives
    // 5 / 20 = 0.25 and 35 gives 25 / 20 = 1.25. The next label is the level plus one.
    bar.Init(7, 10, 30);
    EXPECT_EQ(current.Text(), "7");
    EXPECT_EQ(next.Text(), "8");
    EXPECT_EQ(marker.color(), Color(0.5f, 0.5f, 0.5f, 1));
    bar.UpdateProgressBar(15);
    EXPECT_FLOAT_EQ(bar.Progress(), 0.25f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    bar.UpdateProgressBar(35);  // past the end
    EXPECT_FLOAT_EQ(bar.Progress(), 1.25f) << "the bar itself does not clamp";
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1) << "the image does";
    EXPECT_TRUE(bar.IsEnd());
    EXPECT_EQ(marker.color(), Color::yellow());
    // 12 would give 0.1. Once the end is reached the bar ignores updates, so a late or smaller
    // value cannot pull it back.
    bar.UpdateProgressBar(12);
    EXPECT_FLOAT_EQ(bar.Progress(), 1.25f) << "ignored until the next Init";

    // A stage whose start is its end: complete at the first update, never a 0/0 progress.
    bar.Init(8, 5, 5);
    EXPECT_FLOAT_EQ(bar.Progress(), 0);
    bar.UpdateProgressBar(5);
    EXPECT_FLOAT_EQ(bar.Progress(), 1);
    EXPECT_TRUE(bar.IsEnd());
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
}

TEST_F(PanelTest, ContinueButtonCountsDown) {
    auto& host = engine::Host::Current();
    host.BeginConstruction();
    auto& canvas = engine::CreateUiObject("Canvas");
    auto& object = engine::CreateUiObject("Continue", &canvas.transform());
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    auto& button = object.AddComponent<ContinueButton>();
    button.timeLimitGauge = MakeImage("Gauge", &object.transform());
    auto& declineObject = engine::CreateUiObject("NoThanks", &canvas.transform());
    declineObject.AddComponent<engine::Image>();
    declineObject.AddComponent<engine::Button>();
    auto& decline = declineObject.AddComponent<CanvasButton>();
    button.noThanksButton = decline;
    // With a linear curve the gauge shows the share of time left, and 5 s is the full countdown:
    // after 1.5 s it stands at 1 - 0.3 = 0.7.
    button.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    host.EndConstruction();
    auto& gauge = *button.timeLimitGauge.Get()->Image();

    int ended = 0, firstDeclines = 0, declines = 0;
    button.StartCountDown([&] { ++ended; }, [&] { ++firstDeclines; });
    world.Step(90);  // 1.5 s: restarting puts the gauge back at full
    EXPECT_NEAR(gauge.fillAmount(), 0.7f, 0.01f);
    // Both countdowns raise the same ended counter. The first had 3.5 s left, so if the restart
    // failed to cancel it, the check for 0 after 298 further frames would fail.
    button.StartCountDown([&] { ++ended; }, [&] { ++declines; });
    EXPECT_GT(gauge.fillAmount(), 0.99f);
    // Declining runs its callback but does not stop the clock, as the gauge checks that follow
    // show.
    decline.OnClick().Invoke();
    EXPECT_EQ(firstDeclines, 0) << "one listener: the newest";
    EXPECT_EQ(declines, 1);

    world.Step(150);  // 2.5 s: half way
    EXPECT_NEAR(gauge.fillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(object.transform().localScale().x, 1.05f, 0.01f) << "t/0.2 = 2.5: half way up a pulse";
    // 298 frames since the restart are just short of 5 s, which takes 300. The four after them
    // cross the limit, so the end is pinned to within a few frames.
    world.Step(148);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(object.activeSelf());
    world.Step(4);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(declineObject.activeSelf()) << "the decline button goes with it";

    object.SetActive(true);
    EXPECT_TRUE(declineObject.activeSelf());
    // An empty decline callback is accepted. 400 frames are 6.7 s, well past the limit, so a
    // countdown that survived the stop would have raised ended to 2.
    button.StartCountDown([&] { ++ended; }, {});
    button.StopCountDown();
    world.Step(400);
    EXPECT_EQ(ended, 1) << "a stopped countdown calls nothing";
    EXPECT_FALSE(object.activeSelf());
}

// Takes the world and the time scale reset from PanelTest and adds a fader over an overlay that
// starts inactive, so the tests can see the fader switch it on and off.
class DisplayFaderTest : public PanelTest {
protected:
    void SetUp() override {
        auto& host = engine::Host::Current();
        host.BeginConstruction();
        auto& root = engine::CreateUiObject("Fader");
        auto& overlay = engine::CreateUiObject("Overlay", &root.transform());
        overlay.SetActive(false);
        fader = &root.AddComponent<DisplayFader>();
        fader->panel = overlay.AddComponent<engine::Image>();
        host.EndConstruction();
    }
    engine::Image& Overlay() { return *fader->panel.Get(); }

    // The scene owns the component; this pointer is valid as long as the test's world is.
    DisplayFader* fader = nullptr;
};

TEST_F(DisplayFaderTest, FlashPeaksAtTheMiddleOfTheEasedTime) {
    fader->Flash(0.5f);
    float peak = 0;
    int peakFrame = 0;
    // Samples after each of the flash's 30 frames. Without easing the top would fall at frame 15,
    // so the frame of the peak tells whether time is eased. The strict comparison keeps the first
    // frame of an equal peak.
    for (int frame = 1; frame <= 30; ++frame) {
        world.Step();
        if (Overlay().color().a > peak) {
            peak = Overlay().color().a;
            peakFrame = frame;
        }
        EXPECT_EQ(Overlay().color().r, 1);
    }
    EXPECT_NEAR(peak, 0.75f, 0.02f);
    // Out-quad reaches one half at t = 1 - sqrt(1/2), 0.146 s into the half second: frame 8 or 9.
    EXPECT_GE(peakFrame, 8);
    EXPECT_LE(peakFrame, 9);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());
    EXPECT_NEAR(Overlay().color().a, 0, 1e-4f);
}

TEST_F(DisplayFaderTest, NewFadeCancelsTheRunningOne) {
    int fadeOutEnds = 0, fadeInEnds = 0;
    fader->FadeOut(1, Color::black(), [&] { ++fadeOutEnds; });
    world.Step(30);
    EXPECT_NEAR(Overlay().color().a, 0.25f, 0.03f) << "in-quad at one half";
    fader->FadeIn(0.5f, Color::white(), [&] { ++fadeInEnds; });
    // One second covers the 0.5 s fade-in and also the 0.5 s that the cancelled fade-out had left,
    // so its callback would have been counted by now.
    world.Step(60);
    EXPECT_EQ(fadeOutEnds, 0);
    EXPECT_EQ(fadeInEnds, 1);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());
    // The overlay ends as transparent black even though the fade-in was white, so no tint is left
    // behind.
    EXPECT_EQ(Overlay().color(), Color(0, 0, 0, 0));

    fader->FadeOut(0.2f, Color::black(), [&] { ++fadeOutEnds; });
    world.Step(20);
    EXPECT_EQ(fadeOutEnds, 1);
    EXPECT_TRUE(Overlay().gameObject().activeSelf()) << "a fade-out leaves the overlay up";
    EXPECT_EQ(Overlay().color(), Color::black());
}

TEST_F(DisplayFaderTest, FlashLeavesARunningFadeCancellable) {
    int fadeOutEnds = 0;
    fader->FadeOut(2, Color::black(), [&] { ++fadeOutEnds; });
    fader->Flash(0.2f);
    // 0.5 s is past the 0.2 s flash but only a quarter of the fade-out. If the flash had taken the
    // fade's place as the running one, FadeIn would not find the fade-out to cancel it.
    world.Step(30);  // the flash is over; the fade-out still runs
    EXPECT_TRUE(fader->IsFading());
    fader->FadeIn(0.1f, Color::black());
    // With the 30 frames before, this makes 3 s, beyond the fade-out's 2 s.
    world.Step(150);
    EXPECT_EQ(fadeOutEnds, 0) << "the fade-out was cancelled, so its callback never runs";
}

}  // namespace
