/*
 * Tests short pop-up messages, on the canvas and in 3D, through their whole life: taken from a
 * pool, shown with a pop, held, faded out and handed back. Time moves only when a test steps the
 * world, and the checks read alpha and scale at chosen moments of the 60 fps timeline. The last
 * test covers the shared rotation of praise words.
 */
#include "toolkit/MessageDisplayer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "support/World.h"
#include "toolkit/PositiveWords.h"

using namespace TovariUtilities;

namespace {

class MessageDisplayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates are registered before the displayer is asked for, and the default styles
        // are read from them. No test places a displayer itself; Instance has to supply one.
        MessageDisplayer::RegisterTemplates();
        displayer = MessageDisplayer::Instance();
        ASSERT_NE(displayer, nullptr);
    }
    // The time scale is shared static state. A failed ASSERT leaves the test early, so resetting
    // it here keeps a paused clock out of the next test.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    CanvasTextPool& Pool() { return *displayer->textPool.Get(); }
    // The text on screen: the one pooled copy handed out.
    AbstractCanvasText* Shown() {
        const auto& active = Pool().ActiveInstanceList();
        // Null means that no message is up. With several up, only the first in the list would be
        // seen.
        return active.empty() ? nullptr : active.front().Get();
    }

    engine::testing::World world;
    MessageDisplayer* displayer = nullptr;
};

TEST_F(MessageDisplayerTest, DefaultStyleComesFromVisibleTemplates) {
    const auto& canvas = displayer->DefaultCanvasFontSettings();
    EXPECT_FLOAT_EQ(canvas.color.a, 1) << "a default alpha of 0 would keep every pop-up invisible";
    EXPECT_EQ(canvas.anchor, 4);
    EXPECT_GT(canvas.fontSize, 0);
    EXPECT_FLOAT_EQ(canvas.showAnimationTime, 0.4f);
    EXPECT_FLOAT_EQ(canvas.hideAnimationTime, 0.3f);
    EXPECT_FLOAT_EQ(canvas.limitLife, 0.2f);
    EXPECT_FLOAT_EQ(displayer->Default3DFontSettings().color.a, 1);
}

TEST_F(MessageDisplayerTest, MessagePopsStaysFadesAndGoesBack) {
    displayer->ShowMessage("+3", engine::Vector2(120, -40), engine::Vector3(0, 0, 30));
    auto* text = Shown();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "+3");
    EXPECT_EQ(text->rectTransform()->anchoredPosition(), engine::Vector2(120, -40));
    EXPECT_NEAR(text->transform().localEulerAngles().z, 30, 1e-3f);
    EXPECT_LT(text->transform().localScale().x, 0.4f) << "pops from 0.3 of its size";

    // Timeline at 60 fps: show 0.4 s, stay 0.2 s, hide 0.3 s.
    world.Step(12);
    // 12 frames are 0.2 s, half of the show. An even ramp would be at about 0.5, so the alpha has
    // to rise faster at the start.
    EXPECT_GT(text->Alpha(), 0.5f);
    EXPECT_LT(text->Alpha(), 1);
    world.Step(16);  // ~0.47 s: shown, staying
    EXPECT_FLOAT_EQ(text->Alpha(), 1);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, 1);
    // 48 frames in all. The hide runs from 0.6 s to 0.9 s, so about two thirds of it is over.
    world.Step(20);  // ~0.8 s: fading out
    EXPECT_GT(text->Alpha(), 0);
    EXPECT_LT(text->Alpha(), 0.9f);
    world.Step(10);  // ~0.97 s: back in the pool
    EXPECT_EQ(Shown(), nullptr);
    // The pointer may still be read because a finished text is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(text->gameObject().activeSelf());

    displayer->ShowMessage("again", engine::Vector2(0, 0));
    EXPECT_EQ(Shown(), text) << "the pooled text is reused";
}

TEST_F(MessageDisplayerTest, NoStayHidesRightAfterTheShow) {
    // A copy, so the changes below don't touch the displayer's default style.
    auto style = displayer->DefaultCanvasFontSettings();
    style.limitLife = 0;
    style.color = {1, 0, 0, 1};
    style.fontSize = 33;
    style.anchor = 2;
    displayer->ShowMessage("hit", engine::Vector2(0, 0), style);
    auto* text = Shown();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FontSize(), 33);
    EXPECT_EQ(text->Alignment(), 2);
    // The show ends at frame 24. With the default stay of 0.2 s the text would still be fully
    // opaque at frame 28.
    world.Step(28);  // ~0.47 s: already fading out
    EXPECT_LT(text->Alpha(), 1);
    EXPECT_EQ(text->Color().r, 1);
    // Frame 48 is 0.8 s, past the end at 0.4 + 0.3 = 0.7 s.
    world.Step(20);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(MessageDisplayerTest, PausedGameKeepsTheTextAfterItsShow) {
    engine::Time::SetTimeScale(0);
    displayer->ShowMessage("+1", engine::Vector2(0, 0));
    auto* text = Shown();
    ASSERT_NE(text, nullptr);
    // Two seconds of frames, more than twice the normal life of 0.9 s.
    world.Step(120);
    EXPECT_FLOAT_EQ(text->Alpha(), 1) << "the show runs unscaled, the stay does not end at time scale 0";
    engine::Time::SetTimeScale(1);
    // Stay and hide together need 0.5 s, about 30 frames, once the clock runs again.
    world.Step(40);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(MessageDisplayerTest, WorldPlacements) {
    auto& cameraObject = engine::CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    const engine::Vector3 world3(2, 3, 0);
    // The type of the position picks the placement: a Vector2 is a place on the canvas, while a
    // Vector3 is a point in the world that is projected to the screen.
    displayer->ShowMessage("over", world3);
    ASSERT_NE(Shown(), nullptr);
    const engine::Vector3 screen = camera.WorldToScreenPoint(world3);
    EXPECT_NEAR(Shown()->transform().position().x, screen.x, 1e-3f);
    EXPECT_NEAR(Shown()->transform().position().y, screen.y, 1e-3f);
    EXPECT_EQ(&Shown()->transform().parent()->gameObject(), &Pool().gameObject());

    displayer->ShowMessage3D("3D", engine::Vector3(1, 2, 0));
    // A reference to the pool's live list, so the check after the wait sees it empty without
    // asking again.
    const auto& meshes = displayer->textMeshPool.Get()->ActiveInstanceList();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes.front()->transform().position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(meshes.front()->Text(), "3D");
    world.Step(60);
    EXPECT_TRUE(meshes.empty());
}

TEST(PositiveWordsTest, RotatesThroughTheWords) {
    // The rotation is shared by the process: line up on "nice!" first.
    while (PositiveWords::GetWord() != "perfect") {
    }
    // The sixth entry checks that the rotation wraps round to the first word.
    const char* expected[] = {"nice!", "wonderful", "fantastic", "marvelous", "perfect", "nice!"};
    for (const char* word : expected) EXPECT_EQ(PositiveWords::GetWord(), word);
}

}  // namespace
