// The UI as the player sees it: drawn by the software renderer after the world, and driven by touches
// injected through the input system. Pixels are read from captured frames (bottom-left origin).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;
using engine::testing::IsBackground;
using engine::testing::RenderScene;

namespace {

// The tests compare captured pixels with these for exact equality, so a pixel that was blended or
// only partly covered does not match.
const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// The render scene (camera on a black background, 414×736) with a canvas scaled from the 1242×2208
// reference: one canvas unit is a third of a pixel.
class UiRenderTest : public ::testing::Test {
protected:
    // The scene member is constructed before this body runs, so the world already exists when the
    // canvas object is created.
    UiRenderTest() {
        auto& object = CreateUiObject("Canvas");
        canvas = &object.AddComponent<Canvas>();
        object.AddComponent<CanvasScaler>();
    }
    // The screen size is static state that outlives the fixture. The resize test ends at 828×1472,
    // so the size goes back to 414×736, the one the pixel positions in the other tests assume.
    ~UiRenderTest() override { Screen::SetSize(414, 736); }

    // An image by anchors and pivot (canvas units), under the canvas or a parent.
    Image& Place(Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position, Color color,
                 RectTransform* parent = nullptr) {
        // Without a parent the image hangs directly under the canvas. Later siblings are drawn,
        // and hit by touches, above earlier ones, so the order of the calls matters.
        auto& object = CreateUiObject("Image", parent ? parent : &canvas->rectTransform());
        auto& rect = *object.GetComponent<RectTransform>();
        // Both anchors sit on the same point, so the rectangle does not stretch with its parent
        // and the size delta is the size itself.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        auto& image = object.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // An image given by its lower-left corner and size in screen pixels.
    Image& Pixels(Rect box, Color color, RectTransform* parent = nullptr) {
        // The factor 3 undoes the canvas scale of 1/3 and so holds only at 414×736. A box of {100,
        // 100, 100, 60} pixels becomes a position of (300, 300) and a size of 300×180 canvas
        // units. Under a parent the position counts from the parent's lower-left corner.
        return Place({0, 0}, {0, 0}, box.size() * 3, box.position() * 3, color, parent);
    }
    Bitmap Capture() { return scene.Capture(); }
    InputSystem& input() { return InputSystem::Of(scene.world.host()); }

    RenderScene scene;
    // Set once in the constructor. It points at the component on the canvas object and does not
    // own it.
    Canvas* canvas = nullptr;
};

// Counts exact matches. The upper edges are exclusive, so {50, 50, 200, 200} covers x and y from
// 50 to 249, which is 40,000 pixels.
int CountPixels(const Bitmap& image, const Rect& box, Color32 colour) {
    int count = 0;
    for (int y = static_cast<int>(box.yMin()); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.xMin()); x < static_cast<int>(box.xMax()); ++x)
            count += image.GetPixel(x, y) == colour;
    return count;
}

TEST_F(UiRenderTest, AnImageAnchoredTopRightStaysTopRightWhenTheWindowIsResized) {
    Place({1, 1}, {1, 1}, {150, 150}, {0, 0}, Color::red());  // 50 pixels at the reference scale
    struct Case {
        // The reference size, a window of another shape, and one of exactly twice the reference in
        // both directions, where the image should measure 100 pixels.
        int width, height;
    } cases[] = {{414, 736}, {600, 500}, {828, 1472}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        scene.world.Step();
        const Bitmap image = Capture();
        ASSERT_EQ(image.width, c.width) << "the frame follows the screen size";
        ASSERT_EQ(image.height, c.height);
        // Read after the resize and taken from the canvas rather than written as a number, because
        // at 600×500 the two axes would give different scales. At 414×736 it is 150 / 3 = 50
        // pixels.
        const float size = 150 * canvas->scaleFactor();
        const int right = c.width - 1, top = c.height - 1;
        EXPECT_EQ(image.GetPixel(right, top), kRed);
        // At 414×736 the image covers x from 364 to 413, so 413 - 50 + 2 = 365 lies just inside
        // its left edge, and the check below at 361 lies just outside. The margin of two pixels
        // absorbs the rounding of a fractional size.
        EXPECT_EQ(image.GetPixel(right - static_cast<int>(size) + 2, top - static_cast<int>(size) + 2), kRed);
        EXPECT_TRUE(IsBackground(image.GetPixel(right - static_cast<int>(size) - 2, top)));
        EXPECT_TRUE(IsBackground(image.GetPixel(right, top - static_cast<int>(size) - 2)));
        EXPECT_TRUE(IsBackground(image.GetPixel(0, 0)));
    }
}

// Records what a full-screen panel receives.
class TouchPanel : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int downs = 0, clicks = 0;
};

TEST_F(UiRenderTest, ATouchThroughTheInputSystemReachesOnlyTheTopmostTarget) {
    // Covers the whole canvas and is created first, so the button placed next lies above it. Being
    // nearly transparent does not stop it from taking touches.
    auto& panelImage = Place({0, 0}, {0, 0}, {1242, 2208}, {0, 0}, Color(0, 0, 0, 0.2f));
    auto& panel = panelImage.gameObject().AddComponent<TouchPanel>();
    auto& buttonImage = Pixels({100, 100, 100, 60}, Color::white());
    auto& button = buttonImage.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The press and the release each get a step of their own, so the event system sees them in
    // separate frames, as with a real finger.
    auto tap = [&](Vector2 at) {
        input().Press(at);
        scene.world.Step();
        input().Release(at);
        scene.world.Step();
    };

    // Touch positions are in screen pixels. The button spans x 100 to 200 and y 100 to 160, so
    // this is its centre, while (300, 500) below meets only the panel.
    tap({150, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel.downs, 0) << "the button above it takes the touch";
    EXPECT_EQ(panel.clicks, 0);
    EXPECT_FALSE(EventSystem::Of(scene.world.host()).IsPointerOverGameObject()) << "the finger lifted";

    tap({300, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel.downs, 1);
    EXPECT_EQ(panel.clicks, 1);

    // Held across frames (Stationary, Moved) and then cancelled by a lost focus: no click.
    input().Press({150, 130});
    // The first step handles the press and the second sees the finger resting. The move that
    // follows is small and stays on the button, so a normal release there could still have
    // clicked.
    scene.world.Step(2);
    input().Move({152, 131});
    scene.world.Step();
    EXPECT_TRUE(EventSystem::Of(scene.world.host()).IsPointerOverGameObject());
    input().Cancel();
    scene.world.Step(2);
    // Still the one click from the first tap.
    EXPECT_EQ(clicks, 1) << "a cancelled touch is no click";
    EXPECT_FALSE(EventSystem::Of(scene.world.host()).IsPointerOverGameObject());
}

TEST_F(UiRenderTest, FilledImagesCoverTheirFractionOfTheRectangle) {
    struct Case {
        const char* what;
        FillMethod method;
        // The side the fill starts from. In the radial cases 0 is the bottom, 1 the right and 2
        // the top; for a horizontal fill 1 is the right, and for a vertical one 0 is the bottom.
        int origin;
        bool clockwise;
        float amount;
        // For 0.6 clockwise from the top the sweep is 216 degrees. The point (0.4, 0.05) lies
        // about 193 degrees round, so it is filled; (0.2, 0.9) lies about 323 degrees round, so it
        // is empty.
        Vector2 filled, empty;  // fractions of the rectangle that must and must not show
    } cases[] = {
        {"radial quarter, clockwise from the bottom",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         {0.25f, 0.1f},
         {0.75f, 0.1f}},
        {"radial quarter, anticlockwise from the bottom",
         FillMethod::Radial360,
         0,
         false,
         0.25f,
         {0.75f, 0.1f},
         {0.25f, 0.1f}},
        {"radial 0.6, clockwise from the top",
         FillMethod::Radial360,
         2,
         true,
         0.6f,
         {0.4f, 0.05f},
         {0.2f, 0.9f}},
        {"radial 0.1 from the right", FillMethod::Radial360, 1, true, 0.1f, {0.95f, 0.45f}, {0.95f, 0.55f}},
        {"horizontal half from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.5f,
         {0.75f, 0.5f},
         {0.25f, 0.5f}},
        {"vertical 0.3 from the bottom", FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.2f}, {0.5f, 0.4f}},
    };
    const Rect box{50, 50, 200, 200};  // pixels
    // One image serves all the cases, so the loop sets each of the four fill properties every time
    // and no case inherits a value from the one before.
    auto& image = Pixels(box, Color::green());
    image.type = ImageType::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const Bitmap frame = Capture();
        const float covered = static_cast<float>(CountPixels(frame, box, kGreen)) / (box.width * box.height);
        // The tolerance covers more than edge pixels: a tenth of a turn is 36 degrees, which cuts
        // only about 0.091 of a square's area.
        EXPECT_NEAR(covered, c.amount, 0.02f);
        // Turns a fraction of the box into a frame pixel: {0.25, 0.1} gives (50 + 50, 50 + 20) =
        // (100, 70).
        auto at = [&](Vector2 f) {
            return frame.GetPixel(static_cast<int>(box.x + f.x * box.width),
                                  static_cast<int>(box.y + f.y * box.height));
        };
        EXPECT_EQ(at(c.filled), kGreen);
        EXPECT_TRUE(IsBackground(at(c.empty)));
        EXPECT_EQ(CountPixels(frame, {0, 0, 414, 736}, kGreen), CountPixels(frame, box, kGreen))
            << "nothing outside the rectangle";
    }
}

TEST_F(UiRenderTest, TextIsDrawnInsideTheBoxItsLayoutMeasured) {
    if (!Font::Available()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    auto& object = CreateUiObject("Label", &canvas->rectTransform());
    auto& rect = *object.GetComponent<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({1000, 300});  // 333×100 pixels about the centre
    auto& text = object.AddComponent<Text>();
    // The size tag splits the single line into two runs, the first of which keeps its trailing
    // space. Tag sizes are canvas units too, so 60 is 20 pixels.
    text.SetText("Springline <size=60>GO</size>");
    text.SetFontSize(90);  // 30 pixels
    text.SetAlignment(4);  // middle centre
    text.SetColor(Color::white());

    // The label is the only text on the canvas, so one command is expected. If there were none,
    // this would stay empty and the assertion on the line count would stop the test before a run
    // is indexed.
    UiText laid;
    for (const auto& command : EventSystem::Of(scene.world.host()).BuildDrawList().commands)
        if (command.kind == UiDrawCommand::Kind::Text) laid = command.text;
    ASSERT_EQ(laid.lines.size(), 1u);
    ASSERT_EQ(laid.lines[0].runs.size(), 2u);
    // Laid-out boxes are in screen pixels, hence the 30 (90 / 3) passed to the font.
    EXPECT_NEAR(laid.lines[0].runs[0].box.width, Font::Measure("Springline ", 30).x, 1.0f)
        << "the UI lays text out with the font it is drawn in";

    const Bitmap image = Capture();
    // The extremes start inverted, beyond the opposite edges, so the first lit pixel replaces all
    // four.
    int lit = 0, left = image.width, right = -1, bottom = image.height, top = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Whatever differs from the background counts as ink, however faint, which is why the
            // bounds below allow one pixel of slack.
            if (IsBackground(image.GetPixel(x, y))) continue;
            ++lit;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    EXPECT_GT(lit, 200) << "glyphs reached the pixels";
    const Rect& bounds = laid.bounds;
    EXPECT_GE(left, bounds.xMin() - 1);
    EXPECT_LE(right, bounds.xMax() + 1);
    EXPECT_GE(bottom, bounds.yMin() - 1);
    EXPECT_LE(top, bounds.yMax() + 1);
    // The ink spans the measured width, less the glyphs' side bearings.
    EXPECT_LT(left, bounds.xMin() + 5);
    EXPECT_GT(right, bounds.xMax() - 5);
}

TEST_F(UiRenderTest, SpritesClipsAndAlphaReachThePixels) {
    // Opened before the sprites are set, so the warning is counted whether the lookup happens on
    // setting or on drawing.
    LogCapture capture;
    // A circle by inline shape description: its corners stay empty.
    Pixels({20, 20, 100, 100}, Color::blue()).SetSprite(R"({"kind": "circle", "width": 64, "height": 64})");
    // A sprite that does not exist: one warning, and a plain rectangle.
    Pixels({150, 20, 50, 50}, Color::red()).SetSprite("NoSuchSprite");
    // A child twice its RectMask2D parent's size shows only inside the parent.
    auto& clip = Pixels({250, 20, 100, 100}, Color(0, 0, 0, 0));
    clip.gameObject().AddComponent<RectMask2D>();
    auto& clipRect = *clip.gameObject().GetComponent<RectTransform>();
    // 600 units are 200 pixels, centred on the parent at (300, 70). Unclipped, the child would
    // cover x from 200 to 400; the parent leaves x 250 to 350 and y 20 to 120.
    Place({0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600}, {0, 0}, Color::green(), &clipRect);

    Bitmap image = Capture();
    // The second frame is there for the warning count below: a missing sprite must not be reported
    // again on every draw.
    image = Capture();
    EXPECT_EQ(image.GetPixel(70, 70), kBlue);
    // Three pixels in from the box's corner is about 66 pixels from the circle's centre, beyond
    // its radius of 50.
    EXPECT_TRUE(IsBackground(image.GetPixel(23, 23)));
    EXPECT_EQ(image.GetPixel(152, 22), kRed);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "NoSuchSprite"), 1);
    EXPECT_EQ(image.GetPixel(251, 21), kGreen);
    EXPECT_EQ(image.GetPixel(348, 118), kGreen);
    // This point and the next lie inside the child's own rectangle but a few pixels outside the
    // parent, so only the clip keeps them empty.
    EXPECT_TRUE(IsBackground(image.GetPixel(246, 70)));
    EXPECT_TRUE(IsBackground(image.GetPixel(300, 124)));
}

TEST_F(UiRenderTest, AScreenshotShowsTheWorldUnderTheUi) {
    scene.AddSquare({0, 0, 0}, Color::red());                    // at the screen centre
    scene.AddSquare({0, -4.5f, 0}, Color::blue());               // under the bottom bar
    Place({0, 0}, {0, 0}, {1242, 180}, {0, 0}, Color::green());  // a 60-pixel bar along the bottom
    // Half-transparent white over the right half of the red square.
    Pixels({207, 330, 60, 76}, Color(1, 1, 1, 0.5f));
    engine::testing::TempFolder folder;
    const auto path = folder / "scene.png";
    ASSERT_EQ(RenderSystem::Of(scene.world.host()).SaveScreenshot(path), "");
    // The checks run on the file read back, so they cover the PNG round trip as well, including
    // the order of the rows: the bar must still be at the bottom.
    const auto image = Bitmap::LoadPng(path);
    ASSERT_TRUE(image);
    // Left of the translucent image, which starts at x = 207, so the red is unblended here.
    EXPECT_EQ(image->GetPixel(190, 368), kRed);
    EXPECT_EQ(image->GetPixel(207, 30), kGreen) << "the UI covers the world";
    EXPECT_EQ(image->GetPixel(10, 10), kGreen);
    EXPECT_EQ(image->GetPixel(207, 66), kBlue) << "the world shows above the bar";
    EXPECT_TRUE(IsBackground(image->GetPixel(100, 500)));
    // Half white over red leaves red at 255 and lifts green and blue to 0.5 × 255 = 127.5; the
    // tolerance of 2 allows for rounding.
    const Color32 blended = image->GetPixel(215, 368);
    EXPECT_EQ(blended.r, 255);
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
}

}  // namespace
