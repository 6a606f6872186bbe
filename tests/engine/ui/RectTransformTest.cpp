/*
 * Checks how anchors, pivot, size delta and anchored position turn into a world rectangle, and
 * which of them survive resizing, reparenting and a change of screen size. The fixture's canvas
 * starts at scale 1, so canvas units equal screen pixels until a test resizes the screen. Objects
 * made with Box hang from their parent's lower-left corner, so their numbers read as plain
 * coordinates. The last two tests go through the canvas scaler, where a changed setting takes
 * effect on the next frame or canvas refresh.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Host.h"

using namespace engine;
using engine::testing::ExpectRectNear;

namespace {

class RectTransformTest : public engine::testing::UiFixture {};

TEST_F(RectTransformTest, AddingARectTransformReplacesThePlainOneKeepingPoseParentAndChildren) {
    auto& parent = CreateObject("Parent");
    auto& object = CreateObject("Object", &parent.transform());
    auto& child = CreateObject("Child", &object.transform());
    // Position and scale differ from the defaults, so a replacement that started from a fresh pose
    // would fail below.
    object.transform().SetLocalPosition({3, 4, 5});
    object.transform().SetLocalScale({2, 2, 1});

    auto& rect = object.AddComponent<RectTransform>();

    // The plain transform is gone after the add, so everything is read again through the object; a
    // reference kept from before would dangle.
    EXPECT_EQ(&object.transform(), &rect);
    EXPECT_EQ(object.GetComponent<RectTransform>(), &rect);
    EXPECT_EQ(object.GetComponents<Transform>().size(), 1u)
        << "the plain Transform is gone, not kept beside it";
    EXPECT_EQ(rect.parent(), &parent.transform());
    ASSERT_EQ(rect.childCount(), 1);
    EXPECT_EQ(&rect.GetChild(0), &child.transform());
    // The link is checked from both ends: the child has to point at the new component, not at the
    // one it was created under.
    EXPECT_EQ(child.transform().parent(), &rect);
    EXPECT_EQ(rect.localPosition(), (Vector3{3, 4, 5}));
    EXPECT_EQ(rect.localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(&object.AddComponent<RectTransform>(), &rect) << "a second add returns the same one";
    EXPECT_EQ(parent.Find("Object/Child"), &child);
}

TEST_F(RectTransformTest, RectAndWorldCornersFollowAnchorsPivotAndSize) {
    auto& parent = Box("Parent", {100, 200, 400, 300});
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect world;  // screen pixels
    } cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40, 20},
         {0, 0},
         {280, 340, 40, 20}},
        {"lower-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {110, 205, 40, 20}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}, {450, 475, 40, 20}},
        {"stretched, inset 10 on every side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {110, 210, 380, 280}},
        {"stretched across the top, 50 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 50},
         {0, 0},
         {100, 450, 400, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Top-right case: the anchor is the parent's corner (500, 500), the offset puts the pivot
        // at (490, 495), and a pivot of (1, 1) leaves the lower left at (450, 475). With stretched
        // anchors the size delta adds to the anchor span: 400 - 20 = 380 wide.
        auto& rect =
            Place(c.what, &parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectRectNear(rect.worldRect(), c.world);
        const auto corners = rect.GetWorldCorners();
        // Corners 0 and 2 are opposite each other, so together they fix the whole unrotated
        // rectangle.
        EXPECT_EQ(corners[0], (Vector3{c.world.xMin(), c.world.yMin(), 0})) << "bottom left first";
        EXPECT_EQ(corners[2], (Vector3{c.world.xMax(), c.world.yMax(), 0})) << "top right third";
        EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsSetTheSameRectangleAsTheEditorWould) {
    auto& parent = Box("Parent", {0, 0, 400, 300});
    auto& rect = Place("Stretched", &parent, {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0});
    // Offsets run from each anchor to the matching corner: the right edge is 400 - 30 = 370 and
    // the top 300 - 40 = 260, giving 360×240. The off-centre pivot must not affect this.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectRectNear(rect.worldRect(), {10, 20, 360, 240});
    EXPECT_EQ(rect.offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect.offsetMax(), (Vector2{-30, -40}));

    // The top edge lands at 300 - 15 = 285 and the bottom at 235, while the horizontal extent
    // stays. The next call likewise puts the right edge at 395 and leaves the vertical extent
    // alone.
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    ExpectRectNear(rect.worldRect(), {10, 235, 360, 50});
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 100);
    ExpectRectNear(rect.worldRect(), {295, 235, 100, 50});

    // The argument is the resulting width itself, not a delta added to the anchor span.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 60);
    EXPECT_NEAR(rect.rect().width, 60, 1e-4f);
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizesOrMovesItsPivot) {
    auto& parent = Box("Parent", {0, 0, 400, 300});
    auto& corner = Place("TopRight", &parent, {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10});
    auto& fill = Stretch("Fill", &parent);

    // With its pivot at the lower left the parent grows right and up. Its top-right corner moves
    // to (600, 500), so the 50×50 child starts at 600 - 10 - 50 = 540 and 500 - 10 - 50 = 440.
    parent.SetSizeDelta({600, 500});
    ExpectRectNear(corner.worldRect(), {540, 440, 50, 50});
    ExpectRectNear(fill.worldRect(), {0, 0, 600, 500});

    parent.SetPivot({1, 1});  // the parent's rectangle now hangs below and left of its position
    ExpectRectNear(fill.worldRect(), parent.worldRect());
    EXPECT_EQ(corner.anchoredPosition(), (Vector2{-10, -10}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldRectangle) {
    auto& a = Box("A", {0, 0, 400, 300});
    auto& b = Box("B", {500, 600, 200, 200});
    auto& moving = Place("Moving", &a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {10, 0});
    const Rect before = moving.worldRect();

    // The centre stays at (210, 150) in the world. B's centre is (600, 700), hence the new
    // anchored position of (-390, -550).
    moving.SetParent(&b);
    ExpectRectNear(moving.worldRect(), before);
    EXPECT_EQ(moving.anchoredPosition(), (Vector2{-390, -550})) << "measured from B's centre now";
    // B's centre moves to (650, 750), and adding the unchanged offset gives (260, 200).
    b.SetSizeDelta({300, 300});  // from now on it follows its new parent's centre
    EXPECT_EQ(moving.worldRect().center(), (Vector2{260, 200}));
}

TEST_F(RectTransformTest, AnImageAnchoredTopRightStaysTopRightWhenTheWindowIsResized) {
    auto& badge = Place("Badge", nullptr, {1, 1}, {1, 1}, {1, 1}, {120, 90}, {-30, -60});
    ImageOn(badge).SetColor(Color::red());
    struct Case {
        int width, height;
        float scale;  // the scaler matches the width of 1242
    } cases[] = {{1242, 2208, 1}, {414, 736, 1.0f / 3}, {828, 1200, 2.0f / 3}, {2484, 4000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        world.Step();
        const auto quads = Commands(UiDrawCommand::Kind::Quad);
        ASSERT_EQ(quads.size(), 1u);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // Margins and size shrink together: at 414×736 the badge is 40×30 with its lower left at
        // (364, 686). At 828×1200 the aspect ratio differs, yet the scale still follows the width
        // alone.
        ExpectRectNear(quads[0].quad.rect,
                       {w - (30 + 120) * c.scale, h - (60 + 90) * c.scale, 120 * c.scale, 90 * c.scale});
        ExpectRectNear(badge.worldRect(), quads[0].quad.rect);
    }
}

TEST_F(RectTransformTest, TheScalerBlendsWidthAndHeightMatching) {
    Screen::SetSize(621, 2208);  // half the reference width, the full reference height
    struct Case {
        float match, scale;
    } cases[] = {{0, 0.5f}, {1, 1}, {0.5f, 0.70710678f}};
    // The blend is geometric, not a plain average: halfway between ratios 0.5 and 1 lies √0.5,
    // about 0.707, rather than 0.75. The canvas measures 621 / scale units wide, so it covers the
    // full screen at each scale.
    for (const auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        events().RefreshCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvasRect().rect().width, 621 / c.scale, 1e-2f);
        ExpectRectNear(canvasRect().worldRect(), {0, 0, 621, 2208}, 1e-2f);
    }
}

}  // namespace
