/*
 * Checks the toolkit's UI parts against the engine components they wrap: images, 2D and 3D texts,
 * buttons, number texts and the stock animations. Tests that need a scene put the engine component
 * on an object first and the toolkit part after it, change the part, then read the result from
 * either of them. Animations begin with StartRoutine and are driven on by world.Step at sixty
 * frames a second. CheckTextPart is a shared set of expectations run over four text parts with
 * different backings.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/World.h"
#include "toolkit/AbstractTextMesh.h"
#include "toolkit/CanvasButton.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/CanvasTextBasic.h"
#include "toolkit/CanvasTextPro.h"
#include "toolkit/NumberText.h"
#include "toolkit/TextUtil.h"
#include "toolkit/UIAnimation.h"

using namespace TovariUtilities;
using engine::Color;

namespace {

// Counts the colour writes that reach the backing image.
class CountingImage : public engine::Image {
public:
    int colorWrites = 0;
    void SetColor(Color value) override {
        ++colorWrites;
        Image::SetColor(value);
    }
};

class UIPartsTest : public ::testing::Test {
protected:
    // The time scale is static state that outlasts the fixture. Without this reset, the pause set
    // in StockAnimationsRunInUnscaledTime would carry over into later tests.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // The colour is in place before the CanvasImage is added. This SetColor already counts as one
    // write, so a test that counts writes has to clear the counter first.
    CanvasImage& MakeImage(Color color, engine::Transform* parent = nullptr) {
        auto& object = engine::CreateUiObject("Image", parent);
        object.AddComponent<CountingImage>().SetColor(color);
        return object.AddComponent<CanvasImage>();
    }
    // The cast is unchecked and holds only for parts made by MakeImage, whose backing really is a
    // CountingImage.
    static CountingImage& Backing(CanvasImage& part) { return *static_cast<CountingImage*>(part.Image()); }

    engine::testing::World world;
};

TEST_F(UIPartsTest, SettersWriteOnlyOnChange) {
    auto& part = MakeImage({0.2f, 0.4f, 0.6f, 1});
    auto& image = Backing(part);
    // Drops the write made by MakeImage, so the counts below come from the part's setters alone.
    image.colorWrites = 0;

    part.SetColor({0.2f, 0.4f, 0.6f, 1});
    part.SetAlpha(1);
    EXPECT_EQ(image.colorWrites, 0) << "the same colour or alpha writes nothing";

    // From here on the counter is cumulative: this change makes it 1, and the red at full alpha
    // below makes it 2.
    part.SetAlpha(0.5f);
    EXPECT_EQ(image.colorWrites, 1);
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.6f, 0.5f)) << "an alpha change keeps red, green and blue";
    part.SetColor({1, 0, 0, 1});
    EXPECT_EQ(image.colorWrites, 2);

    part.SetSprite("Sprites/Circle");
    EXPECT_EQ(part.Sprite(), "Sprites/Circle");
}

TEST_F(UIPartsTest, DefaultAlphaIsLatchedAtTheFirstRead) {
    auto& seenOpaque = MakeImage({1, 1, 1, 0.8f});
    // This read comes before the first alpha change, so 0.8 is the value that gets latched.
    EXPECT_FLOAT_EQ(seenOpaque.DefaultAlpha(), 0.8f);
    seenOpaque.SetAlpha(0.1f);
    EXPECT_FLOAT_EQ(seenOpaque.DefaultAlpha(), 0.8f) << "later alphas do not move the default";

    auto& seenHidden = MakeImage({1, 1, 1, 0});
    EXPECT_FLOAT_EQ(seenHidden.DefaultAlpha(), 0);
    seenHidden.SetAlpha(1);
    EXPECT_FLOAT_EQ(seenHidden.DefaultAlpha(), 0);
    // So the stock show animation leaves it invisible.
    seenHidden.StartRoutine(UIAnimationUtil::DefaultShowAnimation().GetAnimation(seenHidden, 0.2f));
    // Twenty frames are about 0.33 s, well past the 0.2 s animation, so the alpha read next is an
    // end value. It was 1 before the start, so the animation itself brought it down to the latched
    // 0.
    world.Step(20);
    EXPECT_FLOAT_EQ(seenHidden.Alpha(), 0);
}

TEST_F(UIPartsTest, AlignmentCodesBothWays) {
    // Indexed by anchor, row by row. Each code is 256, 512 or 1024 for the row plus 1, 2 or 4 for
    // the column: anchor 5 is the second row and third column, 512 + 4 = 516.
    const int codes[9] = {257, 258, 260, 513, 514, 516, 1025, 1026, 1028};
    for (int anchor = 0; anchor < 9; ++anchor) {
        EXPECT_EQ(TextUtil::TextAnchorToTextOption(anchor), codes[anchor]) << anchor;
        EXPECT_EQ(TextUtil::TextOptionToTextAnchor(codes[anchor]), anchor) << codes[anchor];
    }
    // Outside the table (justified and other modes among them) both ways give upper left.
    for (int code : {0, 1, 256, 259, 264, 288, 520, 1032, 2048, -1})
        EXPECT_EQ(TextUtil::TextOptionToTextAnchor(code), 0) << code;
    // Indices on either side of 0..8 must not reach past the table; they get the code of anchor 0.
    for (int anchor : {-1, 9, 42}) EXPECT_EQ(TextUtil::TextAnchorToTextOption(anchor), 257) << anchor;
}

// Every text part reads and writes its alignment as an anchor index, whatever its backing stores.
template <typename Part>
void CheckTextPart(Part& part) {
    part.SetText("+3");
    part.SetFontSize(40);
    EXPECT_EQ(part.Text(), "+3");
    EXPECT_EQ(part.FontSize(), 40);
    // The loop leaves the part at anchor 8, and callers rely on that when they look into the
    // backing afterwards.
    for (int anchor = 0; anchor < 9; ++anchor) {
        part.SetAlignment(anchor);
        EXPECT_EQ(part.Alignment(), anchor);
    }
    part.SetColor({0, 1, 0, 1});
    // Follows SetColor so that the final comparison also shows the alpha setter keeping the green
    // just written.
    part.SetAlpha(0.25f);
    EXPECT_EQ(part.Color(), Color(0, 1, 0, 0.25f));
}

TEST_F(UIPartsTest, TextPartsCarryTextSizeAlignmentAndColour) {
    auto& basicObject = engine::CreateUiObject("Basic");
    auto& basicText = basicObject.AddComponent<engine::Text>();
    auto& basic = basicObject.AddComponent<CanvasTextBasic>();
    CheckTextPart(basic);
    // The engine text stores the anchor index itself, here the last one set by CheckTextPart.
    EXPECT_EQ(basicText.alignment(), 8);

    auto& proObject = engine::CreateUiObject("Pro");
    proObject.AddComponent<engine::Text>();
    auto& pro = proObject.AddComponent<CanvasTextPro>();
    CheckTextPart(pro);
    // This part keeps a code instead of an index: 1028 is the table's entry for anchor 8.
    EXPECT_EQ(pro.AlignmentCode(), 1028);
    pro.SetAlignment(9);  // not an anchor: the mapped code is upper left
    EXPECT_EQ(pro.Alignment(), 0);

    auto& meshObject = engine::CreateObject("Mesh");
    auto& mesh = meshObject.AddComponent<engine::TextMesh>();
    auto& text3D = meshObject.AddComponent<Text3D>();
    CheckTextPart(text3D);
    // The same anchor 8 once more, this time as the enumerator the mesh stores.
    EXPECT_EQ(mesh.anchor, engine::TextAnchor::LowerRight);
    auto& proMeshObject = engine::CreateObject("ProMesh");
    proMeshObject.AddComponent<engine::TextMesh>();
    CheckTextPart(proMeshObject.AddComponent<Text3DPro>());
}

TEST_F(UIPartsTest, ButtonDimsItsPartsByTheDisabledColour) {
    auto& buttonObject = engine::CreateUiObject("Button");
    buttonObject.AddComponent<engine::Image>().SetColor({1, 0.5f, 0.5f, 1});
    auto& engineButton = buttonObject.AddComponent<engine::Button>();
    engineButton.colors.normalColor = {0.9f, 0.9f, 0.9f, 1};
    // The label is a child of the button's object and exists before the CanvasButton is added. It
    // has to be tinted together with the button's own image.
    auto& label = MakeImage({0.5f, 1, 1, 1}, &buttonObject.transform());
    auto& button = buttonObject.AddComponent<CanvasButton>();

    // Taken from the engine button rather than written as a literal, so the expectations follow
    // whatever its default is.
    const Color disabled = engineButton.colors.disabledColor;
    button.SetInteractable(false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(button.Color(), Color(1, 0.5f, 0.5f, 1) * disabled);
    EXPECT_EQ(label.Color(), Color(0.5f, 1, 1, 1) * disabled);

    // The product starts from the recorded colour, not from the dimmed one: red goes to 0.5 * 0.9
    // = 0.45. Multiplying the current colour instead would leave the disabled factor in it.
    button.SetInteractable(true);
    EXPECT_EQ(label.Color(), Color(0.5f, 1, 1, 1) * Color(0.9f, 0.9f, 0.9f, 1))
        << "back to the recorded colour times the normal colour";

    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    button.OnClick().Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIPartsTest, ScoreTextPadsAndSkipsRepeats) {
    auto& object = engine::CreateUiObject("Score");
    auto& text = object.AddComponent<engine::Text>();
    object.AddComponent<CanvasTextBasic>();
    auto& score = object.AddComponent<ScoreText>();

    score.SetValue(42, false);
    EXPECT_EQ(text.text(), "0000042");
    // Changes the text behind the score's back, so that a write, or its absence, can be seen.
    text.SetText("scribbled");
    score.SetValue(42, false);
    EXPECT_EQ(text.text(), "scribbled") << "the same value without isUpdate writes nothing";
    score.SetValue(42, true);
    EXPECT_EQ(text.text(), "0000042");
    EXPECT_EQ(score.GetValue(), 42);

    auto& plainObject = engine::CreateUiObject("Number");
    auto& plain = plainObject.AddComponent<engine::Text>();
    plainObject.AddComponent<CanvasTextBasic>();
    // NumberText prints the bare number, where ScoreText fills up to seven digits with zeros.
    plainObject.AddComponent<NumberText>().SetValue(1234);
    EXPECT_EQ(plain.text(), "1234");
}

TEST_F(UIPartsTest, StockAnimationsRunInUnscaledTime) {
    engine::Time::SetTimeScale(0);  // the game is paused; panels and pop-ups still animate
    auto& part = MakeImage({1, 1, 1, 0.8f});
    part.DefaultAlpha();  // latched at 0.8

    part.StartRoutine(UIAnimationUtil::DefaultHideAnimation().GetAnimation(part, 0.5f));
    world.Step(15);  // 0.25 s: linear, half way
    // Half of 0.8 is 0.4. The tolerance is slightly more than one frame's change, 0.8 / 30 =
    // 0.027.
    EXPECT_NEAR(part.Alpha(), 0.4f, 0.03f);
    world.Step(16);
    EXPECT_FLOAT_EQ(part.Alpha(), 0);

    part.StartRoutine(UIAnimationUtil::DefaultShowAnimation().GetAnimation(part, 0.5f));
    world.Step(15);  // out-quad at one half: 0.75 of the way
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75, and 0.75 * 0.8 = 0.6.
    EXPECT_NEAR(part.Alpha(), 0.6f, 0.03f);
    world.Step(16);
    EXPECT_FLOAT_EQ(part.Alpha(), 0.8f) << "up to the default alpha, not to 1";

    // Hides the part again; the latched default stays 0.8 and is where the pop-up ends.
    part.SetAlpha(0);
    part.StartRoutine(UIAnimationUtil::PopUpAnimation().GetAnimation(part, 0.4f));
    // Read before any frame is stepped: the animation's first step has already run inside
    // StartRoutine.
    EXPECT_NEAR(part.transform().localScale().x, 0.3f, 0.06f) << "starts small";
    world.Step(30);
    EXPECT_FLOAT_EQ(part.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(part.transform().localScale().z, 1);
    EXPECT_FLOAT_EQ(part.Alpha(), 0.8f);

    part.StartRoutine(
        UIAnimationUtil::AlphaControlAnimation(0.2f, 0.6f, EaseType::Linear).GetAnimation(part, 0.1f));
    // This animation ends at the alpha it was given, 0.6, and not at the default of 0.8.
    world.Step(10);
    EXPECT_FLOAT_EQ(part.Alpha(), 0.6f);
}

TEST_F(UIPartsTest, AnimationWaitsForItsStartAndSurvivesItsPart) {
    auto& part = MakeImage({1, 1, 1, 1});
    // The routine runs on a separate object, so destroying the animated part does not stop it.
    auto& runner = engine::CreateObject("Runner").AddComponent<CanvasImage>();
    int calls = 0;
    const UIAnimation counting([&calls](UIParts&, float) { ++calls; });
    int completions = 0;
    auto animation = counting.GetAnimation(part, 0.5f);
    animation.OnCompleted([&completions] { ++completions; });
    world.Step(5);
    EXPECT_EQ(calls, 0) << "nothing runs before the routine is started";
    runner.StartRoutine(animation);
    EXPECT_EQ(calls, 1) << "the first step runs inside the start";
    world.Step(5);
    engine::Destroy(part.gameObject());
    world.Step();  // freed at the end of this frame, after its step
    const int callsWhileAlive = calls;
    // One call inside the start, five from the steps and one in the frame that frees the part make
    // seven.
    EXPECT_EQ(callsWhileAlive, 7);
    // The animation lasts 30 frames; with the six already stepped, forty more take the routine
    // past its end.
    world.Step(40);
    EXPECT_EQ(calls, callsWhileAlive) << "a destroyed part is no longer animated";
    EXPECT_EQ(completions, 1) << "the routine still runs to its end on the runner";
}

}  // namespace
