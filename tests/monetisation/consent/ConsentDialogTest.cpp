// The consent dialog's layers: shown and hidden at once or over time, its buttons only usable while the
// panel is fully shown, one spinning indicator, and the canvas laid out by the screen's format.
#include "monetisation/consent/ConsentDialog.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "monetisation/consent/ConsentTemplates.h"
#include "support/World.h"

namespace {

using VirovIvevez::ConsentDialog;

class ConsentDialogTest : public ::testing::Test {
protected:
    // Registers the template that Make instantiates by its path; without it Instantiate has
    // nothing to build from.
    ConsentDialogTest() { VirovIvevez::RegisterConsentTemplates(); }
    // The screen size outlives the test. The layout test changes it, so it is put back here for
    // the tests that follow.
    ~ConsentDialogTest() override { engine::Screen::SetSize(414, 736); }

    // The object belongs to the scene. The reference is good until the dialog is destroyed.
    ConsentDialog& Make() {
        auto* object = engine::Instantiate(VirovIvevez::ConsentDialogTemplatePath);
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<ConsentDialog>();
    }
    static float Alpha(ConsentDialog& dialog, const char* path) {
        return dialog.gameObject().Find(path)->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static float IndicatorAngle(ConsentDialog& dialog) {
        return dialog.gameObject().Find("Indicator")->transform().localEulerAngles().z;
    }

    engine::testing::World world;
};

TEST_F(ConsentDialogTest, ANewDialogShowsNothingUntilAsked) {
    auto& dialog = Make();
    EXPECT_FALSE(dialog.IsBackgroundShown());
    EXPECT_FALSE(dialog.IsDialogShown());
    EXPECT_FALSE(dialog.IsIndicatorShown());
    EXPECT_FALSE(dialog.AcceptButton()->IsInteractable());
}

// With a duration of 0 the end state is reached inside the call, so no world step is taken between
// showing, hiding and checking.
TEST_F(ConsentDialogTest, ShownAtOnceThePanelIsVisibleAndItsButtonsWorkWhenTheCallReturns) {
    auto& dialog = Make();
    dialog.ShowBackgrond(0);
    dialog.ShowDialog(0);
    EXPECT_TRUE(dialog.IsBackgroundShown());
    EXPECT_TRUE(dialog.IsDialogShown());
    EXPECT_FLOAT_EQ(Alpha(dialog, "Dialog"), 1);
    EXPECT_TRUE(dialog.AcceptButton()->IsInteractable());
    EXPECT_TRUE(dialog.PrivacyPolicyButton()->IsInteractable());

    dialog.HideDialog(0);
    EXPECT_FALSE(dialog.IsDialogShown());
    // Hiding switches the panel's object off; an alpha of 0 would not satisfy this.
    EXPECT_FALSE(dialog.gameObject().Find("Dialog")->activeSelf());
    EXPECT_FALSE(dialog.AcceptButton()->IsInteractable());
    EXPECT_TRUE(dialog.IsBackgroundShown()) << "the background is a layer of its own";
}

TEST_F(ConsentDialogTest, AFadeRunsOverItsDurationAndTheButtonsWaitForItsEnd) {
    auto& dialog = Make();
    dialog.ShowDialog(0.5f);
    EXPECT_FLOAT_EQ(Alpha(dialog, "Dialog"), 0);
    // At 60 steps a second, 15 steps are 0.25 s, half of the 0.5 s fade, so alpha is near 0.5. The
    // tolerance of 0.05 allows about one and a half steps.
    world.Step(15);
    EXPECT_NEAR(Alpha(dialog, "Dialog"), 0.5f, 0.05f);
    EXPECT_FALSE(dialog.AcceptButton()->IsInteractable());
    // 35 steps in all, about 0.58 s, are past the end of the fade, which is when the buttons start
    // to work.
    world.Step(20);
    EXPECT_FLOAT_EQ(Alpha(dialog, "Dialog"), 1);
    EXPECT_TRUE(dialog.AcceptButton()->IsInteractable());

    dialog.HideDialog(0.5f);
    EXPECT_FALSE(dialog.AcceptButton()->IsInteractable()) << "at once, before the fade";
    world.Step(35);
    EXPECT_FALSE(dialog.gameObject().Find("Dialog")->activeSelf());
}

TEST_F(ConsentDialogTest, HidingTheBackgroundToDestroyTakesTheWholeDialog) {
    auto& dialog = Make();
    // The reference becomes empty when the dialog is destroyed, so it can be asked afterwards; the
    // plain reference must not be used by then.
    engine::Ref<ConsentDialog> kept(&dialog);
    dialog.ShowBackgrond(0);
    dialog.HideBackground(0, false);
    EXPECT_FALSE(dialog.IsBackgroundShown());
    world.Step();
    ASSERT_TRUE(kept.Get());
    // The background is already hidden here, yet the request to destroy must still be carried out.
    // Its effect is checked after a step.
    dialog.HideBackground(0, true);
    world.Step();
    EXPECT_FALSE(kept.Get());
}

TEST_F(ConsentDialogTest, TheIndicatorTurnsThirtyDegreesATenthOfASecondAndShowingItTwiceRunsOneTurn) {
    auto& dialog = Make();
    const float start = IndicatorAngle(dialog);
    dialog.ShowIndicator();
    // Adding 360 before taking the remainder keeps the difference positive when the angle wraps:
    // from 350 to 20 gives 20 - 350 + 360 = 30.
    EXPECT_NEAR(std::fmod(IndicatorAngle(dialog) - start + 360, 360), 30, 0.01f) << "a first turn at once";
    dialog.ShowIndicator();
    // Read after the second call, so a turn made by that call itself does not count in the next
    // difference.
    const float afterTwo = IndicatorAngle(dialog);
    // Seven steps hold one interval of 0.1 s. Two routines would turn it by 60 degrees in that
    // time.
    world.Step(7);  // a little over 0.1 s
    EXPECT_NEAR(std::fmod(IndicatorAngle(dialog) - afterTwo + 360, 360), 30, 0.01f)
        << "one routine turns it, not two";
    dialog.HideIndicator();
    EXPECT_FALSE(dialog.IsIndicatorShown());
    const float stopped = IndicatorAngle(dialog);
    // Twelve steps are 0.2 s, long enough for a routine still running to move it.
    world.Step(12);
    EXPECT_FLOAT_EQ(IndicatorAngle(dialog), stopped);
}

TEST_F(ConsentDialogTest, TheCanvasIsLaidOutByTheScreensFormat) {
    struct Case {
        int width, height;
        engine::Vector2 reference;
    } cases[] = {{414, 736, {800, 450}}, {600, 600, {900, 900}}, {736, 414, {1600, 900}}};
    for (const auto& c : cases) {
        // The size is set before Make, so each new dialog is laid out for its own row. Taller than
        // wide gives 800 by 450, square 900 by 900, wider than tall 1600 by 900.
        engine::Screen::SetSize(c.width, c.height);
        auto& dialog = Make();
        EXPECT_EQ(dialog.Scaler()->referenceResolution.x, c.reference.x) << c.width << "x" << c.height;
        EXPECT_EQ(dialog.Scaler()->referenceResolution.y, c.reference.y) << c.width << "x" << c.height;
    }
}

}  // namespace
