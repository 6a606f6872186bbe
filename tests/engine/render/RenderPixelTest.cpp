// What the software renderer draws: placement through the camera, sorting, lines, overrides, cameras,
// the mask fade and screenshots.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaskFadeOverlay.h"
#include "engine/render/SortingLayer.h"
#include "support/TempFolder.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;
using engine::testing::IsBackground;
using engine::testing::RenderScene;

namespace {

// The expected pixels are compared exactly, so these tests sample well inside a shape, where no
// edge blending can shift the value.
const Color32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

TEST(RenderPixels, SpriteAtOriginLandsAtTheScreenCentreInItsColour) {
    RenderScene scene;
    scene.AddSquare({0, 0, 0}, Color::red());
    const Bitmap image = scene.Capture();
    // The size is asserted first because the coordinates below hold only for 414x736, whose centre
    // is (207, 368).
    ASSERT_EQ(image.width, 414);
    ASSERT_EQ(image.height, 736);
    EXPECT_EQ(image.GetPixel(207, 368), kRed);
    // One unit is 736 / 10 = 73.6 pixels: the square spans about 36 pixels either side of the centre.
    EXPECT_EQ(image.GetPixel(207 + 33, 368 - 33), kRed);
    // 40 pixels lies just past the 36.8-pixel half-width, so together with the hit at 33 it pins
    // the square's size to within a few pixels.
    EXPECT_TRUE(IsBackground(image.GetPixel(207 + 40, 368)));
    EXPECT_TRUE(IsBackground(image.GetPixel(207, 368 + 40)));
}

TEST(RenderPixels, SpriteFollowsItsPoseAndTheCamera) {
    RenderScene scene;
    auto& square = scene.AddSquare({0, 0, 0}, Color::blue());
    square.transform().SetLocalScale({3, 0.5f, 1});
    square.transform().SetEulerAngles({0, 0, 90});  // now 0.5 wide and 3 tall
    scene.camera->transform().SetPosition({1, 1, -10});
    const Bitmap image = scene.Capture();
    // The rotated square reaches 1.5 units up and down but only 0.25 sideways. Points at y = 1.3
    // and -1.3 are therefore inside, while x = 1.0 would be covered only if the rotation were
    // lost.
    EXPECT_EQ(scene.PixelAt(image, {0, 1.3f, 0}), kBlue);
    EXPECT_EQ(scene.PixelAt(image, {0, -1.3f, 0}), kBlue);
    EXPECT_TRUE(IsBackground(scene.PixelAt(image, {1.0f, 0, 0}))) << "rotated: the long side is vertical";
    // PixelAt converts through the same camera, so this checks the mapping against a fixed number:
    // the point straight ahead of the moved camera lands on the centre column.
    EXPECT_EQ(scene.camera->WorldToScreenPoint({1, 1, 0}).x, 207.0f);
}

TEST(RenderPixels, SortingDecidesWhichOverlappingSpriteShows) {
    // The list runs from back to front. It is shared by the whole process, so the end of the test
    // puts the single default layer back for later tests.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        Color32 expected;  // A is red, B is blue
    } cases[] = {
        {"higher order in one layer", "Default", 1, 0, "Default", 0, 0, kRed},
        {"lower order in one layer", "Default", -1, 0, "Default", 0, 0, kBlue},
        {"front layer beats a higher order", "Front", -5, 0, "Default", 10, 0, kRed},
        {"back layer loses to a lower order", "Back", 10, 0, "Default", -5, 0, kBlue},
        {"same layer and order: nearer covers", "Default", 0, -1, "Default", 0, 1, kRed},
        {"same everything: later created covers", "Default", 0, 0, "Default", 0, 0, kBlue},
    };
    for (const auto& c : cases) {
        // Each case gets its own scene so that squares from an earlier case cannot cover the
        // sampled pixel.
        RenderScene scene;
        auto& a = scene.AddSquare({0, 0, c.zA}, Color::red());
        a.SetSortingLayerName(c.layerA);
        a.sortingOrder = c.orderA;
        // B is shifted by 0.2 units, so A spans -0.5 to 0.5 and B -0.3 to 0.7. The sampled pixel,
        // 10 to the right of the centre, is about 0.14 units out and lies under both. B is also
        // created second, so a red result has to come from the sorting and not from creation
        // order.
        auto& b = scene.AddSquare({0.2f, 0, c.zB}, Color::blue());
        b.SetSortingLayerName(c.layerB);
        b.sortingOrder = c.orderB;
        EXPECT_EQ(scene.Capture().GetPixel(207 + 10, 368), c.expected) << c.what;
    }
    SortingLayer::SetLayers({"Default"});
}

TEST(RenderPixels, LineCoversThePixelsBetweenItsPoints) {
    RenderScene scene;
    auto& object = CreateObject("Line");
    auto& line = object.AddComponent<LineRenderer>();
    line.SetWidth(0.2f, 0.2f);
    line.SetColors(Color::green(), Color::green());
    const Vector3 points[] = {
        {-2, -2, 0}, {0, 0, 0}, {2, 2, 0}, {2, 2, 0}};  // a repeated end, as springy lines have
    line.SetPositions(points);
    Bitmap image = scene.Capture();
    // The samples fall on both segments and on the joint at 0, where a gap between the two would
    // show.
    for (float t : {-1.9f, -1.0f, -0.3f, 0.0f, 0.7f, 1.5f, 1.9f})
        EXPECT_EQ(scene.PixelAt(image, {t, t, 0}), kGreen) << "on the line at " << t;
    // The last two points continue the line's direction about 0.57 units beyond its ends, far more
    // than the half-width of 0.1, so they catch a line that overshoots.
    for (Vector3 off :
         {Vector3{1, -1, 0}, Vector3{-1, 0.6f, 0}, Vector3{2.4f, 2.4f, 0}, Vector3{-2.4f, -2.4f, 0}})
        EXPECT_TRUE(IsBackground(scene.PixelAt(image, off))) << "off the line at " << off.x << "," << off.y;
    // The repeated end makes a segment of zero length, which has no direction. Normalising it
    // would divide by zero and put NaN into the vertices.
    for (const auto& vertex : line.BuildGeometry().vertices)
        ASSERT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));

    // In local space the points move with the object.
    line.useWorldSpace = false;
    object.transform().SetPosition({0, 3, 0});
    image = scene.Capture();
    EXPECT_EQ(scene.PixelAt(image, {0, 3, 0}), kGreen);
    EXPECT_TRUE(IsBackground(scene.PixelAt(image, {0, 0, 0})));
}

TEST(RenderPixels, LineWidthAndColourFollowTheLength) {
    RenderScene scene;
    auto& line = CreateObject("Line").AddComponent<LineRenderer>();
    line.SetWidth(0.1f, 1.0f);
    line.SetColors(Color::red(), Color::blue());
    const Vector3 points[] = {{-2.5f, 0, 0}, {2.5f, 0, 0}};  // the view is 5.6 units wide
    line.SetPositions(points);
    const Bitmap image = scene.Capture();
    // At x = -2.4 the line is 2% along its 5 units, so its width is 0.1 + 0.02 * 0.9 = 0.118 and
    // 0.2 off the axis is clear. At x = 2.4 the width is 0.982, a half-width of 0.491, which
    // covers 0.4.
    EXPECT_TRUE(IsBackground(scene.PixelAt(image, {-2.4f, 0.2f, 0}))) << "thin at the start";
    EXPECT_FALSE(IsBackground(scene.PixelAt(image, {2.4f, 0.4f, 0}))) << "wide at the end";
    const Color32 start = scene.PixelAt(image, {-2.4f, 0, 0}), end = scene.PixelAt(image, {2.4f, 0, 0});
    // 2% along, the blend is about 250 red and 5 blue. The bounds leave room for rounding and for
    // where the pixel centre falls.
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
}

TEST(RenderPixels, PropertyBlockTintsOneRendererOnly) {
    RenderScene scene;
    auto& tinted = scene.AddSquare({-1, 0, 0}, Color::yellow());
    scene.AddSquare({1, 0, 0}, Color::white());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 1));
    tinted.SetPropertyBlock(block);
    const Bitmap image = scene.Capture();
    // The block's colour multiplies the sprite's own: cyan removes the red and leaves yellow's
    // green and blue, 235 and 4, unchanged. The white square shows that the block does not leak to
    // another renderer.
    EXPECT_EQ(scene.PixelAt(image, {-1, 0, 0}), Color32(0, 235, 4)) << "yellow x cyan";
    EXPECT_EQ(scene.PixelAt(image, {1, 0, 0}), Color32(255, 255, 255));
}

TEST(RenderPixels, SecondCameraDrawsOverTheFirstAndCullsByLayer) {
    RenderScene scene;
    // The masks split the layers between the cameras: this one draws everything except layer 5,
    // the second one layer 5 alone.
    scene.camera->cullingMask = ~(1 << 5);
    auto& second = CreateObject("Shop Camera");
    second.transform().SetPosition({100, 0, -10});
    auto& shopCamera = second.AddComponent<Camera>();
    shopCamera.depth = 1;
    shopCamera.clearFlags = CameraClearFlags::Depth;
    shopCamera.cullingMask = 1 << 5;
    shopCamera.orthographicSize = 2.5f;

    scene.AddSquare({0, 0, 0}, Color::red());                         // layer 0: the main camera's
    auto& shown = scene.AddSquare({100, 1, 0}, Color::blue(), 0.5f);  // layer 5: the shop camera's
    shown.gameObject().SetLayer(5);
    scene.AddSquare({100, -1, 0}, Color::green(), 0.5f);  // layer 0, but only the shop camera looks there

    Bitmap image = scene.Capture();
    EXPECT_EQ(image.GetPixel(207, 368 + 147), kBlue) << "1 unit up at 736 / 5 pixels a unit";
    EXPECT_EQ(image.GetPixel(207, 368), kRed) << "depth-only clear keeps the main camera's picture";
    // The green square is inside the shop camera's view but on a layer it culls, and 100 units
    // away from what the main camera sees, so neither draws it.
    EXPECT_TRUE(IsBackground(image.GetPixel(207, 368 - 147)));
    EXPECT_EQ(Camera::main(), scene.camera);

    second.SetActive(false);
    image = scene.Capture();
    // Without the second camera this pixel belongs to the main one, where it is 2 units above the
    // centre and clear of the red square.
    EXPECT_TRUE(IsBackground(image.GetPixel(207, 368 + 147)));
}

TEST(RenderPixels, MaskFadeCoversFromTheEdgesAsTheRangeRises) {
    RenderScene scene;
    auto& fade = CreateObject("Fade").AddComponent<MaskFadeOverlay>();
    fade.color = Color::white();
    const Color32 white(255, 255, 255);
    fade.range = 0;
    Bitmap image = scene.Capture();
    EXPECT_TRUE(IsBackground(image.GetPixel(2, 2))) << "range 0 draws nothing";
    fade.range = 0.5f;
    image = scene.Capture();
    EXPECT_EQ(image.GetPixel(2, 2), white) << "corners go first";
    EXPECT_TRUE(IsBackground(image.GetPixel(207, 368))) << "the centre is still open";
    fade.range = 1;
    image = scene.Capture();
    EXPECT_EQ(image.GetPixel(207, 368), white);
    // The range is still 1, so only disabling the component can uncover the corner.
    fade.SetEnabled(false);
    EXPECT_TRUE(IsBackground(scene.Capture().GetPixel(2, 2)));
}

TEST(RenderPixels, OverlaysDrawAfterTheWorldInScreenPixels) {
    RenderScene scene;
    // At 4 units across, the square covers x from about 60 to 354, so red lies beneath both pixels
    // sampled below.
    scene.AddSquare({0, 0, 0}, Color::red(), 4);
    auto& system = RenderSystem::Of(scene.world.host());
    const int id = system.AddOverlay(0, [](RenderContext& context) {
        context.SetClipRect(Rect{0, 0, 207, 736});  // left half only
        // The rectangle spans x from 107 to 307 and the clip ends at 207: 150 is painted, while
        // 260 is inside the rectangle but clipped.
        context.DrawRect(Rect{107, 268, 200, 200}, Color::blue());
    });
    Bitmap image = scene.Capture();
    EXPECT_EQ(image.GetPixel(150, 368), kBlue);
    EXPECT_EQ(image.GetPixel(260, 368), kRed) << "clipped away on the right";
    system.RemoveOverlay(id);
    EXPECT_EQ(scene.Capture().GetPixel(150, 368), kRed);
}

TEST(RenderPixels, ScreenshotOfTheRequestedFrameIsWrittenAsPng) {
    engine::testing::TempFolder folder;
    RenderScene scene;
    // Three different channel values reveal swapped channels in the file, and the square off
    // centre on both axes reveals a flipped or mirrored image.
    scene.camera->backgroundColor = Color(0.2f, 0.4f, 0.6f);
    scene.AddSquare({2, 3, 0}, Color::red());
    const auto path = folder / "frame.png";
    RenderSystem::Of(scene.world.host()).RequestScreenshot(path, 3);
    // The request counts frames from now: after two steps there must be no file yet, and the third
    // writes it.
    scene.world.Step(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    scene.world.Step(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    auto image = Bitmap::LoadPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 414);
    EXPECT_EQ(image->height, 736);
    EXPECT_EQ(image->GetPixel(207, 368), Color32(51, 102, 153));
    EXPECT_EQ(scene.PixelAt(*image, {2, 3, 0}), kRed);
    EXPECT_EQ(RenderSystem::Of(scene.world.host()).screenshotError(), "");

    // The capture is in place before the failing step so that anything logged during it is
    // counted. The failure is reported through screenshotError() instead.
    LogCapture capture;
    RenderSystem::Of(scene.world.host()).RequestScreenshot(folder / "missing" / "frame.png");
    scene.world.Step(1);
    EXPECT_NE(RenderSystem::Of(scene.world.host()).screenshotError().find("missing"), std::string::npos);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "whoever asked says it, once";
}

TEST(CameraMapping, ScreenAndViewportPointsRoundTrip) {
    RenderScene scene;
    Camera& camera = *scene.camera;
    camera.transform().SetPosition({3, 4, -10});
    // The z of a screen point is the distance in front of the camera: 0 - (-10) = 10.
    EXPECT_EQ(camera.WorldToScreenPoint({3, 4, 0}), Vector3(207, 368, 10));
    // Half the view is 5 units high and 5 * 414 / 736 = 2.8125 wide, so the bottom-left corner is
    // at (0.1875, -1) for a camera at (3, 4).
    EXPECT_EQ(camera.ScreenToWorldPoint({0, 0, 10}), Vector3(3 - 5.0f * 414 / 736, -1, 0));
    EXPECT_EQ(camera.ViewportToWorldPoint({1, 1, 10}), Vector3(3 + 5.0f * 414 / 736, 9, 0));
    EXPECT_EQ(camera.WorldToViewportPoint({3, 9, 0}), Vector3(0.5f, 1, 10));
    const Vector3 screen{120, 600, 10};
    EXPECT_EQ(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
}

TEST(CameraMapping, MainIsTheFirstEnabledCameraTaggedMain) {
    RenderScene scene;
    auto& other = CreateObject("Other").AddComponent<Camera>();
    auto& later = CreateObject("Later");
    later.SetTag("MainCamera");
    auto& laterCamera = later.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), scene.camera);
    // Disabling the component and deactivating the object both take a camera out of the search.
    // Once both tagged ones are gone the result is null, not the untagged camera that is still
    // enabled.
    scene.camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &laterCamera);
    later.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});
}

TEST(CameraMapping, RendererVisibilityFollowsTheView) {
    RenderScene scene;
    auto& square = scene.AddSquare({0, 0, 0}, Color::red());
    EXPECT_TRUE(square.isVisible());
    // No frame is captured in this test, so visibility has to follow the current pose. At y = 7
    // the square starts at 6.5, above the view's top edge at 5; at 5.4 it spans 4.9 to 5.9 and
    // just crosses that edge.
    square.transform().SetPosition({0, 7, 0});
    EXPECT_FALSE(square.isVisible());
    square.transform().SetPosition({0, 5.4f, 0});
    EXPECT_TRUE(square.isVisible()) << "half a unit overlaps the top edge";
    // The square is still within the view here, so the answer changes only because the renderer is
    // disabled.
    square.SetEnabled(false);
    EXPECT_FALSE(square.isVisible());
}

}  // namespace
