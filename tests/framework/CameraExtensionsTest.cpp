/*
 * Checks how an orthographic camera is resized so that a 1242 × 2208 design fits windows of other
 * shapes. The tests set the size to 10, call a fit or zoom function and compare the result with a
 * value worked out by hand. A fit divides the size by a scale, so a scale below 1 shows more of
 * the world. The window size comes from arguments or from the shared Screen state.
 */
#include "framework/CameraExtensions.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "tests/support/World.h"

namespace {

using engine::Camera;
using engine::Screen;
using VirovIvevez::CameraExtensions;

constexpr float IdealWidth = 1242, IdealHeight = 2208;

class CameraFitTest : public ::testing::Test {
protected:
    // Screen keeps its size outside the fixture, so a size set by one test would otherwise reach
    // the next.
    ~CameraFitTest() override { Screen::SetSize(414, 736); }

    engine::testing::World world;
    Camera& camera = engine::CreateObject("Main Camera").AddComponent<Camera>();
};

TEST_F(CameraFitTest, WidthFitKeepsTheDesignWidthAtEveryWindowSize) {
    struct Case {
        int width, height;
        float size;  // orthographic size after fitting a size of 10 to the design width
    } cases[] = {
        {414, 736, 10},                        // the reference aspect: nothing changes
        {1242, 2208, 10},                      // the reference itself
        {1125, 2436, 10 * 2436.0f / 2000},     // a taller phone shows more height (× 1.218)
        {1080, 1920, 10},                      // 9:16 is the reference aspect
        {828, 2208, 15},                       // two thirds of the width: 1.5 times the height
        {1242, 1104, 5},                       // twice as wide for its height: half the height
        {736, 414, 10 * (0.5625f * 0.5625f)},  // landscape
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        // The fit works from the current size, so without this reset the cases would compound. For
        // 828 × 2208 the scale is (828 / 2208) / (1242 / 2208) = 2/3, and 10 / (2/3) = 15.
        camera.orthographicSize = 10;
        CameraExtensions::ZoomToAdjustWidth(camera, IdealWidth, IdealHeight);
        const auto label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-3f) << label;
        // The world width seen is the same everywhere: the design's, 10 × 2 × 1242 / 2208.
        EXPECT_NEAR(CameraExtensions::GetScreenWorldSize(camera).x, 20 * IdealWidth / IdealHeight, 1e-3f)
            << label;
        EXPECT_NEAR(CameraExtensions::GetScreenWorldSize(camera).y, camera.orthographicSize * 2, 1e-4f)
            << label;
    }
}

TEST_F(CameraFitTest, HeightFitAndZoomOutOnlyZoomWhenTheScreenFallsShort) {
    // 1125 / 2436 = 0.4618 over 1242 / 2208 = 0.5625 gives 0.8210 for the width; the height scale
    // is the inverse, about 1.218.
    EXPECT_NEAR(CameraExtensions::GetScaleToAdjustWidth(IdealWidth, IdealHeight, 1125, 2436), 0.8210f, 1e-4f);
    EXPECT_NEAR(CameraExtensions::GetScaleToAdjustHeight(IdealWidth, IdealHeight, 1125, 2436), 1 / 0.8210f,
                1e-3f);

    camera.orthographicSize = 10;
    // The window size is passed in, so Screen plays no part. The height scale is (1104 / 1242) /
    // (2208 / 1242) = 0.5, and 10 / 0.5 = 20.
    CameraExtensions::ZoomToAdjustHeight(camera, IdealWidth, IdealHeight, 1242, 1104);
    EXPECT_NEAR(camera.orthographicSize, 20, 1e-4f) << "half the height: the height fit zooms out twice";

    struct Case {
        float width, height;
        bool zoomsWidth, zoomsHeight;
    } cases[] = {
        {1125, 2436, true, false},   // narrower than the design
        {1242, 1104, false, true},   // wider (so shorter for its width)
        {1242, 2208, false, false},  // the design itself: scale 1 is not below 1
    };
    for (const auto& c : cases) {
        camera.orthographicSize = 10;
        EXPECT_EQ(CameraExtensions::ZoomOutToAdjustWidth(camera, IdealWidth, IdealHeight, c.width, c.height),
                  c.zoomsWidth);
        EXPECT_EQ(camera.orthographicSize > 10, c.zoomsWidth) << c.width << "x" << c.height;
        // Undoes what the width call may have changed, so the height call is judged from 10 alone.
        camera.orthographicSize = 10;
        EXPECT_EQ(CameraExtensions::ZoomOutToAdjustHeight(camera, IdealWidth, IdealHeight, c.width, c.height),
                  c.zoomsHeight);
        EXPECT_EQ(camera.orthographicSize > 10, c.zoomsHeight) << c.width << "x" << c.height;
    }
}

TEST_F(CameraFitTest, ScalesThatWouldMakeTheViewInfiniteAreIgnored) {
    camera.orthographicSize = 10;
    CameraExtensions::Zoom(camera, 1);
    EXPECT_EQ(camera.orthographicSize, 10);
    CameraExtensions::Zoom(camera, -2);
    EXPECT_EQ(camera.orthographicSize, 10);

    // Started after the calls with 1 and -2, so the three entries counted below come from zero,
    // infinity and NaN.
    engine::LogCapture capture;
    for (float scale :
         {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        CameraExtensions::Zoom(camera, scale);
    EXPECT_EQ(camera.orthographicSize, 10);
    EXPECT_EQ(capture.Entries().size(), 3u) << "one line for each scale ignored";

    // A minimised window: no width, no height, or both.
    for (auto [width, height] : {std::pair{0, 736}, std::pair{414, 0}, std::pair{0, 0}}) {
        // As float divisions these aspects are 0 / 736 = 0, 414 / 0 = infinity and 0 / 0 = NaN;
        // none may reach the camera's size.
        Screen::SetSize(width, height);
        CameraExtensions::ZoomToAdjustWidth(camera, IdealWidth, IdealHeight);
        CameraExtensions::ZoomToAdjustHeight(camera, IdealWidth, IdealHeight);
        EXPECT_FALSE(CameraExtensions::ZoomOutToAdjustWidth(camera, IdealWidth, IdealHeight));
        EXPECT_TRUE(std::isfinite(CameraExtensions::GetScreenWorldSize(camera).x));
        EXPECT_EQ(camera.orthographicSize, 10) << width << "x" << height;
    }
}

}  // namespace
