// The in-memory rasteriser: blending and tint arithmetic, how triangles cover pixels, and that a frame
// drawn with it matches one drawn by SDL's software renderer.
#include "engine/render/detail/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/detail/RenderContext.h"
#include "engine/render/detail/RenderTarget.h"
#include "tests/engine/render/RenderScene.h"

using namespace engine;

namespace {

// Each channel must lie in 0 to 255, since nothing is masked and a larger value would spill into
// its neighbour. Converting to unsigned before shifting matters for alpha, where 255 << 24 does
// not fit an int.
constexpr std::uint32_t Argb(int a, int r, int g, int b) {
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// The shift picks the channel: 24 for alpha, 16 for red, 8 for green, 0 for blue.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 255); }

// A small canvas of one background colour.
struct Canvas {
    Canvas(int width, int height, std::uint32_t background)
        : width(width),
          height(height),
          pixels(static_cast<std::size_t>(width) * height, background),
          raster(pixels.data(), width, height, width) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int width, height;
    // Declared before raster because members are initialised in declaration order and raster takes
    // this buffer's address. The vector must not be resized afterwards, and a copied Canvas would
    // have a raster built on the first one's pixels.
    std::vector<std::uint32_t> pixels;
    Raster raster;
};

// With all texels equal, the result of a draw depends only on blending and coverage, not on which
// texel was sampled.
RasterImage Solid(int width, int height, std::uint32_t texel) {
    RasterImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, texel);
    return image;
}

TEST(Raster, TintedTexelsBlendOverThePixelLikeSdl) {
    // SDL's blend: the texel times the tint, then src * a + dst * (1 - a), a = texel alpha x tint alpha.
    struct Case {
        const char* what;
        std::uint32_t texel;
        Color32 tint;
        std::uint32_t background;
    } cases[] = {
        {"opaque, white tint: the texel", Argb(255, 10, 200, 30), Color32(255, 255, 255),
         Argb(255, 0, 0, 255)},
        {"opaque texel, coloured tint", Argb(255, 200, 100, 50), Color32(128, 255, 0), Argb(255, 9, 9, 9)},
        {"translucent texel", Argb(100, 255, 255, 255), Color32(255, 0, 0), Argb(255, 0, 0, 200)},
        {"translucent tint", Argb(255, 255, 255, 255), Color32(0, 255, 0, 64), Argb(255, 255, 0, 0)},
        {"both translucent, over translucent", Argb(128, 40, 80, 160), Color32(200, 100, 50, 128),
         Argb(90, 250, 120, 60)},
        {"transparent texel leaves the pixel", Argb(0, 255, 255, 255), Color32(255, 255, 255),
         Argb(255, 1, 2, 3)},
    };
    for (const auto& c : cases) {
        // Alpha stays on the 0 to 255 scale: the translucent tint gives 255 * 64 / 255 = 64.
        const double alpha = Channel(c.texel, 24) * c.tint.a / 255.0;
        auto expected = [&](int shift, int tint) {
            const double source = Channel(c.texel, shift) * tint / 255.0;
            // For the translucent tint over red, green becomes 255 * 64 / 255 = 64 and the
            // background's red keeps 255 * 191 / 255 = 191.
            return (source * alpha + Channel(c.background, shift) * (255 - alpha)) / 255.0;
        };
        // Seven wide: four pixels go through the vector path, three through the scalar one.
        Canvas canvas(7, 2, c.background);
        // The image is one row high and goes to row 1, so row 0 shows whether anything is written
        // outside it.
        canvas.raster.Blit(Solid(7, 1, c.texel), 0, 1, c.tint);
        for (int x = 0; x < 7; ++x) {
            const std::uint32_t pixel = canvas.At(x, 1);
            // Two levels of slack cover the rounding of integer arithmetic, once for the tint and
            // once for the blend.
            EXPECT_NEAR(Channel(pixel, 16), expected(16, c.tint.r), 2.0) << c.what << " red at " << x;
            EXPECT_NEAR(Channel(pixel, 8), expected(8, c.tint.g), 2.0) << c.what << " green at " << x;
            EXPECT_NEAR(Channel(pixel, 0), expected(0, c.tint.b), 2.0) << c.what << " blue at " << x;
            // Alpha adds up differently from the colours, because the source part is not
            // multiplied by itself: both translucent gives 64.25 + 90 * 190.75 / 255, about 131.6.
            EXPECT_NEAR(Channel(pixel, 24), alpha + Channel(c.background, 24) * (255 - alpha) / 255.0, 1.5)
                << c.what << " alpha at " << x;
            // Pixel 0 comes from the vector path and the last three from the scalar one, so this
            // holds the two paths to identical rounding, which the tolerances above would not.
            EXPECT_EQ(pixel, canvas.At(0, 1)) << c.what << ": every pixel of the row alike";
            EXPECT_EQ(canvas.At(x, 0), c.background) << c.what << ": the row above is untouched";
        }
    }
}

TEST(Raster, BlitsAndFillsStayInsideTheClip) {
    Canvas canvas(10, 10, Argb(255, 0, 0, 0));
    // The clip is left, top, right, bottom with the last two exclusive: columns 2 to 5 and rows 3
    // to 7 may change.
    canvas.raster.SetClip(2, 3, 6, 8);
    // Placed at -3 the 20-pixel image spans -3 to 16 and would cover the whole canvas, so the clip
    // alone limits it; the negative start also makes the blit skip the image's first texels.
    canvas.raster.Blit(Solid(20, 20, Argb(255, 255, 0, 0)), -3, -3, Color32(255, 255, 255));
    canvas.raster.Fill(0, 0, 10, 10, Color32(0, 0, 255, 128), true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            // Blue at alpha 128 over the red blit leaves red at 255 * 127 / 255 = 127 and blue at
            // 128. Pixels outside must keep the black background through both calls.
            EXPECT_EQ(canvas.At(x, y), inside ? Argb(255, 127, 0, 128) : Argb(255, 0, 0, 0)) << x << "," << y;
        }
}

// Vertices of a quad (two triangles) in target pixels, one colour.
std::vector<Vertex2D> Quad(const Vector2 (&corners)[4], Color color) {
    // Corners run lower-left, lower-right, upper-right, upper-left. Texture v is 1 at the lower
    // two because image rows are counted from the top.
    return {{corners[0], color, {0, 1}},
            {corners[1], color, {1, 1}},
            {corners[2], color, {1, 0}},
            {corners[3], color, {0, 0}}};
}
// Both triangles use corners 0 and 2, so that diagonal is the edge where a pixel could be drawn
// twice or missed.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

TEST(Raster, TrianglesOfAQuadCoverEachPixelOnce) {
    // Half-transparent, so a pixel blended twice along the shared diagonal would come out brighter.
    for (const Vector2 offset : {Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{0.25f, 0.75f}}) {
        // The half-pixel offset is the hard case: the quad's edges then run exactly through pixel
        // centres, and a rule has to decide which side owns them.
        Canvas canvas(40, 40, Argb(255, 0, 0, 0));
        const Vector2 corners[4] = {Vector2{5, 30} + offset, Vector2{35, 30} + offset,
                                    Vector2{35, 10} + offset, Vector2{5, 10} + offset};
        const auto vertices = Quad(corners, Color(1, 1, 1, 0.5f));
        canvas.raster.Triangles(nullptr, vertices.data(), 4, kQuadIndices, 6);
        int covered = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t pixel = canvas.At(x, y);
                if (pixel == Argb(255, 0, 0, 0)) continue;
                ++covered;
                // Half-transparent white over black gives 128; a second blend would raise it to
                // about 192.
                EXPECT_EQ(pixel, Argb(255, 128, 128, 128)) << x << "," << y << " offset " << offset.x;
                const float cx = x + 0.5f, cy = y + 0.5f;  // a covered pixel's centre is inside
                // Left and top edges count as inside, right and bottom ones as outside. With the
                // 0.5 offset, column 5 has its centre on the left edge and is drawn, while column
                // 35 has its centre on the right edge and is not, which keeps 30 columns.
                EXPECT_TRUE(cx >= corners[0].x && cx < corners[1].x && cy >= corners[3].y &&
                            cy < corners[0].y);
            }
        // The colour check rules out double blending and the count rules out gaps, so both are
        // needed.
        EXPECT_EQ(covered, 30 * 20) << "offset " << offset.x;
    }
}

TEST(Raster, TurnedImageQuadSamplesTheTexelUnderEachPixel) {
    // A 2x2 image (red, green / blue, white) on a square turned 90 degrees clockwise on screen: the top-left
    // texel lands top-right.
    RasterImage image;
    image.width = image.height = 2;
    // Texels are stored row by row from the top: red and green, then blue and white.
    image.pixels = {Argb(255, 255, 0, 0), Argb(255, 0, 255, 0), Argb(255, 0, 0, 255),
                    Argb(255, 255, 255, 255)};
    Canvas canvas(20, 20, Argb(255, 0, 0, 0));
    // Lower-left, lower-right, upper-right, upper-left of the image, placed turned.
    const Vector2 corners[4] = {{2, 2}, {2, 18}, {18, 18}, {18, 2}};
    const auto vertices = Quad(corners, Color::white());
    canvas.raster.Triangles(&image, vertices.data(), 4, kQuadIndices, 6);
    EXPECT_EQ(canvas.At(14, 5), Argb(255, 255, 0, 0)) << "top-left texel, top-right on screen";
    EXPECT_EQ(canvas.At(14, 14), Argb(255, 0, 255, 0));
    EXPECT_EQ(canvas.At(5, 5), Argb(255, 0, 0, 255));
    EXPECT_EQ(canvas.At(5, 14), Argb(255, 255, 255, 255));
    EXPECT_EQ(canvas.At(1, 10), Argb(255, 0, 0, 0));
    // The square ends at x = 18, and pixel 18 has its centre at 18.5, so it is the first one
    // outside; pixel 1 is the last one before the left edge.
    EXPECT_EQ(canvas.At(18, 10), Argb(255, 0, 0, 0));
}

TEST(Raster, StretchedImageMixesTheFourTexelsAroundEachPixel) {
    // Two columns (opaque red and translucent blue over white and green) stretched over 22 x 4 pixels: each
    // pixel mixes the texels around it, and a pixel comes out the same whichever group of four it is
    // drawn in (the clip below shifts the groups by one).
    RasterImage image;
    image.width = image.height = 2;
    image.pixels = {Argb(255, 255, 0, 0), Argb(128, 0, 0, 255), Argb(255, 255, 255, 255),
                    Argb(200, 0, 255, 0)};
    Canvas whole(22, 4, Argb(255, 0, 0, 0)), shifted(22, 4, Argb(255, 0, 0, 0));
    // Starting one column later makes the groups of four begin at 1, 5, 9 instead of 0, 4, 8, so
    // nearly every pixel takes a different place in its group.
    shifted.raster.SetClip(1, 0, 22, 4);
    for (Canvas* canvas : {&whole, &shifted})
        canvas->raster.BlitScaled(image, 0, 0, 22, 4, Color32(255, 255, 255), false, false,
                                  RasterSampling::Bilinear);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 22; ++x) {
            // Texel centres at pixels (5.5, 1) and (16.5, 3); clamped beyond them.
            const double right = std::clamp((x + 0.5 - 5.5) / 11.0, 0.0, 1.0);
            // Each texel covers 2 rows, so row 1 gives (1.5 - 1) / 2 = 0.25, a quarter of the way
            // to the lower texels; row 0 falls above the first centre and is clamped to 0.
            const double down = std::clamp((y + 0.5 - 1.0) / 2.0, 0.0, 1.0);
            auto texel = [&](int column, int row, int shift) {
                return Channel(image.pixels[row * 2 + column], shift);
            };
            // Colour and alpha are mixed independently, across first and then down. Alpha is
            // applied only after the mix, so a translucent texel contributes its full colour here.
            auto mixed = [&](int shift) {
                const double upper = texel(0, 0, shift) * (1 - right) + texel(1, 0, shift) * right;
                const double lower = texel(0, 1, shift) * (1 - right) + texel(1, 1, shift) * right;
                return upper * (1 - down) + lower * down;
            };
            // The background is black, so it adds nothing to the colours and the expected value is
            // just the mixed channel times this alpha.
            const double alpha = mixed(24) / 255.0;
            const std::uint32_t pixel = whole.At(x, y);
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(Channel(pixel, shift), mixed(shift) * alpha, 3.0)
                    << x << "," << y << " >> " << shift;
            // Column 0 lies outside the shifted canvas's clip and still has the background there.
            if (x > 0) {
                EXPECT_EQ(pixel, shifted.At(x, y)) << x << "," << y;
            }
        }
}

TEST(Raster, ColoursAlongATriangleAreInterpolated) {
    Canvas canvas(101, 4, Argb(255, 0, 0, 0));
    const Vertex2D vertices[6] = {{{0, 0}, Color::red(), {}},    {{101, 0}, Color::blue(), {}},
                                  {{101, 4}, Color::blue(), {}}, {{0, 0}, Color::red(), {}},
                                  {{101, 4}, Color::blue(), {}}, {{0, 4}, Color::red(), {}}};
    // With no index list the vertices are taken three at a time, which is why the two shared
    // corners appear twice in the array.
    canvas.raster.Triangles(nullptr, vertices, 6, nullptr, 0);
    for (int x : {0, 25, 50, 75, 100}) {
        // Colour is evaluated at the pixel's centre: x = 50 gives 50.5 / 101 = 0.5, an even mix of
        // red and blue.
        const double t = (x + 0.5) / 101.0;
        EXPECT_NEAR(Channel(canvas.At(x, 2), 16), 255 * (1 - t), 1.5) << x;
        EXPECT_NEAR(Channel(canvas.At(x, 2), 0), 255 * t, 1.5) << x;
    }
}

TEST(RenderPixels, TurnedSpriteCornersLandWhereTheRotationSays) {
    engine::testing::RenderScene scene;
    auto& square = scene.AddSquare({0, 0, 0}, Color::red(), 2);
    square.transform().SetEulerAngles({0, 0, 45});  // a diamond: corners at distance sqrt(2) on the axes
    const Bitmap image = scene.Capture();
    // Along an axis the diamond reaches 1.414, so 1.3 is inside. Off the axes a point is inside
    // while |x| + |y| stays below that: 0.6 + 0.6 = 1.2.
    for (Vector3 inside : {Vector3{0, 1.3f, 0}, Vector3{-1.3f, 0, 0}, Vector3{0, -1.3f, 0},
                           Vector3{1.3f, 0, 0}, Vector3{0.6f, 0.6f, 0}})
        EXPECT_EQ(scene.PixelAt(image, inside), Color32(255, 0, 0)) << inside.x << "," << inside.y;
    // The points at 0.8 add up to 1.6 and lie outside the diamond, though the square would contain
    // them if it were not turned.
    for (Vector3 outside :
         {Vector3{0, 1.5f, 0}, Vector3{1.5f, 0, 0}, Vector3{0.8f, 0.8f, 0}, Vector3{-0.8f, -0.8f, 0}})
        EXPECT_TRUE(engine::testing::IsBackground(scene.PixelAt(image, outside)))
            << outside.x << "," << outside.y;
}

// The same frame drawn by the raster and by SDL's software renderer.
TEST(RenderPixels, RasterFrameMatchesSdlSoftwareRenderer) {
    engine::testing::RenderScene scene;
    scene.camera->backgroundColor = Color(0.1f, 0.2f, 0.3f);
    ShapeDescription circle;
    circle.kind = ShapeKind::Circle;
    ShapeDescription box;
    box.kind = ShapeKind::RoundedRectangle;
    const auto shapes = {Sprite::FromShape(circle), Sprite::FromShape(box)};
    // Two rows of twelve, set closer together than the circles are wide, so neighbours overlap and
    // the drawing order shows in the result.
    for (int i = 0; i < 24; ++i) {
        auto& object = CreateObject("Sprite");
        object.transform().SetPosition({-2.2f + 0.4f * (i % 12), i < 12 ? 1.5f : -1.5f, 0});
        object.transform().SetLocalScale({1 + 0.1f * (i % 4), 1 + 0.1f * (i % 4), 1});
        // Every third sprite is turned, by an angle that grows with i, so both straight and
        // rotated drawing are compared.
        object.transform().SetEulerAngles({0, 0, i % 3 == 0 ? 17.0f * i : 0.0f});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // The list has no subscript operator, hence the iterator; circles and boxes alternate.
        renderer.sprite = *(shapes.begin() + i % 2);
        renderer.color = Color::HSVToRGB(i / 24.0f, 0.7f, 0.9f);
        renderer.color.a = i % 4 == 1 ? 0.5f : 1.0f;
        // The order cycles through five values and so differs from the order of creation: sprite 5
        // goes below sprite 4. Half-transparent sprites make a wrong order visible as a different
        // colour.
        renderer.sortingOrder = i % 5;
    }
    auto& line = CreateObject("Line").AddComponent<LineRenderer>();
    line.SetWidth(0.3f, 0.5f);
    line.SetColors(Color(1, 1, 1, 0.8f), Color::cyan());
    line.numCapVertices = 4;
    const Vector3 points[] = {{-2, -3.5f, 0}, {0, -2.5f, 0}, {2, -3.8f, 0}};
    line.SetPositions(points);
    auto& text = CreateObject("Text").AddComponent<TextMesh>();
    text.text = "Score 120";
    text.fontSize = 30;
    text.characterSize = 0.1f;
    text.gameObject().transform().SetPosition({0, 3.5f, 0});
    // One step is taken before either drawing and none between them, so both renderers see the
    // same scene.
    scene.world.Step(1);

    auto draw = [&](OffscreenDrawing drawing) {
        auto target = RenderTarget::Offscreen(414, 736, drawing);
        {
            // The inner block ends the context's life before the pixels are read back.
            RenderContext context(*target);
            RenderSystem::Of(scene.world.host()).DrawFrame(context);
        }
        return target->ReadPixels();
    };
    const Bitmap ours = draw(OffscreenDrawing::Raster), sdl = draw(OffscreenDrawing::SdlSoftware);
    ASSERT_EQ(ours.pixels.size(), sdl.pixels.size());
    // SDL snaps triangle corners to whole pixels, the raster keeps them where they are: the edges of turned
    // shapes and lines may move by a pixel. Inside shapes (where SDL's 5x5 neighbourhood is all one
    // colour) the two agree.
    const int width = sdl.width;
    // Both images are indexed with SDL's width, so they must have the same layout; both targets
    // are created at 414 x 736.
    auto at = [&](const Bitmap& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y) * width + x];
    };
    int interior = 0, differing = 0, oursDrawn = 0, sdlDrawn = 0;
    const Color32 background(scene.camera->backgroundColor);
    // A margin of two pixels keeps the 5x5 neighbourhood inside the image.
    for (int y = 2; y + 2 < sdl.height; ++y)
        for (int x = 2; x + 2 < width; ++x) {
            // Counted before the skips below, so background and edge pixels take part in the
            // comparison of totals.
            oursDrawn += at(ours, x, y) != background;
            sdlDrawn += at(sdl, x, y) != background;
            const Color32 expected = at(sdl, x, y);
            // Only pixels SDL drew are compared one by one. Anything the raster draws where SDL
            // shows background is caught by the totals at the end.
            if (expected == background) continue;
            bool uniform = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) uniform = uniform && at(sdl, x + dx, y + dy) == expected;
            if (!uniform) continue;
            ++interior;
            const Color32 got = at(ours, x, y);
            const int worst = std::max({std::abs(got.r - expected.r), std::abs(got.g - expected.g),
                                        std::abs(got.b - expected.b), std::abs(got.a - expected.a)});
            // Differences of up to three levels in a channel pass as rounding; the largest channel
            // difference decides.
            if (worst > 3) {
                ++differing;
                // Only the first four mismatches are printed, so a broadly wrong frame does not
                // flood the log, while the count still includes them all.
                if (differing < 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << int(got.r) << " " << int(got.g) << " "
                                  << int(got.b) << ", SDL " << int(expected.r) << " " << int(expected.g)
                                  << " " << int(expected.b);
            }
        }
    // Without this an empty frame would pass, since no interior pixel could differ.
    EXPECT_GT(interior, 20000) << "the scene covers a good part of the frame";
    EXPECT_EQ(differing, 0) << "of " << interior << " pixels inside shapes";
    // The allowance is a fiftieth, or 2 percent, of what SDL drew: 50,000 pixels allow a
    // difference of 1,000, room for edges that move by a pixel.
    EXPECT_NEAR(oursDrawn, sdlDrawn, sdlDrawn / 50) << "about as many pixels drawn";
}

}  // namespace
