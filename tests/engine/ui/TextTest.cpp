/*
 * Follows text from tag parsing through line layout to the draw command. The expected numbers come
 * from the approximate measurer, which counts 0.55 × font size per character and 1.2 × font size
 * per line. The parsing and layout tests call the functions directly with a given box, while the
 * fixture tests go through a Text component on a canvas, where the canvas scale and the
 * component's own rectangle come into play.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/detail/RichText.h"
#include "engine/ui/detail/TextMeasurer.h"

using namespace engine;
using engine::testing::ExpectRectNear;

namespace {

const ApproximateTextMeasurer measurer;

TEST(RichText, SizeTagsSplitTheStringIntoSpans) {
    using Spans = std::vector<RichTextSpan>;
    struct Case {
        const char* text;
        Spans spans;
    } cases[] = {
        {"plain", {{"plain", 80}}},
        {"<size=40>best</size>\n123", {{"best", 40}, {"\n123", 80}}},
        {"a<size=30>b<size=10>c</size>d</size>e", {{"a", 80}, {"b", 30}, {"c", 10}, {"d", 30}, {"e", 80}}},
        {"<size=20>unclosed", {{"unclosed", 20}}},
        {"<size=x>kept</size>", {{"<size=x>kept</size>", 80}}},  // not a size tag: shown as written
        {"<b>bold</b>", {{"<b>bold</b>", 80}}},
    };
    // Size tags nest: a closing tag returns to the enclosing size, so "d" is 30 again and "e" is
    // 80. A tag left open holds to the end of the string, and a closing tag whose opening was not
    // accepted stays in the text too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRichText(c.text, 80), c.spans);
    }
}

TEST(TextLayout, AlignmentPlacesTheBoxAtEachOfTheNineAnchors) {
    // "ab" at 20 px: 22 wide, one line 24 high, in a 200×100 box at (10, 30).
    const Rect box{10, 30, 200, 100};
    const float w = 22, h = 24;
    // Centred x is 10 + (200 - 22) / 2 = 99 and right-aligned x is 10 + 200 - 22 = 188; y grows
    // upwards, so the upper row sits at 30 + 100 - 24 = 106. The order must match the numeric
    // values of TextAnchor, because the loop casts the index.
    const Rect expected[9] = {
        {10, 106, w, h}, {99, 106, w, h}, {188, 106, w, h},  // upper
        {10, 68, w, h},  {99, 68, w, h},  {188, 68, w, h},   // middle
        {10, 30, w, h},  {99, 30, w, h},  {188, 30, w, h},   // lower
    };
    for (int anchor = 0; anchor < 9; ++anchor) {
        SCOPED_TRACE(anchor);
        TextSettings settings;
        settings.fontSize = 20;
        settings.alignment = static_cast<TextAnchor>(anchor);
        const UiText laid = LayoutText("ab", settings, box, measurer);
        ExpectRectNear(laid.bounds, expected[anchor]);
        EXPECT_EQ(laid.alignment, anchor);
    }
}

TEST(TextLayout, ASizeTagChangesTheWidthAndHeightOfItsLine) {
    TextSettings settings;
    settings.fontSize = 80;
    settings.alignment = TextAnchor::UpperCenter;
    const UiText laid = LayoutText("<size=40>best</size>\n123", settings, {0, 0, 400, 400}, measurer);
    ASSERT_EQ(laid.lines.size(), 2u);
    // The line break belongs to the 80 px span, yet the first line is 48 high: a break does not
    // raise the line it ends.
    ExpectRectNear(laid.lines[0].box, {156, 352, 88, 48});  // 4 × 0.55 × 40 wide, 1.2 × 40 high
    // 3 × 0.55 × 80 = 132 wide and 96 high, directly below the first line at 352 - 96 = 256.
    ExpectRectNear(laid.lines[1].box, {134, 256, 132, 96});
    ExpectRectNear(laid.bounds, {134, 256, 132, 144});
    EXPECT_EQ(laid.lines[0].runs[0].text, "best");
    EXPECT_EQ(laid.lines[0].runs[0].fontSize, 40);

    settings.richText = false;  // the tag is then just text
    // All 20 characters now count at size 80, which makes 880; the 4000-wide box keeps wrapping
    // out of the result.
    const UiText literal = LayoutText("<size=40>best</size>", settings, {0, 0, 4000, 400}, measurer);
    ASSERT_EQ(literal.lines.size(), 1u);
    EXPECT_NEAR(literal.bounds.width, 20 * 0.55f * 80, 1e-3f);
}

TEST(TextLayout, WrapsAtSpacesAndTruncatesLinesThatDoNotFit) {
    TextSettings settings;
    settings.fontSize = 10;           // 5.5 per character, 12 per line
    const Rect narrow{0, 0, 30, 30};  // one word a line
    // Five characters fit in 30, so "aaa bbb" at 38.5 has to break. The space at the break is in
    // neither line's text.
    const UiText wrapped = LayoutText("aaa bbb ccc", settings, narrow, measurer);
    ASSERT_EQ(wrapped.lines.size(), 2u) << "three lines need 36 of 30: the last is cut";
    EXPECT_EQ(wrapped.lines[0].runs[0].text, "aaa");
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "bbb");

    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText("aaa bbb ccc", settings, narrow, measurer).lines.size(), 3u);

    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Without wrapping, the spaces count as well: 11 characters make 60.5, past the box's 30.
    const UiText single = LayoutText("aaa bbb ccc", settings, narrow, measurer);
    ASSERT_EQ(single.lines.size(), 1u);
    EXPECT_NEAR(single.bounds.width, 11 * 5.5f, 1e-3f);
}

class TextTest : public engine::testing::UiFixture {};

TEST_F(TextTest, TheDrawCommandIsLaidOutInScreenPixelsAtTheCanvasScale) {
    Screen::SetSize(414, 736);  // a third of the reference
    auto& rect = Box("Label", {300, 600, 600, 300});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetText("<size=40>best</size>\n123");
    text.SetFontSize(80);
    text.SetAlignment(4);
    text.SetColor({1, 1, 1, 0.5f});
    // No frame is stepped after the resize, so the draw command has to carry the new scale without
    // one.
    const auto commands = Commands(UiDrawCommand::Kind::Text);
    ASSERT_EQ(commands.size(), 1u);
    const UiText& laid = commands[0].text;
    ExpectRectNear(laid.rect, {100, 200, 200, 100});
    EXPECT_NEAR(laid.fontSize, 80.0f / 3, 1e-4f);
    // The tag's size is in canvas units too: lines of 40/3 and 80/3 px, 16 and 32 px high, centred.
    ExpectRectNear(laid.bounds, {200 - 22, 250 - 24, 44, 48});
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_NEAR(laid.lines[0].runs[0].fontSize, 40.0f / 3, 1e-4f);
    EXPECT_NEAR(laid.color.a, 0.5f, 1e-6f);

    LogCapture capture;
    // Valid values run from 0 to 8. One past the end keeps the previous alignment and logs a
    // single warning, which the capture sees because it was created first.
    text.SetAlignment(9);
    EXPECT_EQ(text.alignment(), 4);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "alignment 9"), 1);
}

TEST_F(TextTest, PreferredSizesComeFromTheMeasurerAndTheCurrentWidth) {
    auto& rect = Box("Label", {0, 0, 100, 50});
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetFontSize(20);  // 11 per character, 24 per line
    text.SetText("abcdef ghij");
    // The preferred width ignores the rectangle: 11 characters at 11 make 121. The height does
    // depend on it, as 121 does not fit in 100 and the text takes two lines.
    EXPECT_NEAR(text.preferredWidth(), 11 * 11, 1e-3f);
    EXPECT_NEAR(text.preferredHeight(), 2 * 24, 1e-3f) << "wrapped at the 100 units it has";

    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 5;
    text.resizeTextMaxSize = 40;
    // The largest size at which "abcdef" and "ghij" fit 100 × 50 on two lines: 6 × 0.55 × s ≤ 100 and 2.4 s
    // ≤ 50.
    const UiText laid = text.LayoutLocal();
    // Height is the tighter limit: 50 / 2.4 gives 20.8, against 30.3 for the width, and the result
    // is the whole size below. Kept on one line, the text could not exceed 16.
    EXPECT_EQ(laid.fontSize, 20);
}

}  // namespace
