// Generated art is rasterised when drawn, at the size drawn: nothing headless, smooth edges when large,
// and a text that changes size is rasterised once, not every frame.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/MaskFadeOverlay.h"
#include "engine/render/TextMesh.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/storage/Preferences.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "tests/engine/render/RenderScene.h"
#include "tests/support/TempFolder.h"
#include "toolkit/RegisterParameter.h"

using namespace engine;
using engine::testing::RenderScene;

namespace {

// Along one row from x0 towards x1: how many pixels lie strictly between the two colours the row goes
// from and to, that is, how wide the edge it crosses is drawn.
int EdgePixels(const Bitmap& image, int y, int x0, int x1) {
    const Color32 from = image.GetPixel(x0, y), to = image.GetPixel(x1, y);
    int between = 0;
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        const Color32 pixel = image.GetPixel(x, y);
        between += pixel != from && pixel != to;
    }
    return between;
}

struct EdgeSurvey {
    int rows = 0, soft = 0, wide = 0;
};

// Rows y0..y1 crossing an edge between x0 and x1: soft rows show an anti-aliased edge, wide ones one
// smeared over more than three pixels (a small rasterisation stretched).
EdgeSurvey SurveyEdge(const Bitmap& image, int y0, int y1, int x0, int x1) {
    EdgeSurvey survey;
    for (int y = y0; y <= y1; ++y) {
        const int between = EdgePixels(image, y, x0, x1);
        ++survey.rows;
        survey.soft += between >= 1;
        survey.wide += between > 3;
    }
    return survey;
}

TEST(LazyRaster, HeadlessGameRasterisesNoSpriteUntilAFrameIsDrawn) {
    engine::testing::TempFolder folder;
    ASSERT_EQ(Preferences::Open(folder / "preferences.db"), std::nullopt);
    TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(3);
    RegisterGameScene();
    {
        engine::testing::World world;
        const auto before = Sprite::RasterizeCount();
        world.host().LoadScene(kGameSceneName);
        CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        world.Step(600);  // stages built, played, cleared: all their art made, none of it drawn
        EXPECT_EQ(Sprite::RasterizeCount(), before) << "headless without a screenshot draws nothing";

        const Bitmap frame = RenderSystem::Of(world.host()).Capture();
        EXPECT_EQ(frame.width, 414);
        const auto drawn = Sprite::RasterizeCount();
        EXPECT_GT(drawn, before) << "a drawn frame rasterises what it shows";
        RenderSystem::Of(world.host()).Capture();
        EXPECT_EQ(Sprite::RasterizeCount(), drawn) << "and keeps it for the next frame";
    }
    Preferences::Close();
}

TEST(LazyRaster, LargeCircleHasSmoothEdgesAtTheSizeDrawn) {
    RenderScene scene;
    ShapeDescription circle;
    circle.kind = ShapeKind::Circle;  // 64 pixels, 0.64 world units
    auto& object = CreateObject("Giant");
    object.transform().SetLocalScale({7.8125f, 7.8125f, 1});  // 5 units: 368 screen pixels across
    object.AddComponent<SpriteRenderer>().sprite = Sprite::FromShape(circle);
    const Bitmap image = scene.Capture();
    ASSERT_EQ(image.GetPixel(207, 368), Color32(255, 255, 255));
    // The left edge, at x = 23 on the middle row, over the rows where it runs steeply.
    const EdgeSurvey survey = SurveyEdge(image, 368 - 110, 368 + 110, 0, 150);
    EXPECT_GT(survey.soft, survey.rows * 9 / 10) << "edge pixels take values between inside and outside";
    EXPECT_EQ(survey.wide, 0) << "a pixel or two wide, not a 64-pixel circle stretched six times";
}

// An outlined, tinted circle at a scale (12: about 565 screen pixels across).
SpriteRenderer& AddGrowingGiant(float scale) {
    ShapeDescription circle;
    circle.kind = ShapeKind::Circle;
    circle.outline = Color(0.2f, 0.2f, 0.2f, 1);
    circle.outlineWidth = 4;
    auto& object = CreateObject("Giant");
    object.transform().SetLocalScale({scale, scale, 1});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = Sprite::FromShape(circle);
    renderer.color = Color(1, 0.6f, 0.2f, 1);
    return renderer;
}

TEST(LazyRaster, AGrowingGiantIsRasterisedAFewBandsAFrameAndEndsAsIfDrawnAtOnce) {
    std::uint64_t mostInAFrame = 0;
    Bitmap last;
    {
        RenderScene scene;
        auto& giant = AddGrowingGiant(4);
        scene.Capture();
        for (int frame = 1; frame <= 90; ++frame) {
            // Grows over 30 frames, then rests: its size settles and gets an image of its own.
            const float scale = 4 + 8 * std::min(frame, 30) / 30.0f;
            giant.transform().SetLocalScale({scale, scale, 1});
            const auto before = Sprite::RasterizedPixelCount();
            last = scene.Capture();
            mostInAFrame = std::max(mostInAFrame, Sprite::RasterizedPixelCount() - before);
            ASSERT_EQ(scene.PixelAt(last, {0, 0, 0}), Color32(255, 153, 51)) << "drawn on frame " << frame;
        }
    }
    // Grown, the giant is about 565 pixels across, an image of 320,000 pixels: a frame makes a few
    // bands of it, never the whole.
    EXPECT_LT(mostInAFrame, 150000u);

    RenderScene fresh;
    AddGrowingGiant(12);
    const Bitmap atOnce = fresh.Capture();
    ASSERT_EQ(atOnce.pixels.size(), last.pixels.size());
    EXPECT_TRUE(atOnce.pixels == last.pixels) << "at rest it is drawn from the image made at its size";
}

TEST(LazyRaster, MaskFadeEllipseHasSmoothEdges) {
    RenderScene scene;
    auto& fade = CreateObject("Fade").AddComponent<MaskFadeOverlay>();
    fade.color = Color::white();
    fade.range = 0.5f;
    const Bitmap image = scene.Capture();
    ASSERT_EQ(image.GetPixel(2, 2), Color32(255, 255, 255));
    ASSERT_TRUE(engine::testing::IsBackground(image.GetPixel(207, 368)));
    // The ellipse's left edge, about 146 pixels left of the centre on the middle row.
    const EdgeSurvey survey = SurveyEdge(image, 368 - 150, 368 + 150, 0, 207);
    EXPECT_GT(survey.soft, survey.rows * 9 / 10) << "edge pixels take values between covered and open";
    EXPECT_EQ(survey.wide, 0) << "not a 64-pixel cut-out stretched over the screen";
}

TEST(LazyRaster, ScaleAnimatedTextIsRasterisedOnceAndMeasuredOnce) {
    ASSERT_TRUE(Font::Available()) << "install fonts-dejavu-core";
    RenderScene scene;
    auto& text = CreateObject("Text").AddComponent<TextMesh>();
    text.text = "Tap to continue";
    text.fontSize = 40;
    text.characterSize = 0.1f;
    text.anchor = TextAnchor::MiddleCenter;
    text.color = Color::white();
    auto inkWidth = [](const Bitmap& image) {
        int left = image.width, right = -1;
        for (int x = 0; x < image.width; ++x)
            if (!engine::testing::IsBackground(image.GetPixel(x, 368))) left = std::min(left, x), right = x;
        return right - left;
    };
    const auto rasterisedBefore = RenderTarget::TextRasterizeCount();
    const int restingWidth = inkWidth(scene.Capture());
    const auto measuredAfterFirst = Font::WidthQueries();
    int widest = 0;
    // A pulse up to 8 % larger and back, as the "Tap to continue" prompt does, over 32 frames.
    for (int frame = 1; frame <= 32; ++frame) {
        const float scale = 1 + 0.08f * std::sin(frame / 32.0f * 2 * 3.14159265f) * 0.5f + 0.04f;
        text.transform().SetLocalScale({scale, scale, 1});
        scene.world.Step(1);
        widest = std::max(widest, inkWidth(scene.Capture()));
    }
    EXPECT_EQ(RenderTarget::TextRasterizeCount() - rasterisedBefore, 1u);
    EXPECT_EQ(Font::WidthQueries(), measuredAfterFirst) << "widths come from the cache";
    EXPECT_GE(widest, restingWidth * 1.06) << "the text is drawn at the size it animates to";
}

TEST(LazyRaster, MeasuredWidthsAreCachedPerSizeAndText) {
    ASSERT_TRUE(Font::Available()) << "install fonts-dejavu-core";
    // The cache lasts for the process: texts no screen shows and no earlier run of this test measured.
    static int runs = 0;
    const std::string text = "Width probe " + std::to_string(++runs) + " 12";
    const auto before = Font::WidthQueries();
    const float width = Font::Measure(text, 30).x;
    EXPECT_EQ(Font::Measure(text, 30).x, width);
    EXPECT_EQ(Font::WidthQueries() - before, 1u);
    EXPECT_GT(Font::Measure(text, 60).x, width * 1.8f) << "another size is measured anew";
    EXPECT_GT(Font::Measure(text + "3", 30).x, width) << "and so is another text";
    EXPECT_EQ(Font::WidthQueries() - before, 3u);
}

}  // namespace
