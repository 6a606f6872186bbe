// Size, anchor and fill helpers, and the widgets built on them: the gauge and the resizing grid.
#include "framework/UIExtensions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Gauge.h"
#include "framework/ResizedGridLayoutGroup.h"
#include "tests/engine/render/RenderScene.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Image;
using engine::RectTransform;
using engine::Vector2;
using VirovIvevez::Gauge;
using VirovIvevez::ResizedGridLayoutGroup;
using VirovIvevez::UIExtensions;
using H = UIExtensions::HorizontalEdge;
using V = UIExtensions::VerticalEdge;

// Plain pointers to components of scene objects: the rig owns nothing and is good only as long as
// those objects exist.
struct GaugeRig {
    RectTransform* track = nullptr;
    RectTransform* bar = nullptr;
    Gauge* gauge = nullptr;
};

// Adds a gauge builder to the shared UI fixture, which supplies Box, Place, the event system and
// the world. The dial test further down is a plain TEST because it sets up a rendered scene of its
// own.
class UIExtensionsTest : public engine::testing::UiFixture {
protected:
    // A gauge whose bar sits in a 400×40 track with point anchors and the given pivot.
    GaugeRig MakeGauge(Vector2 pivot) {
        GaugeRig rig;
        rig.track = &Box("Track", {100, 100, 400, 40});
        rig.bar = &Box("Bar", {0, 0, 400, 40}, rig.track);
        // The pivot decides which edge the fill grows from, so it is set before a test calls
        // SetRatio.
        rig.bar->SetPivot(pivot);
        rig.gauge = &rig.track->gameObject().AddComponent<Gauge>();
        rig.gauge->bar = rig.bar;
        return rig;
    }
};

TEST_F(UIExtensionsTest, SizesAndWorldRectOfAStretchedRectangle) {
    // Stretched over a 600×400 box with 50 taken off each side: laid out 500×300, delta (−100, −100).
    auto& box = Box("Box", {100, 200, 600, 400});
    auto& inner = Place("Inner", &box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100});
    auto& image = ImageOn(inner);
    events().RefreshCanvases();
    EXPECT_FLOAT_EQ(UIExtensions::GetWidth(image), 500);
    EXPECT_FLOAT_EQ(UIExtensions::GetHeight(inner), 300);
    EXPECT_EQ(UIExtensions::GetDeltaSize(image), (Vector2{-100, -100}));
    // With a centred pivot the 100 taken off each axis splits evenly, so the corner moves in by
    // 50: 100 + 50 = 150 and 200 + 50 = 250.
    engine::testing::ExpectRectNear(UIExtensions::GetWorldRect(image), {150, 250, 500, 300});

    // The setter returns the rectangle it changed, here reached through the Image on the same
    // object, so calls can be chained.
    EXPECT_EQ(&UIExtensions::SetDeltaWidth(image, -200), &inner);
    EXPECT_EQ(inner.sizeDelta(), (Vector2{-200, -100})) << "the height delta is kept";
    UIExtensions::SetDeltaHeight(inner, 20);
    EXPECT_EQ(inner.sizeDelta(), (Vector2{-200, 20}));
    // The two-value form sets width and height together. Writing through the image and reading
    // through the rectangle shows that both lead to the same delta.
    UIExtensions::SetDeltaWidth(image, 7, 8);
    EXPECT_EQ(UIExtensions::GetDeltaSize(inner), (Vector2{7, 8}));
    UIExtensions::SetDeltaSize(inner, Vector2{9, 10});
    EXPECT_FLOAT_EQ(UIExtensions::GetDeltaWidth(inner), 9);
    EXPECT_FLOAT_EQ(UIExtensions::GetDeltaHeight(image), 10);
}

TEST_F(UIExtensionsTest, AnchorsAndPivotsAreClassifiedByTheirValues) {
    // Each axis is judged by itself, and y = 0 is classified as Top, y = 1 as Bottom. Anchors from
    // (0, 1) to (1, 1) therefore stretch in x, while y, with both ends at 1, is Bottom. Anchors
    // that neither coincide on 0, 0.5 or 1 nor run from 0 to 1 come out as Custom, as 0 to 0.5
    // does.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot;
        H horizontalAnchor, horizontalPivot;
        V verticalAnchor, verticalPivot;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, H::Left, H::Left, V::Top, V::Top},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, H::Center, H::Center, V::Middle, V::Middle},
        {{1, 1}, {1, 1}, {1, 1}, H::Right, H::Right, V::Bottom, V::Bottom},
        {{0, 0}, {1, 1}, {0.5f, 1}, H::Stretch, H::Center, V::Stretch, V::Bottom},
        {{0.2f, 0}, {0.8f, 0.5f}, {0.3f, 0.7f}, H::Custom, H::Custom, V::Custom, V::Custom},
        {{0, 1}, {1, 1}, {1, 0}, H::Stretch, H::Right, V::Bottom, V::Top},
        {{1, 0}, {0, 1}, {0, 0.5f}, H::Custom, H::Left, V::Stretch, V::Middle},  // reversed x anchors
    };
    // One rectangle can serve all the cases because each of them sets both anchors and the pivot,
    // leaving nothing from the one before.
    auto& rect = Box("Rect", {0, 0, 10, 10});
    for (const auto& c : cases) {
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        EXPECT_EQ(UIExtensions::GetHorizontalAnchor(rect), c.horizontalAnchor);
        EXPECT_EQ(UIExtensions::GetHorizontalPivot(rect), c.horizontalPivot);
        EXPECT_EQ(UIExtensions::GetVerticalAnchor(rect), c.verticalAnchor);
        EXPECT_EQ(UIExtensions::GetVerticalPivot(rect), c.verticalPivot);
    }
}

TEST_F(UIExtensionsTest, GaugeFillsFromTheEdgeItsBarIsPivotedOn) {
    // The ratio is clamped to 0–1 before it is stored. A pivot off centre in x makes the fill run
    // along the width, whatever its y: pivot (1, 0) at −3 gives width 0 and keeps height 40. Only
    // with x at 0.5 does y count, so half of 40 gives height 20. Centred on both axes, the ratio
    // is stored and the bar keeps its size.
    struct Case {
        const char* what;
        Vector2 pivot;
        float ratio, storedRatio;
        Vector2 barSize;
    } cases[] = {
        {"left pivot: a share of the width", {0, 0.5f}, 0.25f, 0.25f, {100, 40}},
        {"right pivot", {1, 0.5f}, 0.5f, 0.5f, {200, 40}},
        {"over full is full", {0, 0.5f}, 1.5f, 1, {400, 40}},
        {"below empty is empty", {1, 0}, -3, 0, {0, 40}},
        {"centred x, bottom pivot: a share of the height", {0.5f, 0}, 0.5f, 0.5f, {400, 20}},
        {"centred x, top pivot", {0.5f, 1}, 0.75f, 0.75f, {400, 30}},
        {"centred on both axes: not resized", {0.5f, 0.5f}, 0.1f, 0.1f, {400, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new gauge for each case: the check that follows needs the starting ratio of 1, and the
        // bar must start at its full 400×40.
        const GaugeRig rig = MakeGauge(c.pivot);
        EXPECT_FLOAT_EQ(rig.gauge->GetRatio(), 1);
        rig.gauge->SetRatio(c.ratio);
        EXPECT_FLOAT_EQ(rig.gauge->GetRatio(), c.storedRatio);
        EXPECT_EQ(rig.bar->sizeDelta(), c.barSize);
    }
}

TEST_F(UIExtensionsTest, GaugeLabelIsOptionalAndTheParentIsCachedUntilForgotten) {
    const GaugeRig rig = MakeGauge({0, 0.5f});
    rig.gauge->SetLabel("no label: nothing happens");
    auto& text = Box("Label", {0, 0, 100, 30}).gameObject().AddComponent<engine::Text>();
    rig.gauge->label = &text;
    rig.gauge->SetLabel("3/4");
    EXPECT_EQ(text.text(), "3/4");

    rig.gauge->SetRatio(0.5f);
    EXPECT_FLOAT_EQ(rig.bar->sizeDelta().x, 200);
    auto& wider = Box("Wider", {0, 300, 1000, 40});
    rig.bar->SetParent(&wider, false);
    rig.gauge->SetRatio(0.5f);
    EXPECT_FLOAT_EQ(rig.bar->sizeDelta().x, 200) << "still measured against the cached parent";
    // A bar moved to another parent needs this call before the next SetRatio. Half is then 0.5 ×
    // 1000 = 500, where the cached track gave 0.5 × 400 = 200.
    rig.gauge->UpdateParent();
    rig.gauge->SetRatio(0.5f);
    EXPECT_FLOAT_EQ(rig.bar->sizeDelta().x, 500);
}

TEST_F(UIExtensionsTest, ResizedGridStretchesCellsAndKeepsTheirAspect) {
    // The configured size supplies only the aspect once a row or column count is fixed; the free
    // space sets the other axis. Four columns give (920 − 3 × 20) / 4 = 215. The height would be
    // 215 × 200 / 0 there, so a configured width of 0 has to yield height 0 instead of a division
    // by zero.
    struct Case {
        const char* what;
        engine::GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 configured, cell;
    } cases[] = {
        // 1000 wide − 50 − 30 padding − 2 × 20 spacing over 3 columns = 293.33; aspect 2:1.
        {"three columns",
         engine::GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         {100, 200},
         {880.0f / 3, 1760.0f / 3}},
        {"no configured width: no height",
         engine::GridLayoutGroup::Constraint::FixedColumnCount,
         4,
         {0, 200},
         {(920.0f - 60) / 4, 0}},
        // 600 high − 10 − 40 padding − 1 × 10 spacing over 2 rows = 270; aspect 1:2.
        {"two rows", engine::GridLayoutGroup::Constraint::FixedRowCount, 2, {100, 200}, {135, 270}},
        {"flexible: unchanged", engine::GridLayoutGroup::Constraint::Flexible, 2, {100, 200}, {100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rect = Box("Grid", {0, 0, 1000, 600});
        auto& grid = rect.gameObject().AddComponent<ResizedGridLayoutGroup>();
        grid.padding = {50, 30, 10, 40};
        grid.spacing = {20, 10};
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        grid.cellSize = c.configured;
        // Kept to check a real child as well: the grid could report the right cellSize and still
        // lay its cells out at the old one.
        RectTransform* first = nullptr;
        for (int i = 0; i < 4; ++i) {
            auto& child = Box("Cell", {0, 0, 10, 10}, &rect);
            if (!first) first = &child;
        }
        // The refresh runs the layout, which writes the computed size over the configured one in
        // grid.cellSize. Its proportions survive, its numbers do not.
        events().RefreshCanvases();
        EXPECT_NEAR(grid.cellSize.x, c.cell.x, 1e-3f);
        EXPECT_NEAR(grid.cellSize.y, c.cell.y, 1e-3f);
        EXPECT_NEAR(first->rect().width, c.cell.x, 1e-3f) << "the cells are laid out at the new size";
        EXPECT_NEAR(first->rect().height, c.cell.y, 1e-3f);
        // Each case builds its own grid, so the old one is destroyed and the world stepped before
        // the next is made.
        engine::Destroy(rect.gameObject());
        world.Step();
    }
}

TEST(RadialCutOff, TopFillSweepsClockwiseAndTheCentredOneStaysOnTop) {
    engine::testing::RenderScene scene;  // 414×736 pixels
    auto& canvasObject = engine::CreateUiObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::CanvasScaler>();  // three canvas units to a pixel
    auto& object =
        engine::CreateUiObject("Dial", &canvasObject.GetComponent<engine::Canvas>()->rectTransform());
    auto& rect = engine::RectOf(object);
    // With both anchors on the canvas corner, the anchored position counts from that corner: (600,
    // 900) units at three to a pixel is pixel (200, 300).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({600, 600});  // 200 pixels square, centred on pixel (200, 300)
    rect.SetAnchoredPosition({600, 900});
    auto& image = object.AddComponent<Image>();
    image.SetColor(engine::Color::green());
    const engine::Color32 green(0, 255, 0);
    // Pixels at an angle (degrees anticlockwise from the right) and 80 pixels from the centre.
    auto filledAt = [&](const engine::Bitmap& frame, float degrees) {
        // A radius of 80 stays inside the square, whose half side is 100, so an unfilled sample
        // comes from the radial cut and not from the image's edge. At 80° the sample is pixel
        // (213, 378), as the casts drop the fraction.
        const float radians = degrees * 3.14159265f / 180;
        return frame.GetPixel(static_cast<int>(200 + 80 * std::cos(radians)),
                              static_cast<int>(300 + 80 * std::sin(radians))) == green;
    };

    // Set beforehand so that the reset can be seen. A rotation left in place would turn the filled
    // quarter away from the top.
    image.transform().SetLocalEulerAngles({0, 0, 30});
    UIExtensions::CutOffRadial360Top(image, 0.25f);  // the quarter from the top round to the right
    EXPECT_EQ(image.type, Image::Type::Filled);
    EXPECT_EQ(image.fillOrigin, static_cast<int>(Image::Origin360::Top));
    EXPECT_FLOAT_EQ(image.transform().localEulerAngles().z, 0) << "the rotation is reset";
    auto frame = scene.Capture();
    // A quarter is 0.25 × 360 = 90°, swept clockwise from the top at 90° down to 0°: 80° and 10°
    // lie in it, 100° and 200° do not.
    EXPECT_TRUE(filledAt(frame, 80));
    EXPECT_TRUE(filledAt(frame, 10));
    EXPECT_FALSE(filledAt(frame, 100));
    EXPECT_FALSE(filledAt(frame, 200));

    UIExtensions::CutOffRadial360Centerized(image, 0.25f);  // the same quarter, from 45° to 135°
    frame = scene.Capture();
    EXPECT_TRUE(filledAt(frame, 60));
    EXPECT_TRUE(filledAt(frame, 120));
    // Filled a moment ago by the top version, so this sample shows that the quarter has moved and
    // not just grown.
    EXPECT_FALSE(filledAt(frame, 10));
    EXPECT_FALSE(filledAt(frame, 170));

    // Amounts outside 0–1 are clamped by both helpers: 2 becomes 1 and −1 becomes 0.
    UIExtensions::CutOffRadial360Top(image, 2);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    UIExtensions::CutOffRadial360Centerized(image, -1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0);
}

}  // namespace
