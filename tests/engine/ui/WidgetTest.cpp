/*
 * Drives images, sliders, toggles and input fields, and checks the draw commands, values and
 * events that come out; no pixels are read. Each test builds its own widgets on the fixture's
 * canvas, then acts on them with simulated touches or direct setters. Listeners append to local
 * vectors, so a test can check how often an event fired and with which value. Several tests build
 * on the state their earlier steps left behind, so the order of the steps matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class WidgetTest : public engine::testing::UiFixture {};

TEST_F(WidgetTest, ARadialFillAndGroupAlphaReachTheDrawCommand) {
    auto& gauge = Place("Gauge", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200},
                        {200, 200});  // turns about its centre
    auto& image = ImageOn(gauge);
    image.SetSprite("circle");
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = static_cast<int>(Image::Origin360::Top);
    image.fillClockwise = true;
    image.SetFillAmount(0.3f);
    image.SetColor({1, 0.5f, 0, 0.8f});
    // A fill of 0.3 sweeps 108 degrees clockwise from the top. Turning the gauge anticlockwise by
    // half of that, 54 degrees, puts the middle of the sweep at the top.
    gauge.SetLocalEulerAngles({0, 0, 54});  // turned so the filled part is centred on the top

    auto quads = Commands(UiDrawCommand::Kind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    const UiQuad& quad = quads[0].quad;
    EXPECT_EQ(quad.type, ImageType::Filled);
    EXPECT_EQ(quad.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(quad.fillOrigin, 2);
    EXPECT_TRUE(quad.fillClockwise);
    EXPECT_FLOAT_EQ(quad.fillAmount, 0.3f);
    EXPECT_EQ(quad.sprite, "circle");
    EXPECT_NEAR(quad.rotationDegrees, 54, 1e-3f);
    // The rectangle is reported unrotated, with the angle kept apart: the centre (200, 200) less
    // half the size gives the corner (100, 100).
    engine::testing::ExpectRectNear(quad.rect, {100, 100, 200, 200}, 1e-2f);  // turning keeps the size

    // Amounts above 1 are clamped when set.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);

    // Group alphas multiply down the hierarchy; the image's own alpha comes on top.
    auto& outer = Stretch("Outer");
    gauge.SetParent(&outer, true);
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& inner = gauge.gameObject().AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    // 0.5 × 0.5 from the two groups times the image's 0.8 gives 0.2.
    EXPECT_NEAR(Commands(UiDrawCommand::Kind::Quad)[0].quad.color.a, 0.8f * 0.25f, 1e-6f);
    // Cuts off the outer group only; the gauge's own group still applies, which leaves 0.8 × 0.5 =
    // 0.4.
    inner.ignoreParentGroups = true;
    EXPECT_NEAR(Commands(UiDrawCommand::Kind::Quad)[0].quad.color.a, 0.8f * 0.5f, 1e-6f);
    inner.alpha = 0;
    EXPECT_TRUE(Commands(UiDrawCommand::Kind::Quad).empty()) << "nothing to draw at alpha 0";
}

TEST_F(WidgetTest, ASliderFollowsThePressAndTheDragWithoutAThreshold) {
    // The track runs from x = 100 to 1100, so with a range of 0 to 10 each 100 pixels are worth 1.
    auto& track = Box("Slider", {100, 500, 1000, 50});
    ImageOn(track);
    auto& slider = track.gameObject().AddComponent<Slider>();
    // Starts with zero width at the left edge; the slider shows its value by moving the right
    // anchor.
    auto& fill = Place("Fill", &track, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0});
    slider.fillRect = &fill;
    slider.SetMaxValue(10);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float value) { changes.push_back(value); });

    Press({350, 520});
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f) << "a press a quarter along sets a quarter of the range";
    MoveTo({355, 520});  // 5 px: below the drag threshold, yet the slider moves
    EXPECT_NEAR(slider.value(), 2.55f, 1e-4f);
    MoveTo({850, 520});
    MoveTo({2000, 520});  // past the end: clamped
    Release({2000, 520});
    EXPECT_EQ(slider.value(), 10);
    EXPECT_NEAR(fill.anchorMax().x, 1, 1e-6f);
    // The values are 2.5, 2.55, 7.5 and 10. The release happens where the last move ended and
    // changes nothing, so it raises no event.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_NEAR(changes[2], 7.5f, 1e-4f);

    slider.SetWholeNumbers(true);
    Click({370, 520});  // 2.7 rounds to 3
    EXPECT_EQ(slider.value(), 3);
    EXPECT_NEAR(fill.anchorMax().x, 0.3f, 1e-6f);
    // Below the minimum, so the value is clamped to 0.
    slider.SetValue(-4);
    EXPECT_EQ(slider.value(), 0);

    slider.SetInteractable(false);
    // Would give 9 if the slider still reacted.
    Click({1000, 520});
    EXPECT_EQ(slider.value(), 0);
}

TEST_F(WidgetTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto makeToggle = [&](const char* name, float x) -> Toggle& {
        auto& rect = Box(name, {x, 0, 100, 100});
        ImageOn(rect);
        auto& mark = Box(std::string(name) + "Mark", {0, 0, 50, 50}, &rect);
        auto& toggle = rect.gameObject().AddComponent<Toggle>();
        toggle.graphic = &ImageOn(mark);
        // The mark lies over part of the toggle's box, so it is taken out of hit testing and the
        // touch lands on the box itself.
        mark.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
        return toggle;
    };
    auto& a = makeToggle("A", 0);
    std::vector<bool> changes;
    a.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(a.isOn());
    Click({50, 50});
    EXPECT_FALSE(a.isOn());
    // Hidden through the tint's alpha; the graphic stays in place.
    EXPECT_EQ(a.graphic->tint().a, 0) << "the checkmark hides";
    Click({50, 50});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    auto& group = CreateUiObject("Group", &canvasRect()).AddComponent<ToggleGroup>();
    auto& b = makeToggle("B", 200);
    // A is on at this point, so B is turned off before it joins; the group then starts with
    // exactly one toggle on.
    b.SetIsOnWithoutNotify(false);
    a.SetGroup(&group);
    b.SetGroup(&group);
    Click({250, 50});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn()) << "turning B on turned A off";
    Click({250, 50});
    EXPECT_TRUE(b.isOn()) << "the group may not be left with none on";
    group.allowSwitchOff = true;
    Click({250, 50});
    EXPECT_FALSE(b.isOn());
}

TEST_F(WidgetTest, AnInputFieldTakesTypedTextByItsContentTypeAndLimit) {
    auto& rect = Box("Input", {0, 0, 400, 80});
    ImageOn(rect);
    auto& field = rect.gameObject().AddComponent<InputField>();
    auto& label = Stretch("Label", &rect).gameObject().AddComponent<Text>();
    field.textComponent = &label;
    std::vector<std::string> changes, ended;
    field.onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    field.TypeText("12");
    EXPECT_EQ(field.text(), "") << "not focused: typing goes nowhere";
    Click({100, 40});
    EXPECT_TRUE(field.isFocused());

    struct Case {
        InputField::ContentType type;
        // Zero means no limit. A limit counts characters, not bytes: "héll" is four characters in
        // five bytes.
        int limit;
        const char* typed;
        // Characters that do not fit are skipped and typing goes on: a minus counts only at the
        // start, and a decimal number keeps only its first point.
        const char* kept;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a-3.5", "-1235"},
        {InputField::ContentType::DecimalNumber, 0, "-1.2.5x", "-1.25"},
        {InputField::ContentType::Alphanumeric, 0, "a b_9!", "ab9"},
        {InputField::ContentType::Standard, 4, "héllo wörld", "héll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from an empty field, as typing adds to the text already there.
        field.SetTextWithoutNotify("");
        field.contentType = c.type;
        field.characterLimit = c.limit;
        field.TypeText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
        EXPECT_EQ(label.text(), c.kept);
    }
    // Works on the "héll" left by the last case of the table.
    field.Backspace();
    EXPECT_EQ(field.text(), "hél") << "a whole character goes, not a byte";

    // The typing above also raised change events, so they are dropped before counting.
    changes.clear();
    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 0;
    field.SetText("5x");  // set from code: checked like typing
    EXPECT_EQ(field.text(), "5");
    EXPECT_EQ(changes, (std::vector<std::string>{"5"}));
    field.SetText("5");
    EXPECT_EQ(changes.size(), 1u) << "no change, no event";
    // Ends the edit: the listener gets the final text and the field loses focus.
    field.Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"5"}));
    EXPECT_FALSE(field.isFocused());
}

TEST_F(WidgetTest, AnInputFieldKeepsItsTextValidUtf8) {
    auto& rect = Box("Input", {0, 0, 400, 80});
    ImageOn(rect);
    auto& field = rect.gameObject().AddComponent<InputField>();
    const std::string smile = "\xF0\x9F\x99\x82";  // one code point in four bytes

    struct Case {
        const char* why;
        // The "\x80" literal is split from its "b" because a hex escape takes in every hex digit
        // that follows, and b is one.
        std::string given;
        std::string kept;
    } cases[] = {
        {"a stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"a sequence cut at the end", "caf\xC3", "caf"},
        {"an overlong encoding of '/'",
         "\xC0\xAF"
         "x",
         "x"},
        {"a surrogate half",
         "\xED\xA0\x80"
         "y",
         "y"},
        {"a lone lead byte before a valid sequence", "\xE2" + smile, smile},
        {"valid text of every length", "a\xC3\xA9\xE2\x82\xAC" + smile, "a\xC3\xA9\xE2\x82\xAC" + smile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Setting the text needs no focus, unlike typing, and invalid bytes are dropped while the
        // valid text around them stays.
        field.SetTextWithoutNotify(c.given);
        EXPECT_EQ(field.text(), c.kept);
    }

    field.SetTextWithoutNotify("");
    Click({100, 40});
    field.characterLimit = 2;
    // The \xFF is dropped without using up the limit, so the second smile still fits and the third
    // is refused. Eight bytes remain, and the backspace below removes four of them.
    field.TypeText(smile + "\xFF" + smile + smile);
    EXPECT_EQ(field.text(), smile + smile) << "the limit counts code points, and a bad byte is not one";
    field.Backspace();
    EXPECT_EQ(field.text(), smile);
}

}  // namespace
