// Raster: draws straight into 32-bit ARGB pixels in memory (the in-memory target's surface). SDL's
// software renderer spends ~10 ns a pixel on tinted, blended blits and far more on textured triangles;
// this does the same work with integer blending and fast paths for opaque and transparent texels.
// Blending follows SDL's: the texel is tinted, then laid over the pixel with its alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct Vertex2D;

// An image for the raster: one 32-bit word a pixel, alpha in the top byte then red, green, blue
// (straight alpha), top row first.
struct RasterImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // From row-major Color32 pixels (a sprite's), tightly packed.
    static RasterImage FromColor32(const Color32* pixels, int width, int height);
    // From ARGB words, pitchBytes apart.
    static RasterImage FromArgb(const void* pixels, int width, int height, int pitchBytes);
};

enum class RasterSampling { Nearest, Bilinear };

class Raster {
public:
    // Borrows pixels, width x height, rows pitchPixels words apart.
    Raster(std::uint32_t* pixels, int width, int height, int pitchPixels);

    // Later drawing stays inside [x0, x1) x [y0, y1), within the target.
    void SetClip(int x0, int y0, int x1, int y1);
    void ClearClip();

    // A rectangle of pixels; opaque copy or blended.
    void Fill(int x, int y, int width, int height, Color32 color, bool blend);
    // The image unscaled with its top-left at (x, y), each texel tinted (multiplied) and blended.
    void Blit(const RasterImage& image, int x, int y, Color32 tint);
    // The image stretched, and mirrored when asked, over an upright rectangle in target pixels: a span
    // blitter for what would otherwise be two triangles. It covers the pixels whose centres lie inside,
    // as Triangles does, and samples the same texels (Nearest), or the four around (Bilinear).
    void BlitScaled(const RasterImage& image, float x, float y, float width, float height, Color32 tint,
                    bool flipX = false, bool flipY = false,
                    RasterSampling sampling = RasterSampling::Nearest);
    // The colour blended over a rectangle with a coverage (0..255) for each of its pixels, row-major.
    void FillCovered(int x, int y, int width, int height, const std::uint8_t* coverage, Color32 color);
    // Triangles in target pixels (top-left origin), three indices each (none: vertices three by three).
    // Colours are interpolated and multiply the texels; no image: plain colour.
    void Triangles(const RasterImage* image, const Vertex2D* vertices, int vertexCount, const int* indices,
                   int indexCount, RasterSampling sampling = RasterSampling::Nearest);

private:
    struct Corner {
        float x, y;
        float u, v;  // texels
        float r, g, b, a;
    };
    void Triangle(const RasterImage* image, Corner a, Corner b, Corner c, RasterSampling sampling);

    std::uint32_t* pixels;
    int width, height, pitch;
    // Scratch for BlitScaled, kept to spare an allocation a draw.
    std::vector<int> columnTexels, columnWeights;
    int clipX0 = 0, clipY0 = 0, clipX1, clipY1;
};

}  // namespace engine
