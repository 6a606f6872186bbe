/*
 * Draws rectangles, images, coverage masks and triangles into a buffer of ARGB words that the
 * caller owns. Each drawing method first cuts its area to the clip rectangle, then walks it row by
 * row and blends with straight alpha. Where SSE2 is present, groups of four pixels go through lane
 * code and the rest through scalar code; the two must give the same bytes, or seams would show
 * where a row changes from one to the other. BlitScaled keeps its column tables in members, so one
 * Raster cannot serve two such calls at once.
 */
#include "engine/render/detail/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/detail/RenderContext.h"

namespace engine {

namespace {

// x * y / 255 rounded, for bytes; what SDL's blitters compute, without a division.
inline std::uint32_t MulDiv255(std::uint32_t x, std::uint32_t y) {
    // Gives the whole part of x * y / 255: a product of 254 gives 0 and 255 gives 1. Multiplying
    // by 255 changes nothing: for 200, 51001 + 199 = 51200, and the shift gives 200. Since nothing
    // rounds up, the two shares that Blend adds cannot pass 255 together.
    const std::uint32_t product = x * y + 1;
    return (product + (product >> 8)) >> 8;
}

// The channels are not masked, so each must be at most 255 or it would spill into its neighbour.
inline std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight-alpha source over the pixel: SDL_BLENDMODE_BLEND.
inline void Blend(std::uint32_t& pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    // Both shortcuts give what the formula below would. Between them, red at alpha 128 over opaque
    // blue has an inverse of 127 and gives alpha 255, red 128 and blue 127.
    if (a == 255) {
        pixel = Pack(255, r, g, b);
        return;
    }
    if (a == 0) return;
    const std::uint32_t d = pixel, inverse = 255 - a;
    pixel = Pack(a + MulDiv255(d >> 24, inverse), MulDiv255(r, a) + MulDiv255((d >> 16) & 255, inverse),
                 MulDiv255(g, a) + MulDiv255((d >> 8) & 255, inverse),
                 MulDiv255(b, a) + MulDiv255(d & 255, inverse));
}

struct Tint {
    std::uint32_t r, g, b, a;
    bool white() const { return r == 255 && g == 255 && b == 255; }
};

// A texel tinted, then blended; WhiteTint skips the colour multiply.
template <bool WhiteTint>
inline void BlendTexel(std::uint32_t& pixel, std::uint32_t texel, const Tint& tint) {
    std::uint32_t a = texel >> 24;
    // Skipping full alpha is only a saving, as MulDiv255(a, 255) is a; BlendFour may therefore
    // multiply every time and still match.
    if (tint.a != 255) a = MulDiv255(a, tint.a);
    if (a == 0) return;
    std::uint32_t r = (texel >> 16) & 255, g = (texel >> 8) & 255, b = texel & 255;
    if constexpr (!WhiteTint) {
        r = MulDiv255(r, tint.r);
        g = MulDiv255(g, tint.g);
        b = MulDiv255(b, tint.b);
    }
    Blend(pixel, r, g, b, a);
}

#if defined(__SSE2__)
// x / 255 rounded in each 16-bit lane, as MulDiv255 computes it.
inline __m128i Div255Lanes(__m128i product) {
    // The largest product, 65025, grows to 65026 + 254 = 65280, which still fits in 16 bits. It
    // would be negative as a signed number, so the shifts must be the logical ones.
    product = _mm_add_epi16(product, _mm_set1_epi16(1));
    return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
}

// Two pixels widened to 16-bit lanes (B, G, R, A each), tinted and blended: the same arithmetic as
// BlendTexel, so both give the same bytes.
inline __m128i BlendTwo(__m128i texels, __m128i pixels, __m128i tint, __m128i alphaLanes) {
    const __m128i tinted = Div255Lanes(_mm_mullo_epi16(texels, tint));
    // Copies lane 3 of each pixel, its tinted alpha, over that pixel's four lanes, so one multiply
    // weights all channels.
    __m128i alpha = _mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    // The alpha lane takes the source alpha whole: a + d (255 - a) / 255.
    const __m128i sourceFactor =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
    // The two shares of a lane add up to at most 255, so the result can be packed to bytes without
    // being cut.
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255Lanes(_mm_mullo_epi16(tinted, sourceFactor)),
                         Div255Lanes(_mm_mullo_epi16(pixels, inverse)));
}
#endif

#if defined(__SSE2__)
// A tint spread over 16-bit lanes, with the constants the four-pixel blend needs.
struct TintLanes {
    // The lanes run blue, green, red, alpha because a word's lowest byte is unpacked first.
    // Callers build this once for a whole row or shape instead of once for each four pixels.
    explicit TintLanes(const Tint& tint)
        : tint(_mm_setr_epi16(static_cast<short>(tint.b), static_cast<short>(tint.g),
                              static_cast<short>(tint.r), static_cast<short>(tint.a),
                              static_cast<short>(tint.b), static_cast<short>(tint.g),
                              static_cast<short>(tint.r), static_cast<short>(tint.a))),
          opaque(tint.a == 255),
          white(tint.white()) {}
    __m128i tint;
    __m128i zero = _mm_setzero_si128();
    __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    bool opaque, white;
};

// Four texels tinted and blended over four pixels: what BlendTexel gives each, to the bit.
inline void BlendFour(std::uint32_t* pixels, __m128i source, const TintLanes& lanes) {
    // A mask of 0xFFFF means all sixteen bytes compared equal, that is, all four texels passed. A
    // single texel that differs sends the group on to the next case.
    const __m128i sourceAlpha = _mm_and_si128(source, lanes.alphaBytes);
    // Runs of transparent texels (around round shapes) leave the pixels alone.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sourceAlpha, lanes.zero)) == 0xFFFF) return;
    __m128i* target = reinterpret_cast<__m128i*>(pixels);
    if (lanes.opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(sourceAlpha, lanes.alphaBytes)) == 0xFFFF) {
        // Opaque texels under an opaque tint cover the pixels whatever they held: the tinted texels are
        // the result (what the blend gives at alpha 255, to the bit).
        if (lanes.white) {
            _mm_storeu_si128(target, source);
        } else {
            const __m128i low =
                Div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(source, lanes.zero), lanes.tint));
            const __m128i high =
                Div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(source, lanes.zero), lanes.tint));
            _mm_storeu_si128(target, _mm_packus_epi16(low, high));
        }
        return;
    }
    // Unaligned loads and stores are needed because a span may begin at any pixel.
    const __m128i destination = _mm_loadu_si128(target);
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(source, lanes.zero),
                                 _mm_unpacklo_epi8(destination, lanes.zero), lanes.tint, lanes.alphaLanes);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(source, lanes.zero),
                                  _mm_unpackhi_epi8(destination, lanes.zero), lanes.tint, lanes.alphaLanes);
    _mm_storeu_si128(target, _mm_packus_epi16(low, high));
}
#endif

// count texels, each tinted and blended over the next pixel.
void BlendRow(std::uint32_t* pixels, const std::uint32_t* texels, int count, const Tint& tint) {
    int i = 0;
#if defined(__SSE2__)
    const TintLanes lanes(tint);
    for (; i + 4 <= count; i += 4)
        BlendFour(pixels + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)), lanes);
#endif
    // Finishes the up to three pixels left after the groups of four, or the whole row where SSE2
    // is absent.
    for (; i < count; ++i) BlendTexel<false>(pixels[i], texels[i], tint);
}

// The four texels around (u, v) in texels (centres at +0.5), weighted; edges clamp.
inline std::uint32_t SampleBilinear(const RasterImage& image, float u, float v) {
    // Moving by half a texel makes whole numbers fall on texel centres: u = 1.0 becomes 0.5, which
    // gives texels 0 and 1 at weight 128 each.
    const float x = u - 0.5f, y = v - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int wx = static_cast<int>((x - fx) * 256.0f), wy = static_cast<int>((y - fy) * 256.0f);
    const int maxX = image.width - 1, maxY = image.height - 1;
    // Past an edge both columns clamp to the same texel, so the weight no longer matters. For u =
    // 0.2 the columns are -1 and 0, and both become 0.
    const int x0 = std::clamp(static_cast<int>(fx), 0, maxX),
              x1 = std::clamp(static_cast<int>(fx) + 1, 0, maxX);
    const int y0 = std::clamp(static_cast<int>(fy), 0, maxY),
              y1 = std::clamp(static_cast<int>(fy) + 1, 0, maxY);
    const std::uint32_t* row0 = image.pixels.data() + static_cast<std::size_t>(y0) * image.width;
    const std::uint32_t* row1 = image.pixels.data() + static_cast<std::size_t>(y1) * image.width;
    const std::uint32_t p00 = row0[x0], p10 = row0[x1], p01 = row1[x0], p11 = row1[x1];
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int top =
            static_cast<int>((p00 >> shift) & 255) * (256 - wx) + static_cast<int>((p10 >> shift) & 255) * wx;
        const int bottom =
            static_cast<int>((p01 >> shift) & 255) * (256 - wx) + static_cast<int>((p11 >> shift) & 255) * wx;
        // The weights of the four texels add up to 65536, so adding half of that before the shift
        // rounds to the nearest value.
        const int value = (top * (256 - wy) + bottom * wy + (1 << 15)) >> 16;
        result |= static_cast<std::uint32_t>(std::min(value, 255)) << shift;
    }
    return result;
}

// Two channels a word (red and blue, or alpha and green) mixed at once: a * (256 - w) + b * w over 256.
inline std::uint32_t LerpPairs(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    // A sum is at most 255 * 256 = 65280, so the lower channel cannot carry into the upper one.
    // The mask removes the upper channel's fraction, which the shift moves down. Mixing 200 and
    // 100 at weight 64 gives 44800 >> 8 = 175.
    return ((a * (256 - weight) + b * weight) >> 8) & 0x00FF00FFu;
}

// The four texels around a point weighted by its place among them (0..256 each way).
inline std::uint32_t Lerp2D(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                            std::uint32_t wx, std::uint32_t wy) {
    // Alpha and green are shifted down to mix in the same bit positions as red and blue, then
    // shifted back. The fraction is dropped after each of the two mixes, whereas SampleBilinear
    // rounds once at the end, so results here can be slightly lower.
    constexpr std::uint32_t pairs = 0x00FF00FFu;
    const std::uint32_t topRB = LerpPairs(p00 & pairs, p10 & pairs, wx);
    const std::uint32_t topAG = LerpPairs((p00 >> 8) & pairs, (p10 >> 8) & pairs, wx);
    const std::uint32_t bottomRB = LerpPairs(p01 & pairs, p11 & pairs, wx);
    const std::uint32_t bottomAG = LerpPairs((p01 >> 8) & pairs, (p11 >> 8) & pairs, wx);
    return LerpPairs(topRB, bottomRB, wy) | (LerpPairs(topAG, bottomAG, wy) << 8);
}

#if defined(__SSE2__)
// Lerp2D's mix of two texels, a * (256 - w) + b * w over 256, in each 16-bit lane: the sum stays within
// 16 bits (at most 255 * 256), so the bytes are the same.
inline __m128i MixLanes(__m128i a, __m128i b, __m128i weight) {
    // Weights run from 0 to 256 inclusive, and at 256 the left side drops out completely.
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), weight);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, inverse), _mm_mullo_epi16(b, weight)), 8);
}
#endif

inline std::uint32_t ToByte(float value) {
    // Adding a half before the cut rounds to nearest, so 127.5 becomes 128. The clamp catches
    // interpolated colours that stray just outside the byte range.
    return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

}  // namespace

RasterImage RasterImage::FromColor32(const Color32* pixels, int width, int height) {
    RasterImage image;
    image.width = width;
    image.height = height;
    // The input must hold width * height pixels with no gap between rows. One factor is widened
    // first so that the product is not computed in int.
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Pack(pixels[i].a, pixels[i].r, pixels[i].g, pixels[i].b);
    return image;
}

RasterImage RasterImage::FromArgb(const void* pixels, int width, int height, int pitchBytes) {
    RasterImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    // Copying by rows drops any padding at the end of a source row, as pitchBytes may exceed width
    // * 4. The source must already hold 32-bit words in the layout Pack makes.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * width,
                    static_cast<const unsigned char*>(pixels) + static_cast<std::size_t>(y) * pitchBytes,
                    static_cast<std::size_t>(width) * 4);
    return image;
}

// Only the pointer is kept, so the buffer must outlive the raster. The pitch counts pixels, not
// bytes, and may differ from the width.
Raster::Raster(std::uint32_t* pixels, int width, int height, int pitchPixels)
    : pixels(pixels), width(width), height(height), pitch(pitchPixels), clipX1(width), clipY1(height) {}

// The far edges are clamped against the near ones already stored, so a reversed range becomes
// empty: at width 100, 80 to 50 turns into 80 to 80. The drawing methods rely on the clip lying
// inside the buffer, as they make no other bounds check on it.
void Raster::SetClip(int x0, int y0, int x1, int y1) {
    clipX0 = std::clamp(x0, 0, width);
    clipY0 = std::clamp(y0, 0, height);
    clipX1 = std::clamp(x1, clipX0, width);
    clipY1 = std::clamp(y1, clipY0, height);
}

void Raster::ClearClip() { SetClip(0, 0, width, height); }

void Raster::Fill(int x, int y, int w, int h, Color32 color, bool blend) {
    const int x0 = std::max(x, clipX0), y0 = std::max(y, clipY0);
    // The sum is made in 64 bits because a huge w, meant to reach the far edge, would overflow
    // int. After the minimum with the clip edge it fits again.
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, clipX1));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, clipY1));
    if (x0 >= x1 || y0 >= y1) return;
    if (blend && color.a == 0) return;
    const std::uint32_t packed = Pack(color.a, color.r, color.g, color.b);
    // Without blending the word replaces the pixel, alpha included, so a transparent colour can be
    // used to clear an area.
    if (!blend || color.a == 255) {
        for (int row = y0; row < y1; ++row) {
            std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
            std::fill(line + x0, line + x1, blend ? (packed | 0xFF000000u) : packed);
        }
        return;
    }
    // A translucent panel (a dimmed backdrop covers the whole screen): the colour's share is the same
    // for every pixel, so only the pixel's share is computed, four pixels at a time.
    const std::uint32_t inverse = 255 - color.a;
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        int column = x0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        // The alpha lane takes color.a itself, not a product, as Blend adds the source alpha
        // whole.
        const __m128i share = _mm_setr_epi16(
            static_cast<short>(MulDiv255(color.b, color.a)), static_cast<short>(MulDiv255(color.g, color.a)),
            static_cast<short>(MulDiv255(color.r, color.a)), static_cast<short>(color.a),
            static_cast<short>(MulDiv255(color.b, color.a)), static_cast<short>(MulDiv255(color.g, color.a)),
            static_cast<short>(MulDiv255(color.r, color.a)), static_cast<short>(color.a));
        const __m128i inverseLanes = _mm_set1_epi16(static_cast<short>(inverse));
        for (; column + 4 <= x1; column += 4) {
            __m128i* target = reinterpret_cast<__m128i*>(line + column);
            const __m128i destination = _mm_loadu_si128(target);
            const __m128i low = _mm_add_epi16(
                share, Div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(destination, zero), inverseLanes)));
            const __m128i high = _mm_add_epi16(
                share, Div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(destination, zero), inverseLanes)));
            _mm_storeu_si128(target, _mm_packus_epi16(low, high));
        }
#endif
        // Takes the columns left over from the groups of four; Blend splits the sum the same way,
        // so the bytes match.
        for (; column < x1; ++column) Blend(line[column], color.r, color.g, color.b, color.a);
    }
}

void Raster::Blit(const RasterImage& image, int x, int y, Color32 tint) {
    const int x0 = std::max(x, clipX0), y0 = std::max(y, clipY0);
    const int x1 = std::min(x + image.width, clipX1), y1 = std::min(y + image.height, clipY1);
    if (x0 >= x1 || y0 >= y1 || tint.a == 0) return;
    const Tint t{tint.r, tint.g, tint.b, tint.a};
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        // The pointer is shifted back by x so that target columns index the texels directly. An
        // image at x = -3 has its texel 3 read for column 0.
        const std::uint32_t* source =
            image.pixels.data() + static_cast<std::size_t>(row - y) * image.width - x;
        BlendRow(line + x0, source + x0, x1 - x0, t);
    }
}

void Raster::BlitScaled(const RasterImage& image, float x, float y, float w, float h, Color32 tint,
                        bool flipX, bool flipY, RasterSampling sampling) {
    // Writing !(w > 0) instead of w <= 0 also turns away NaN.
    if (image.width <= 0 || image.height <= 0 || !(w > 0) || !(h > 0) || tint.a == 0) return;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    // A pixel belongs to the area when its centre does, with the left edge included and the right
    // one not, so images that share an edge neither overlap nor leave a gap. From 2.3 to 5.3 the
    // columns are 2, 3 and 4. The clamp precedes the cast because converting a float outside int's
    // range is undefined.
    auto firstAtOrAfter = [](float edge, int low, int high) {
        return static_cast<int>(
            std::ceil(std::clamp(edge - 0.5f, static_cast<float>(low), static_cast<float>(high))));
    };
    const int x0 = firstAtOrAfter(x, clipX0, clipX1), x1 = firstAtOrAfter(x + w, clipX0, clipX1);
    const int y0 = firstAtOrAfter(y, clipY0, clipY1), y1 = firstAtOrAfter(y + h, clipY0, clipY1);
    if (x0 >= x1 || y0 >= y1) return;
    const int count = x1 - x0;
    // Taken from the full size and not the clipped one, so clipping hides part of the image
    // without squeezing it.
    const float texelsPerColumn = image.width / w, texelsPerRow = image.height / h;
    // Where a pixel centre falls in the image, in texels, mirrored when flipped.
    auto columnU = [&](int column) {
        // With 16 texels drawn 32 wide from x = 0, column 0 has u = 0.25 and reads texel 0;
        // flipped, u is 15.75 and it reads texel 15.
        const float u = (static_cast<float>(column) + 0.5f - x) * texelsPerColumn;
        return flipX ? static_cast<float>(image.width) - u : u;
    };
    auto rowV = [&](int row) {
        const float v = (static_cast<float>(row) + 0.5f - y) * texelsPerRow;
        return flipY ? static_cast<float>(image.height) - v : v;
    };
    const Tint t{tint.r, tint.g, tint.b, tint.a};
#if defined(__SSE2__)
    const TintLanes lanes(t);
#endif
    if (sampling == RasterSampling::Nearest) {
        // The texel column depends only on the pixel column, so it is worked out once here and
        // reused for every row. The clamp covers positions that land exactly on the far edge, such
        // as a flipped u of 0.
        columnTexels.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k)
            columnTexels[k] = std::clamp(static_cast<int>(columnU(x0 + k)), 0, image.width - 1);
        for (int row = y0; row < y1; ++row) {
            const int texelRow = std::clamp(static_cast<int>(rowV(row)), 0, image.height - 1);
            const std::uint32_t* source =
                image.pixels.data() + static_cast<std::size_t>(texelRow) * image.width;
            std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch + x0;
            const int* columns = columnTexels.data();
            int k = 0;
#if defined(__SSE2__)
            // Each four texels fetched go straight into the four-pixel blend.
            for (; k + 4 <= count; k += 4) {
                BlendFour(line + k,
                          _mm_setr_epi32(static_cast<int>(source[columns[k]]),
                                         static_cast<int>(source[columns[k + 1]]),
                                         static_cast<int>(source[columns[k + 2]]),
                                         static_cast<int>(source[columns[k + 3]])),
                          lanes);
            }
#endif
            for (; k < count; ++k) BlendTexel<false>(line[k], source[columns[k]], t);
        }
        return;
    }
    // Bilinear: the two columns and the weight of the right one (0..256) for every pixel column, as
    // SampleBilinear picks them.
    columnTexels.resize(static_cast<std::size_t>(count) * 2);
    columnWeights.resize(static_cast<std::size_t>(count));
    // Left and right columns are stored in pairs, at 2k and 2k + 1. With 16 texels drawn 32 wide,
    // column 0 has u = -0.25: the floor is -1, the weight 192, and both columns clamp to texel 0.
    for (int k = 0; k < count; ++k) {
        const float u = columnU(x0 + k) - 0.5f, floor = std::floor(u);
        columnWeights[k] = static_cast<int>((u - floor) * 256.0f);
        columnTexels[2 * k] = std::clamp(static_cast<int>(floor), 0, image.width - 1);
        columnTexels[2 * k + 1] = std::clamp(static_cast<int>(floor) + 1, 0, image.width - 1);
    }
    for (int row = y0; row < y1; ++row) {
        const float v = rowV(row) - 0.5f, floor = std::floor(v);
        const int wy = static_cast<int>((v - floor) * 256.0f);
        const int top = std::clamp(static_cast<int>(floor), 0, image.height - 1);
        const int bottom = std::clamp(static_cast<int>(floor) + 1, 0, image.height - 1);
        const std::uint32_t* row0 = image.pixels.data() + static_cast<std::size_t>(top) * image.width;
        const std::uint32_t* row1 = image.pixels.data() + static_cast<std::size_t>(bottom) * image.width;
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch + x0;
        int k = 0;
#if defined(__SSE2__)
        // Four pixels at a time: their sixteen texels mixed in 16-bit lanes, then blended.
        const __m128i rowWeight = _mm_set1_epi16(static_cast<short>(wy));
        for (; k + 4 <= count; k += 4) {
            const int* c = columnTexels.data() + 2 * k;
            // Steps over the pairs by two: first = 0 collects the left texels of four pixels, and
            // first = 1 the right ones.
            auto gather = [&](const std::uint32_t* texels, int first) {
                return _mm_setr_epi32(
                    static_cast<int>(texels[c[first]]), static_cast<int>(texels[c[first + 2]]),
                    static_cast<int>(texels[c[first + 4]]), static_cast<int>(texels[c[first + 6]]));
            };
            const __m128i topLeft = gather(row0, 0), topRight = gather(row0, 1);
            const __m128i bottomLeft = gather(row1, 0), bottomRight = gather(row1, 1);
            // Transparent around the glyphs and shapes: nothing to mix or blend.
            const __m128i any =
                _mm_or_si128(_mm_or_si128(topLeft, topRight), _mm_or_si128(bottomLeft, bottomRight));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, lanes.zero)) == 0xFFFF) continue;
            const int* w = columnWeights.data() + k;
            // Each register holds two pixels, so a pixel's column weight fills its own four lanes.
            // The row weight is the same for all of them.
            auto weights = [](int first, int second) {
                const auto a = static_cast<short>(first), b = static_cast<short>(second);
                return _mm_setr_epi16(a, a, a, a, b, b, b, b);
            };
            // Pixels 0 and 1 from the low halves of the texels, 2 and 3 from the high ones.
            auto mix = [&](__m128i columnWeight, auto widen) {
                const __m128i upper = MixLanes(widen(topLeft), widen(topRight), columnWeight);
                const __m128i lower = MixLanes(widen(bottomLeft), widen(bottomRight), columnWeight);
                return MixLanes(upper, lower, rowWeight);
            };
            const __m128i low = mix(weights(w[0], w[1]),
                                    [&](__m128i texels) { return _mm_unpacklo_epi8(texels, lanes.zero); });
            const __m128i high = mix(weights(w[2], w[3]),
                                     [&](__m128i texels) { return _mm_unpackhi_epi8(texels, lanes.zero); });
            // The mixed lanes are at most 255, so packing keeps their values and puts the four
            // pixels back in order.
            BlendFour(line + k, _mm_packus_epi16(low, high), lanes);
        }
#endif
        for (; k < count; ++k) {
            const int left = columnTexels[2 * k], right = columnTexels[2 * k + 1];
            const std::uint32_t p00 = row0[left], p10 = row0[right], p01 = row1[left], p11 = row1[right];
            // Tests the whole words, as the lane code does: four zero texels would mix to zero and
            // leave the pixel as it was.
            if ((p00 | p10 | p01 | p11) == 0) continue;
            BlendTexel<false>(line[k],
                              Lerp2D(p00, p10, p01, p11, static_cast<std::uint32_t>(columnWeights[k]),
                                     static_cast<std::uint32_t>(wy)),
                              t);
        }
    }
}

// The coverage holds one byte for each pixel, w to a row, and is indexed from the unclipped
// corner, so clipping does not shift the mask.
void Raster::FillCovered(int x, int y, int w, int h, const std::uint8_t* coverage, Color32 color) {
    const int x0 = std::max(x, clipX0), y0 = std::max(y, clipY0);
    const int x1 = std::min(x + w, clipX1), y1 = std::min(y + h, clipY1);
    if (x0 >= x1 || y0 >= y1 || color.a == 0) return;
    const std::uint32_t opaque = Pack(255, color.r, color.g, color.b);
    for (int row = y0; row < y1; ++row) {
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        const std::uint8_t* cover = coverage + static_cast<std::size_t>(row - y) * w - x;
        for (int column = x0; column < x1; ++column) {
            const std::uint32_t amount = cover[column];
            if (amount == 0) continue;
            if (amount == 255 && color.a == 255) {
                line[column] = opaque;
                continue;
            }
            // Coverage scales the colour's alpha: 128 of 255 with alpha 128 blends at 64.
            Blend(line[column], color.r, color.g, color.b,
                  amount == 255 ? color.a : MulDiv255(amount, color.a));
        }
    }
}

void Raster::Triangles(const RasterImage* image, const Vertex2D* vertices, int vertexCount,
                       const int* indices, int indexCount, RasterSampling sampling) {
    if (image && (image->width <= 0 || image->height <= 0)) return;
    const float textureWidth = image ? static_cast<float>(image->width) : 0.0f;
    const float textureHeight = image ? static_cast<float>(image->height) : 0.0f;
    // Texture coordinates go from fractions to texels and colours to the 0..255 range here, so
    // that Triangle can interpolate both without converting at each pixel.
    auto corner = [&](int index) {
        const Vertex2D& vertex = vertices[index];
        const Color32 color(vertex.color);
        return Corner{vertex.position.x,           vertex.position.y,           vertex.uv.x * textureWidth,
                      vertex.uv.y * textureHeight, static_cast<float>(color.r), static_cast<float>(color.g),
                      static_cast<float>(color.b), static_cast<float>(color.a)};
    };
    const int count = indices ? indexCount : vertexCount;
    // Without indices, each three vertices in a row form a triangle. One or two left over at the
    // end are ignored.
    for (int i = 0; i + 2 < count; i += 3) {
        const int i0 = indices ? indices[i] : i, i1 = indices ? indices[i + 1] : i + 1,
                  i2 = indices ? indices[i + 2] : i + 2;
        // An index out of range drops only its own triangle, and the rest are still drawn.
        if (std::min({i0, i1, i2}) < 0 || std::max({i0, i1, i2}) >= vertexCount) continue;
        Triangle(image, corner(i0), corner(i1), corner(i2), sampling);
    }
}

// Scanline rasterisation with pixel centres at +0.5. Each row's span comes from where the edges cross
// it, computed the same way for both triangles sharing an edge, and spans include their left end only:
// the triangles of a quad or a strip meet without gaps or doubly blended pixels.
void Raster::Triangle(const RasterImage* image, Corner a, Corner b, Corner c, RasterSampling sampling) {
    for (const Corner* p : {&a, &b, &c})
        if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
    // Twice the area, with a sign that depends on the winding. Both windings are drawn: the
    // gradients divide by the signed value, so the sign cancels out.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // Too thin a triangle would make the gradients blow up. Written this way the test also stops a
    // NaN area.
    if (!(std::fabs(area) > 1e-9f)) return;
    // Attribute f at (x, y) = f(a) + dx (x - a.x) + dy (y - a.y).
    auto gradient = [&](float fa, float fb, float fc) {
        // For a (0, 0), b (10, 0) and c (0, 10) the area is 100; with u of 0, 20 and 0, dx is 20 *
        // 10 / 100 = 2 and dy is 0.
        return std::pair<float, float>{((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) / area,
                                       ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) / area};
    };
    const auto [dudx, dudy] = gradient(a.u, b.u, c.u);
    const auto [dvdx, dvdy] = gradient(a.v, b.v, c.v);
    const bool uniformColor = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b &&
                              a.b == c.b && a.a == b.a && a.a == c.a;
    const auto [drdx, drdy] = gradient(a.r, b.r, c.r);
    const auto [dgdx, dgdy] = gradient(a.g, b.g, c.g);
    const auto [dbdx, dbdy] = gradient(a.b, b.b, c.b);
    const auto [dadx, dady] = gradient(a.a, b.a, c.a);

    const Corner* v0 = &a;
    const Corner* v1 = &b;
    const Corner* v2 = &c;
    // Three swaps order the corners from top to bottom. Only pointers move, as the gradients are
    // measured from a and need it to stay in place. The order also gives an edge shared by two
    // triangles the same start and end in both, so its crossings come out equal.
    if (v1->y < v0->y) std::swap(v0, v1);
    if (v2->y < v1->y) std::swap(v1, v2);
    if (v1->y < v0->y) std::swap(v0, v1);

    auto firstAtOrAfter = [](float edge, int low, int high) {
        // The first pixel whose centre is at or past the edge, kept inside [low, high].
        return static_cast<int>(
            std::ceil(std::clamp(edge - 0.5f, static_cast<float>(low), static_cast<float>(high))));
    };
    const int rowBegin = firstAtOrAfter(v0->y, clipY0, clipY1);
    const int rowEnd = firstAtOrAfter(v2->y, clipY0, clipY1);
    // The edge must have some height. The rows see to that: their centres lie from v0's y up to
    // but not including v2's, and the choice between the short edges at v1's y leaves out a flat
    // one.
    auto crossing = [](const Corner* p, const Corner* q, float y) {
        return p->x + (y - p->y) * (q->x - p->x) / (q->y - p->y);
    };

    const Tint uniformTint{ToByte(a.r), ToByte(a.g), ToByte(a.b), ToByte(a.a)};
    const float maxUf = image ? static_cast<float>(image->width - 1) : 0.0f;
    const float maxVf = image ? static_cast<float>(image->height - 1) : 0.0f;
    for (int row = rowBegin; row < rowEnd; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float xLong = crossing(v0, v2, y);
        const float xShort = y < v1->y ? crossing(v0, v1, y) : crossing(v1, v2, y);
        const int begin = firstAtOrAfter(std::min(xLong, xShort), clipX0, clipX1);
        const int end = firstAtOrAfter(std::max(xLong, xShort), clipX0, clipX1);
        if (begin >= end) continue;
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
        // Attributes are evaluated afresh at the first visible pixel centre of each row, so
        // clipping does not move the texture and stepping errors do not build up from row to row.
        const float dx = static_cast<float>(begin) + 0.5f - a.x, dy = y - a.y;
        float u = a.u + dudx * dx + dudy * dy, v = a.v + dvdx * dx + dvdy * dy;
        float r = a.r + drdx * dx + drdy * dy, g = a.g + dgdx * dx + dgdy * dy;
        float bl = a.b + dbdx * dx + dbdy * dy, al = a.a + dadx * dx + dady * dy;
        if (image && uniformColor && sampling == RasterSampling::Nearest) {
            // The common case (a turned sprite): gather the texels of a stretch, then blend them as a row.
            // Texel positions step in 16.16 fixed point: images are at most a few thousand texels wide.
            std::uint32_t texels[64];
            // The upper 16 bits hold the texel and the lower ones the fraction: 1.5 becomes 98304,
            // and >> 16 gives 1. Clamping before the cast keeps the start near the image.
            std::int32_t uFixed = static_cast<std::int32_t>(std::clamp(u, -1.0f, maxUf + 1.0f) * 65536.0f);
            std::int32_t vFixed = static_cast<std::int32_t>(std::clamp(v, -1.0f, maxVf + 1.0f) * 65536.0f);
            const std::int32_t uStep = static_cast<std::int32_t>(dudx * 65536.0f);
            const std::int32_t vStep = static_cast<std::int32_t>(dvdx * 65536.0f);
            const int maxU = image->width - 1, maxV = image->height - 1;
            const std::uint32_t* source = image->pixels.data();
            const auto stride = static_cast<std::size_t>(image->width);
            // Whether a position (and so every one between two such) falls inside the image.
            auto within = [](std::int64_t fixed, int maxTexel) {
                return fixed >= 0 && (fixed >> 16) <= maxTexel;
            };
#if defined(__SSE2__)
            const TintLanes lanes(uniformTint);
#endif
            for (int column = begin; column < end;) {
                // A stretch is limited to 64 pixels, the room in texels.
                const int count = std::min(end - column, 64);
                // Computed in 64 bits, since a steep step times the count could overflow 32.
                const std::int64_t uLast = uFixed + static_cast<std::int64_t>(uStep) * (count - 1);
                const std::int64_t vLast = vFixed + static_cast<std::int64_t>(vStep) * (count - 1);
                if (within(uFixed, maxU) && within(uLast, maxU) && within(vFixed, maxV) &&
                    within(vLast, maxV)) {
                    // The whole stretch lies on the image (steps are linear): no clamping, and each four
                    // texels fetched are blended at once.
                    auto fetch = [&] {
                        const std::uint32_t texel = source[static_cast<std::size_t>(vFixed >> 16) * stride +
                                                           static_cast<std::size_t>(uFixed >> 16)];
                        uFixed += uStep;
                        vFixed += vStep;
                        return texel;
                    };
                    int k = 0;
#if defined(__SSE2__)
                    for (; k + 4 <= count; k += 4) {
                        // Each fetch moves the position on, so the calls must run left to right.
                        // Separate declarations guarantee that; as arguments of _mm_setr_epi32
                        // their order would be unspecified.
                        const std::uint32_t t0 = fetch(), t1 = fetch(), t2 = fetch(), t3 = fetch();
                        BlendFour(line + column + k,
                                  _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1),
                                                 static_cast<int>(t2), static_cast<int>(t3)),
                                  lanes);
                    }
#endif
                    for (; k < count; ++k) BlendTexel<false>(line[column + k], fetch(), uniformTint);
                    column += count;
                    // The stretch is already blended, so the BlendRow below must be skipped or it
                    // would be blended twice.
                    continue;
                } else {
                    for (int k = 0; k < count; ++k) {
                        // A position left of the image or above it gives a negative index, which
                        // clamps to 0, so the border texels are repeated outwards.
                        const int tu = std::clamp(uFixed >> 16, 0, maxU),
                                  tv = std::clamp(vFixed >> 16, 0, maxV);
                        texels[k] = source[static_cast<std::size_t>(tv) * stride + tu];
                        uFixed += uStep;
                        vFixed += vStep;
                    }
                }
                BlendRow(line + column, texels, count, uniformTint);
                column += count;
            }
            continue;
        }
        for (int column = begin; column < end; ++column) {
            // With equal corner colours the tint computed once is used, which saves four
            // conversions for each pixel.
            const Tint tint = uniformColor ? uniformTint : Tint{ToByte(r), ToByte(g), ToByte(bl), ToByte(al)};
            if (!image) {
                Blend(line[column], tint.r, tint.g, tint.b, tint.a);
            } else {
                std::uint32_t texel;
                if (sampling == RasterSampling::Nearest) {
                    // Clamped as a float first, so that a coordinate far outside is within int's
                    // range when cast.
                    const int tu = static_cast<int>(std::clamp(u, 0.0f, maxUf));
                    const int tv = static_cast<int>(std::clamp(v, 0.0f, maxVf));
                    texel = image->pixels[static_cast<std::size_t>(tv) * image->width + tu];
                } else {
                    texel = SampleBilinear(*image, u, v);
                }
                BlendTexel<false>(line[column], texel, tint);
            }
            // The steps must run for every pixel, including those whose texel was transparent, or
            // the rest of the row would read from the wrong place.
            u += dudx;
            v += dvdx;
            r += drdx;
            g += dgdx;
            bl += dbdx;
            al += dadx;
        }
    }
}

}  // namespace engine
