// World text: the anchor table, the <size=N> tag, and text actually reaching the pixels of its box.
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;
using engine::testing::IsBackground;
using engine::testing::RenderScene;

namespace {

TEST(TextLayout, SizeTagSetsTheSizeOfWhatItEncloses) {
    ASSERT_TRUE(Font::Available()) << "install fonts-dejavu-core";
    TextStyle style;
    style.fontSize = 13;
    const TextBlock tagged = TextLayout::Layout("<size=26>A</size>B", style);
    ASSERT_EQ(tagged.lines.size(), 1u);
    ASSERT_EQ(tagged.lines[0].runs.size(), 2u);
    EXPECT_EQ(tagged.lines[0].runs[0].fontSize, 26);
    EXPECT_EQ(tagged.lines[0].runs[1].fontSize, 13);
    EXPECT_FLOAT_EQ(tagged.size.x, Font::Measure("A", 26).x + Font::Measure("B", 13).x);
    EXPECT_FLOAT_EQ(tagged.size.y, Font::LineHeight(26)) << "the line is as tall as its largest run";
    EXPECT_GT(Font::LineHeight(26), Font::LineHeight(13));

    // Nested tags stack; two lines add their heights.
    const TextBlock nested = TextLayout::Layout("<size=20>a<size=40>b</size>c</size>\nd", style);
    ASSERT_EQ(nested.lines.size(), 2u);
    EXPECT_EQ(nested.lines[0].runs.size(), 3u);
    EXPECT_EQ(nested.lines[0].runs[2].fontSize, 20);
    EXPECT_FLOAT_EQ(nested.size.y, Font::LineHeight(40) + Font::LineHeight(13));

    // What does not parse is text, and so is every tag without rich text.
    EXPECT_FLOAT_EQ(TextLayout::Layout("<size=x>A", style).size.x, Font::Measure("<size=x>A", 13).x);
    style.richText = false;
    EXPECT_FLOAT_EQ(TextLayout::Layout("<size=26>A</size>", style).size.x,
                    Font::Measure("<size=26>A</size>", 13).x);
}

// Text is measured without SDL and drawn through SDL2_ttf: the two must agree to the pixel at every size,
// or a laid-out box would crop or pad what is drawn in it.
TEST(FontMeasure, WidthsAndHeightsAreThoseOfTheDrawnText) {
    ASSERT_TRUE(Font::Available()) << "install fonts-dejavu-core";
    const char* texts[] = {"GOAL!",
                           "Tap to continue",
                           "Level 12",
                           "x 1,234",
                           "AVATAR Wo",
                           "fi ff ffl",
                           " leading and trailing ",
                           "Déjà vu: naïve café",
                           "\"quoted\" (brackets) [1/2]",
                           "jjj",
                           "i",
                           ".",
                           "   ",
                           "0123456789",
                           "€ ¥ ©",
                           "😀",
                           "a\tb"};
    for (int size : {1, 7, 10, 13, 16, 22, 26, 37, 48, 64, 97, 128, 256, 512}) {
        TTF_Font* drawn = Font::At(size);
        ASSERT_NE(drawn, nullptr) << size;
        EXPECT_EQ(Font::LineHeight(size), TTF_FontHeight(drawn)) << size;
        for (const char* text : texts) {
            int width = 0, height = 0;
            ASSERT_EQ(TTF_SizeUTF8(drawn, text, &width, &height), 0) << text;
            EXPECT_EQ(Font::Measure(text, size).x, width) << '"' << text << "\" at " << size;
        }
    }
}

TEST(TextLayout, AnchorCodesPlaceTheBoxAroundTheAnchorPoint) {
    // Row by row from the top: the anchor point sits at the box's left/centre/right and top/middle/bottom.
    struct Case {
        int anchor;
        float left;  // box left minus anchor x, in box widths
        float top;   // box top minus anchor y, in box heights
    } cases[] = {{0, 0, 0},     {1, -0.5f, 0}, {2, -1, 0},    {3, 0, 0.5f}, {4, -0.5f, 0.5f},
                 {5, -1, 0.5f}, {6, 0, 1},     {7, -0.5f, 1}, {8, -1, 1}};
    const Vector2 size{40, 20}, point{3, -2};
    for (const auto& c : cases) {
        const Rect box = TextLayout::AnchoredBox(size, static_cast<TextAnchor>(c.anchor), point, 0.5f);
        EXPECT_FLOAT_EQ(box.width, 20) << c.anchor;
        EXPECT_FLOAT_EQ(box.height, 10) << c.anchor;
        EXPECT_FLOAT_EQ(box.xMin() - point.x, c.left * box.width) << c.anchor;
        EXPECT_FLOAT_EQ(box.yMax() - point.y, c.top * box.height) << c.anchor;
    }
}

TEST(TextMeshPixels, TextIsDrawnInsideItsBoxForEveryAnchor) {
    ASSERT_TRUE(Font::Available()) << "install fonts-dejavu-core";
    RenderScene scene;
    auto& text = CreateObject("Text").AddComponent<TextMesh>();
    text.text = "Springline\n<size=60>GO</size>";
    text.fontSize = 40;
    text.characterSize = 0.15f;
    text.color = Color::white();
    for (int anchor = 0; anchor < 9; ++anchor) {
        text.anchor = static_cast<TextAnchor>(anchor);
        const Rect box = text.worldBox();
        ASSERT_GT(box.width, 1.0f);
        const Bitmap image = scene.Capture();
        // Screen pixels of the box, and a margin of 3 pixels around it that must stay empty.
        const Vector3 low = scene.camera->WorldToScreenPoint({box.xMin(), box.yMin(), 0});
        const Vector3 high = scene.camera->WorldToScreenPoint({box.xMax(), box.yMax(), 0});
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (IsBackground(image.GetPixel(x, y))) continue;
                const bool inBox = x >= low.x - 3 && x <= high.x + 3 && y >= low.y - 3 && y <= high.y + 3;
                (inBox ? inside : outside)++;
            }
        }
        EXPECT_GT(inside, 300) << "anchor " << anchor;
        EXPECT_EQ(outside, 0) << "anchor " << anchor;
    }
}

TEST(TextMeshPixels, AlignmentLinesUpShorterLinesInsideTheBox) {
    ASSERT_TRUE(Font::Available());
    RenderScene scene;
    auto& text = CreateObject("Text").AddComponent<TextMesh>();
    text.text = "WWWWWWWW\nW";
    text.fontSize = 40;
    text.characterSize = 0.1f;
    text.anchor = TextAnchor::MiddleCenter;
    const Rect box = text.worldBox();
    const float secondLineY = box.yMin() + box.height * 0.25f;
    struct Case {
        TextAlignment alignment;
        float inkX;  // where the short line's ink is, as a fraction of the box width
    } cases[] = {{TextAlignment::Left, 0.05f}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 0.95f}};
    for (const auto& c : cases) {
        text.alignment = c.alignment;
        const Bitmap image = scene.Capture();
        int ink = 0;
        for (float dx = -0.03f; dx <= 0.03f; dx += 0.01f)
            ink +=
                !IsBackground(scene.PixelAt(image, {box.xMin() + box.width * (c.inkX + dx), secondLineY, 0}));
        EXPECT_GT(ink, 0) << static_cast<int>(c.alignment);
        // The other two places on that line stay empty.
        for (const auto& other : cases) {
            if (other.alignment == c.alignment) continue;
            EXPECT_TRUE(
                IsBackground(scene.PixelAt(image, {box.xMin() + box.width * other.inkX, secondLineY, 0})))
                << static_cast<int>(c.alignment) << " vs " << static_cast<int>(other.alignment);
        }
    }
}

}  // namespace
