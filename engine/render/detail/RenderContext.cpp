#include "engine/render/detail/RenderContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/detail/SdlLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/RenderTarget.h"

namespace engine {

static_assert(sizeof(SDL_Vertex) == 20, "the batch vertex mirrors SDL_Vertex");

// ---- RenderTarget ----

namespace {

// SDL's fast blitters (blend and colour modulation) cover ARGB8888 on both sides; other 32-bit layouts
// fall to a per-pixel slow path. The in-memory target and every texture use it.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Sprite images kept per target, beyond those at their own size.
constexpr std::size_t kSizedImageBytes = 32u << 20;
// A shape's image of more pixels than this, needed while the sprite already has one at another size (a
// giant zooming in), is rasterised a few bands a frame and the other one drawn meanwhile: rasterising it
// at once would cost a frame several milliseconds. A frame spends at most about kProgressivePixelsPerFrame
// pixels on such images.
constexpr long long kProgressivePixels = 16384;
constexpr long long kProgressivePixelsPerFrame = 65536;
constexpr std::uint64_t kPendingFrames = 30;
// How far (a natural log of the ratio, each way) an image may be from the size drawn to stand in for it.
const float kFallbackRatio = std::log(1.5f);
constexpr int kLargestRaster = 2048;
// Pixels of a row the mask fade decides on at once.
constexpr int kMaskTile = 16;

// The size, on a ladder of quarter octaves from the sprite's own, at or above width x height.
std::pair<int, int> StepSize(const Sprite& sprite, int width, int height) {
    const float scale =
        std::max(static_cast<float>(width) / sprite.width(), static_cast<float>(height) / sprite.height());
    const float step = std::exp2(std::ceil(std::log2(std::max(scale, 1e-3f)) * 4.0f - 1e-3f) / 4.0f);
    return {std::clamp(static_cast<int>(std::ceil(sprite.width() * step)), 1, kLargestRaster),
            std::clamp(static_cast<int>(std::ceil(sprite.height() * step)), 1, kLargestRaster)};
}

// A texture of 32-bit pixels. Streaming, because the software renderer run-length encodes static
// textures and encodes again whenever their colour or alpha modulation changes, which is every draw.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const void* pixels, int width, int height, int pitch) {
    SDL_Texture* texture =
        detail::Sdl().SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    detail::Sdl().SDL_UpdateTexture(texture, nullptr, pixels, pitch);
    detail::Sdl().SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    detail::Sdl().SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Surface* converted = detail::Sdl().SDL_ConvertSurfaceFormat(surface, kTextureFormat, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture =
        MakeTexture(renderer, converted->pixels, converted->w, converted->h, converted->pitch);
    detail::Sdl().SDL_FreeSurface(converted);
    return texture;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::ForRenderer(SDL_Renderer* renderer) {
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    target->sdlRenderer = renderer;
    detail::Sdl().SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return target;
}

std::unique_ptr<RenderTarget> RenderTarget::Offscreen(int width, int height, OffscreenDrawing drawing) {
    if (!detail::Sdl().Loaded()) return nullptr;  // said once where the load failed
    SDL_Surface* surface = detail::Sdl().SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(height, 1), 32, kTextureFormat);
    if (!surface) {
        Log::Error("Render: could not make a {}x{} surface: {}", width, height, detail::Sdl().SDL_GetError());
        return nullptr;
    }
    if (drawing == OffscreenDrawing::Raster) {
        std::unique_ptr<RenderTarget> target(new RenderTarget);
        target->surface = surface;
        target->raster = std::make_unique<Raster>(static_cast<std::uint32_t*>(surface->pixels), surface->w,
                                                  surface->h, surface->pitch / 4);
        return target;
    }
    SDL_Renderer* renderer = detail::Sdl().SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("Render: could not make a software renderer: {}", detail::Sdl().SDL_GetError());
        detail::Sdl().SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget);
    target->sdlRenderer = renderer;
    target->surface = surface;
    detail::Sdl().SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return target;
}

RenderTarget::~RenderTarget() {
    if (raster) {
        detail::Sdl().SDL_FreeSurface(surface);
        return;
    }
    if (!sdlRenderer) return;
    FreeTextures();
    if (surface) {
        detail::Sdl().SDL_DestroyRenderer(sdlRenderer);
        detail::Sdl().SDL_FreeSurface(surface);
    }
}

void RenderTarget::FreeTextures() {
    for (auto& [key, texture] : scaledTextures) detail::Sdl().SDL_DestroyTexture(texture);
    scaledTextures.clear();
    scaledTextureBytes = 0;
    for (auto& [id, entry] : spriteTextures) detail::Sdl().SDL_DestroyTexture(entry.texture);
    for (auto& [key, sizes] : textTextures)
        for (auto& [size, entry] : sizes) detail::Sdl().SDL_DestroyTexture(entry.texture);
    spriteTextures.clear();
    textTextures.clear();
    textImageCount = 0;
}

void RenderTarget::Abandon() {
    scaledTextures.clear();
    scaledTextureBytes = 0;
    spriteTextures.clear();
    textTextures.clear();
    textImageCount = 0;
    batchVertices.clear();
    batchIndices.clear();
    batchTexture = nullptr;
    sdlRenderer = nullptr;
}

int RenderTarget::width() const {
    if (surface) return surface->w;
    int w = 0, h = 0;
    if (sdlRenderer) detail::Sdl().SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    return w;
}

int RenderTarget::height() const {
    if (surface) return surface->h;
    int w = 0, h = 0;
    if (sdlRenderer) detail::Sdl().SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    return h;
}

SDL_Texture* RenderTarget::TextureFor(const Sprite& sprite, int drawnWidth, int drawnHeight) {
    // A shape gets a texture at the step at or above the size drawn: the card then only ever scales it
    // down a little, and a giant keeps smooth edges.
    if (sprite.shape()) {
        const auto [stepWidth, stepHeight] = StepSize(sprite, drawnWidth > 0 ? drawnWidth : sprite.width(),
                                                      drawnHeight > 0 ? drawnHeight : sprite.height());
        return ScaledTextureFor(sprite, stepWidth, stepHeight);
    }
    auto& entry = spriteTextures[sprite.id()];
    if (entry.texture && entry.version == sprite.version()) return entry.texture;
    if (entry.texture) detail::Sdl().SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    // Sprites that are gone leave their textures behind; starting afresh now and then bounds that.
    if (spriteTextures.size() > 2048) {
        Flush();
        FreeTextures();
        return TextureFor(sprite, drawnWidth, drawnHeight);
    }
    SDL_Surface* pixels = detail::Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(sprite.pixels().data()), sprite.width(), sprite.height(), 32, sprite.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (pixels) {
        entry.texture = MakeTexture(sdlRenderer, pixels);
        detail::Sdl().SDL_FreeSurface(pixels);
    }
    if (!entry.texture) {
        Log::Error("Render: could not make a texture for sprite '{}': {}", sprite.name(),
                   detail::Sdl().SDL_GetError());
        spriteTextures.erase(sprite.id());
        return nullptr;
    }
    entry.version = sprite.version();
    return entry.texture;
}

namespace {
std::atomic<std::uint64_t> textRasterizeCount{0};
}  // namespace

std::uint64_t RenderTarget::TextRasterizeCount() { return textRasterizeCount.load(); }

const TextImage* RenderTarget::TextImageFor(const std::string& text, int pixelSize, bool& exact) {
    exact = true;
    if (text.empty()) return nullptr;
    auto found = textTextures.find(text);
    int rasterSize = pixelSize;
    if (found != textTextures.end()) {
        // A text met before at other sizes is changing size: a rasterisation down to 15 % smaller or up to
        // twice as large is stretched, so a scale animation costs no rasterisation a frame.
        const TextImage* nearest = nullptr;
        int nearestSize = 0, largest = 0;
        for (auto& [size, image] : found->second) {
            if (size == pixelSize) return &image;
            largest = std::max(largest, size);
            const bool usable = size * 115 >= pixelSize * 100 && size <= pixelSize * 2;
            const bool better =
                !nearest ||
                (nearestSize < pixelSize ? size > nearestSize : size >= pixelSize && size < nearestSize);
            if (usable && better) {
                nearest = &image;
                nearestSize = size;
            }
        }
        if (nearest) {
            exact = false;
            return nearest;
        }
        // Growing past every rasterisation: the next one leaves room to grow on.
        if (pixelSize > largest) {
            rasterSize = std::min(256, (pixelSize * 5 + 3) / 4);
            exact = false;
        }
    }
    TTF_Font* font = Font::At(rasterSize);
    if (!font) return nullptr;
    if (textImageCount > 1024) {
        Flush();
        for (auto& [unused, sizes] : textTextures)
            for (auto& [size, entry] : sizes) detail::Sdl().SDL_DestroyTexture(entry.texture);
        textTextures.clear();
        textImageCount = 0;
    }
    ++textRasterizeCount;
    SDL_Surface* rendered =
        detail::Sdl().TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    TextImage entry;
    entry.width = rendered->w;
    entry.height = rendered->h;
    if (raster) {
        if (SDL_Surface* argb = detail::Sdl().SDL_ConvertSurfaceFormat(rendered, kTextureFormat, 0)) {
            entry.raster = RasterImage::FromArgb(argb->pixels, argb->w, argb->h, argb->pitch);
            detail::Sdl().SDL_FreeSurface(argb);
        }
    } else {
        entry.texture = MakeTexture(sdlRenderer, rendered);
    }
    detail::Sdl().SDL_FreeSurface(rendered);
    if (raster ? entry.raster.pixels.empty() : entry.texture == nullptr) return nullptr;
    auto& sizes = textTextures[text];
    sizes.emplace_back(rasterSize, std::move(entry));
    ++textImageCount;
    return &sizes.back().second;
}

const Sprite& RenderTarget::MaskCutout(const Sprite& mask, float threshold) {
    auto& cutout = cutouts[mask.id()];
    const int level = std::clamp(static_cast<int>(std::lround(threshold * 255.0f)), 0, 255);
    if (!cutout.sprite || cutout.threshold != level || cutout.maskVersion != mask.version()) {
        std::vector<Color32> pixels(mask.pixels().size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Color32 source = mask.pixels()[i];
            const int value = source.r * source.a / 255;
            pixels[i] = Color32(255, 255, 255, value >= level ? 255 : 0);
        }
        if (cutout.sprite && cutout.sprite->width() == mask.width() &&
            cutout.sprite->height() == mask.height()) {
            cutout.sprite->SetPixels(std::move(pixels));
        } else {
            cutout.sprite =
                std::make_shared<Sprite>("MaskCutout", mask.width(), mask.height(), std::move(pixels));
        }
        cutout.threshold = level;
        cutout.maskVersion = mask.version();
    }
    return *cutout.sprite;
}

namespace {

// Where a row of the target falls between two rows of the mask.
struct MaskRow {
    const float* upper;
    const float* lower;
    float across;  // 0..1 from upper to lower
};

}  // namespace

// The mask's value at each pixel of one row, and pixels per unit of value there (how fast it changes).
// Four pixels at a time where it can: the same operations in the same order, so the same bits.
void RenderTarget::MaskFieldRow(int row, int begin, int end, float* value, float* inverseSlope) {
    MaskField& field = maskField;
    const float v = (row + 0.5f) * field.texelsPerRow - 0.5f;
    const float fy = std::clamp(v - std::floor(v), 0.0f, 1.0f);
    const int top = std::clamp(static_cast<int>(std::floor(v)), 0, field.maskHeight - 1);
    const int bottom = std::min(top + 1, field.maskHeight - 1);
    const MaskRow source{field.values.data() + static_cast<std::size_t>(top) * field.maskWidth,
                         field.values.data() + static_cast<std::size_t>(bottom) * field.maskWidth, fy};
    // The mask's row at this height and how fast it changes downwards, either side of each pixel.
    auto valueAt = [&](int i) {
        return source.upper[i] + (source.lower[i] - source.upper[i]) * source.across;
    };
    auto riseAt = [&](int i) { return (source.lower[i] - source.upper[i]) * field.texelsPerRow; };
    const int count = end - begin;
    field.leftValue.resize(static_cast<std::size_t>(count));
    field.rightValue.resize(field.leftValue.size());
    field.leftRise.resize(field.leftValue.size());
    field.rightRise.resize(field.leftValue.size());
    if (count > field.maskWidth) {
        // A whole row: each mask column once, then looked up (several pixels share one).
        field.rowValue.resize(static_cast<std::size_t>(field.maskWidth));
        field.rowRise.resize(field.rowValue.size());
        for (int i = 0; i < field.maskWidth; ++i) {
            field.rowValue[i] = valueAt(i);
            field.rowRise[i] = riseAt(i);
        }
        for (int k = 0; k < count; ++k) {
            const int left = field.lefts[begin + k], right = field.rights[begin + k];
            field.leftValue[k] = field.rowValue[left];
            field.rightValue[k] = field.rowValue[right];
            field.leftRise[k] = field.rowRise[left];
            field.rightRise[k] = field.rowRise[right];
        }
    } else {
        for (int k = 0; k < count; ++k) {
            const int left = field.lefts[begin + k], right = field.rights[begin + k];
            field.leftValue[k] = valueAt(left);
            field.rightValue[k] = valueAt(right);
            field.leftRise[k] = riseAt(left);
            field.rightRise[k] = riseAt(right);
        }
    }
    const float* across = field.across.data() + begin;
    int k = 0;
#if defined(__SSE2__)
    const __m128 perColumn = _mm_set1_ps(field.texelsPerColumn), least = _mm_set1_ps(1e-4f),
                 one = _mm_set1_ps(1.0f);
    for (; k + 4 <= count; k += 4) {
        const __m128 a = _mm_loadu_ps(field.leftValue.data() + k),
                     b = _mm_loadu_ps(field.rightValue.data() + k);
        const __m128 fx = _mm_loadu_ps(across + k);
        const __m128 riseLeft = _mm_loadu_ps(field.leftRise.data() + k),
                     riseRight = _mm_loadu_ps(field.rightRise.data() + k);
        const __m128 difference = _mm_sub_ps(b, a);
        _mm_storeu_ps(value + k, _mm_add_ps(a, _mm_mul_ps(difference, fx)));
        const __m128 slopeX = _mm_mul_ps(difference, perColumn);
        const __m128 slopeY = _mm_add_ps(riseLeft, _mm_mul_ps(_mm_sub_ps(riseRight, riseLeft), fx));
        const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(slopeX, slopeX), _mm_mul_ps(slopeY, slopeY)));
        // max(length, least) as std::max gives it: least only where length is smaller.
        _mm_storeu_ps(inverseSlope + k, _mm_div_ps(one, _mm_max_ps(least, length)));
    }
#endif
    for (; k < count; ++k) {
        const float a = field.leftValue[k], b = field.rightValue[k], fx = across[k];
        value[k] = a + (b - a) * fx;
        const float slopeX = (b - a) * field.texelsPerColumn;
        const float riseLeft = field.leftRise[k];
        const float slopeY = riseLeft + (field.rightRise[k] - riseLeft) * fx;
        inverseSlope[k] = 1.0f / std::max(std::sqrt(slopeX * slopeX + slopeY * slopeY), 1e-4f);
    }
}

bool RenderTarget::MaskFade(const Sprite& mask, const Rect& targetPixels, float threshold, Color color) {
    if (!raster) return false;
    const int x = static_cast<int>(std::lround(targetPixels.x)),
              y = static_cast<int>(std::lround(targetPixels.y));
    const int w = static_cast<int>(std::lround(targetPixels.xMax())) - x;
    const int h = static_cast<int>(std::lround(targetPixels.yMax())) - y;
    if (w <= 0 || h <= 0) return true;
    if (threshold <= 0) {
        raster->Fill(x, y, w, h, Color32(color), true);
        return true;
    }
    MaskField& field = maskField;
    const int tiles = (w + kMaskTile - 1) / kMaskTile;
    if (field.id != mask.id() || field.version != mask.version() || field.width != w || field.height != h) {
        // The mask's value sampled smoothly at every pixel, with how fast it changes there: the edge at
        // any threshold is then a curve a pixel soft, however far the mask is stretched. Only bounds per
        // run of pixels are kept; the few runs an edge crosses in a frame are sampled again then.
        field.maskWidth = mask.width();
        field.maskHeight = mask.height();
        field.values.resize(static_cast<std::size_t>(field.maskWidth) * field.maskHeight);
        for (std::size_t i = 0; i < field.values.size(); ++i) {
            const Color32 texel = mask.pixels()[i];
            field.values[i] = texel.r * texel.a / (255.0f * 255.0f);
        }
        field.texelsPerColumn = static_cast<float>(field.maskWidth) / w;
        field.texelsPerRow = static_cast<float>(field.maskHeight) / h;
        // Which mask columns each pixel column falls between, and where: the same for every row.
        field.lefts.resize(static_cast<std::size_t>(w));
        field.rights.resize(field.lefts.size());
        field.across.resize(field.lefts.size());
        for (int column = 0; column < w; ++column) {
            const float u = (column + 0.5f) * field.texelsPerColumn - 0.5f;
            field.across[column] = std::clamp(u - std::floor(u), 0.0f, 1.0f);
            field.lefts[column] = std::clamp(static_cast<int>(std::floor(u)), 0, field.maskWidth - 1);
            field.rights[column] = std::min(field.lefts[column] + 1, field.maskWidth - 1);
        }
        // Per run of kMaskTile pixels of a row: the lowest threshold that leaves none of it covered and
        // the highest that covers all of it, so a frame only shades the runs the edge crosses.
        field.tileOpen.assign(static_cast<std::size_t>(tiles) * h, -1e30f);
        field.tileCovered.assign(field.tileOpen.size(), 1e30f);
        std::vector<float> value(static_cast<std::size_t>(w)), inverseSlope(value.size()),
            reach(value.size());
        for (int row = 0; row < h; ++row) {
            MaskFieldRow(row, 0, w, value.data(), inverseSlope.data());
            float* open = field.tileOpen.data() + static_cast<std::size_t>(row) * tiles;
            float* covered = field.tileCovered.data() + static_cast<std::size_t>(row) * tiles;
            // Half a pixel's worth of value, and a little, four pixels at a time as above.
            int column = 0;
#if defined(__SSE2__)
            const __m128 half = _mm_set1_ps(0.5f), margin = _mm_set1_ps(1e-6f);
            for (; column + 4 <= w; column += 4)
                _mm_storeu_ps(
                    reach.data() + column,
                    _mm_add_ps(_mm_div_ps(half, _mm_loadu_ps(inverseSlope.data() + column)), margin));
#endif
            for (; column < w; ++column) reach[column] = 0.5f / inverseSlope[column] + 1e-6f;
            for (column = 0; column < w; ++column) {
                const int tile = column / kMaskTile;
                open[tile] = std::max(open[tile], value[column] + reach[column]);
                covered[tile] = std::min(covered[tile], value[column] - reach[column]);
            }
        }
        field.id = mask.id();
        field.version = mask.version();
        field.width = w;
        field.height = h;
    }
    const Color32 fill(color);
    float value[kMaskTile], inverseSlope[kMaskTile];
    std::uint8_t coverage[kMaskTile];
    for (int row = 0; row < h; ++row) {
        for (int tile = 0; tile < tiles;) {
            const std::size_t index = static_cast<std::size_t>(row) * tiles + tile;
            if (field.tileOpen[index] <= threshold) {
                ++tile;
                continue;
            }
            const int begin = tile * kMaskTile;
            if (field.tileCovered[index] >= threshold) {
                // Whole runs covered side by side take one fill.
                int last = tile + 1;
                while (last < tiles &&
                       field.tileCovered[static_cast<std::size_t>(row) * tiles + last] >= threshold)
                    ++last;
                raster->Fill(x + begin, y + row, std::min(last * kMaskTile, w) - begin, 1, fill, true);
                tile = last;
                continue;
            }
            const int count = std::min(kMaskTile, w - begin);
            MaskFieldRow(row, begin, begin + count, value, inverseSlope);
            for (int k = 0; k < count; ++k) {
                const float cover = (value[k] - threshold) * inverseSlope[k] + 0.5f;
                coverage[k] = static_cast<std::uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            raster->FillCovered(x + begin, y + row, count, 1, coverage, fill);
            ++tile;
        }
    }
    return true;
}

void RenderTarget::Queue(SDL_Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    if (texture != batchTexture || batchVertices.size() > 60000) Flush();
    batchTexture = texture;
    const int base = static_cast<int>(batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Color32 color(vertices[i].color);
        batchVertices.push_back({vertices[i].position.x, vertices[i].position.y, color.r, color.g, color.b,
                                 color.a, vertices[i].uv.x, vertices[i].uv.y});
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) batchIndices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) batchIndices.push_back(base + i);
    }
}

void RenderTarget::AddTriangles(const Sprite* sprite, const Vertex2D* vertices, int vertexCount,
                                const int* indices, int indexCount, int drawnWidth, int drawnHeight) {
    if (raster) {
        bool exact = true;
        const RasterImage* image =
            !sprite ? nullptr
                    : SpriteImageFor(*sprite, drawnWidth > 0 ? drawnWidth : sprite->width(),
                                     drawnHeight > 0 ? drawnHeight : sprite->height(), exact);
        if (sprite && !image) return;
        // SDL's triangles sample the nearest texel; so do ours.
        raster->Triangles(image, vertices, vertexCount, indices, indexCount, RasterSampling::Nearest);
        return;
    }
    SDL_Texture* texture = sprite ? TextureFor(*sprite, drawnWidth, drawnHeight) : nullptr;
    if (sprite && !texture) return;
    Queue(texture, vertices, vertexCount, indices, indexCount);
}

void RenderTarget::AddTextTriangles(const TextImage& text, const Vertex2D* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (raster) {
        raster->Triangles(&text.raster, vertices, vertexCount, indices, indexCount, RasterSampling::Nearest);
        return;
    }
    Queue(text.texture, vertices, vertexCount, indices, indexCount);
}

void RenderTarget::FillPixels(const Rect& rect, int& x, int& y, int& width, int& height) {
    x = static_cast<int>(rect.x);
    y = static_cast<int>(rect.y);
    width = std::max(static_cast<int>(rect.width), 1);
    height = std::max(static_cast<int>(rect.height), 1);
}

const RasterImage* RenderTarget::ImageFor(const Sprite& sprite) {
    auto& entry = spriteImages[sprite.id()];
    if (!entry.image.pixels.empty() && entry.version == sprite.version()) return &entry.image;
    // Sprites that are gone leave their images behind; starting afresh now and then bounds that.
    if (spriteImages.size() > 2048) {
        spriteImages.clear();
        return ImageFor(sprite);
    }
    entry.image = RasterImage::FromColor32(sprite.pixels().data(), sprite.width(), sprite.height());
    entry.version = sprite.version();
    if (entry.image.pixels.empty()) {
        spriteImages.erase(sprite.id());
        return nullptr;
    }
    return &entry.image;
}

bool RenderTarget::SettledSize(const Sprite& sprite, int width, int height) {
    if (drawnSizes.size() > 4096) drawnSizes.clear();
    auto [entry, first] = drawnSizes.try_emplace(sprite.id());
    SizeHistory& history = entry->second;
    const std::uint32_t size = (static_cast<std::uint32_t>(std::min(width, 0xFFFF)) << 16) |
                               static_cast<std::uint32_t>(std::min(height, 0xFFFF));
    // A small image is cheap to make: every size gets one (particles come in many). A middling size met
    // twice is worth an image of its own (one sprite may be drawn at a few sizes at once); a large one
    // only once it has held for half a second, since a slow squash changes it by a pixel every few
    // frames and each image costs a rasterisation of that many pixels.
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels <= 4096) return true;
    const int needed = pixels > 65536 ? 30 : 2;
    for (int slot = 0; slot < 4; ++slot) {
        if (history.sizes[slot] != size) continue;
        if (history.lastFrame[slot] != frameNumber) {
            history.lastFrame[slot] = frameNumber;
            ++history.draws[slot];
        }
        return first || history.draws[slot] >= needed;
    }
    history.sizes[history.next] = size;
    history.draws[history.next] = 1;
    history.lastFrame[history.next] = frameNumber;
    history.next = (history.next + 1) % 4;
    return first;
}

const RasterImage* RenderTarget::SpriteImageFor(const Sprite& sprite, int width, int height, bool& exact) {
    exact = true;
    if (!sprite.shape() && width == sprite.width() && height == sprite.height()) return ImageFor(sprite);
    if (auto found = scaledImages.find({sprite.id(), sprite.version(), width, height});
        found != scaledImages.end()) {
        found->second.lastUse = frameNumber;
        return &found->second.image;
    }
    const bool fits = width <= kLargestRaster && height <= kLargestRaster;
    if (fits && SettledSize(sprite, width, height)) {
        if (const RasterImage* meanwhile = Progressively(sprite, width, height)) {
            exact = false;
            return meanwhile;
        }
        return MakeSizedImage(sprite, width, height);
    }
    exact = false;
    if (!sprite.shape()) return ImageFor(sprite);
    // A generated sprite changing size (a scale animation) is stretched from a rasterisation at the next
    // step up, in steps of a quarter octave: each step is rasterised once, not each frame.
    const auto [stepWidth, stepHeight] = StepSize(sprite, width, height);
    if (auto found = scaledImages.find({sprite.id(), sprite.version(), stepWidth, stepHeight});
        found != scaledImages.end()) {
        found->second.lastUse = frameNumber;
        return &found->second.image;
    }
    if (const RasterImage* meanwhile = Progressively(sprite, stepWidth, stepHeight)) return meanwhile;
    return MakeSizedImage(sprite, stepWidth, stepHeight);
}

const RasterImage* RenderTarget::Progressively(const Sprite& sprite, int width, int height) {
    const ShapeDescription* shape = sprite.shape();
    if (!shape || static_cast<long long>(width) * height <= kProgressivePixels) return nullptr;
    // The image of this sprite nearest the size wanted, to draw with until the new one is done: one a
    // little larger or smaller each way (a step or two of a zoom). A sprite shared by things of other
    // shapes (one panel shape for several windows) has images of other proportions, which would show.
    const SizedImage* nearest = nullptr;
    float nearestDistance = kFallbackRatio;
    for (const auto& [key, entry] : scaledImages) {
        if (key.id != sprite.id() || key.version != sprite.version()) continue;
        const float distance =
            std::max(std::fabs(std::log(static_cast<float>(key.width) / static_cast<float>(width))),
                     std::fabs(std::log(static_cast<float>(key.height) / static_cast<float>(height))));
        if (distance < nearestDistance) {
            nearest = &entry;
            nearestDistance = distance;
        }
    }
    if (!nearest) return nullptr;  // its first appearance, or a size unlike any before: drawn at once
    const ScaledKey key{sprite.id(), sprite.version(), width, height};
    // Work nobody has asked for lately (a sprite gone, a zoom over) or for older pixels is dropped.
    std::erase_if(pendingImages, [&](const PendingImage& job) {
        return job.lastAsked + kPendingFrames < frameNumber ||
               (job.key.id == key.id && job.key.version != key.version);
    });
    auto pending = std::find_if(pendingImages.begin(), pendingImages.end(),
                                [&](const PendingImage& candidate) { return candidate.key.id == key.id; });
    if (pending == pendingImages.end()) {
        PendingImage started;
        started.key = key;
        started.image.width = width;
        started.image.height = height;
        // Only reserved: the pages are touched (and the kernel's cost for them paid) band by band.
        started.image.pixels.reserve(static_cast<std::size_t>(width) * height);
        pendingImages.push_back(std::move(started));
        pending = pendingImages.end() - 1;
    }
    // One image of a sprite at a time: a size wanted meanwhile waits for it, then starts.
    if (budgetFrame != frameNumber) {
        budgetFrame = frameNumber;
        budgetPixels = kProgressivePixelsPerFrame;
    }
    PendingImage& job = *pending;
    job.lastAsked = frameNumber;
    const int band = Sprite::rasterRowBand;
    while (budgetPixels > 0 && job.rowsDone < job.image.height) {
        const int rows = std::min(band, job.image.height - job.rowsDone);
        job.image.pixels.resize(static_cast<std::size_t>(job.rowsDone + rows) * job.image.width);
        Sprite::RasterizeArgbRows(*shape, job.image.width, job.image.height, job.rowsDone,
                                  job.rowsDone + rows, job.image.pixels.data());
        job.rowsDone += rows;
        budgetPixels -= static_cast<long long>(rows) * job.image.width;
    }
    const RasterImage* meanwhile = &nearest->image;
    const_cast<SizedImage*>(nearest)->lastUse = frameNumber;
    if (job.rowsDone < job.image.height) return meanwhile;
    const ScaledKey done = job.key;
    RasterImage image = std::move(job.image);
    pendingImages.erase(pending);
    const RasterImage* stored = StoreSizedImage(done, std::move(image));
    if (done == key) return stored;
    return meanwhile;
}

const RasterImage* RenderTarget::MakeSizedImage(const Sprite& sprite, int width, int height) {
    RasterImage image;
    if (const ShapeDescription* shape = sprite.shape()) {
        image.width = width;
        image.height = height;
        image.pixels = Sprite::RasterizeArgb(*shape, width, height);
    } else {
        SDL_Surface* source = detail::Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Color32*>(sprite.pixels().data()), sprite.width(), sprite.height(), 32,
            sprite.width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* scaled =
            detail::Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (source && scaled && detail::Sdl().SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) {
            image.width = width;
            image.height = height;
            image.pixels.resize(static_cast<std::size_t>(width) * height);
            for (int y = 0; y < height; ++y) {
                const auto* row =
                    reinterpret_cast<const Color32*>(static_cast<const unsigned char*>(scaled->pixels) +
                                                     static_cast<std::size_t>(y) * scaled->pitch);
                for (int x = 0; x < width; ++x)
                    image.pixels[static_cast<std::size_t>(y) * width + x] =
                        (std::uint32_t(row[x].a) << 24) | (std::uint32_t(row[x].r) << 16) |
                        (std::uint32_t(row[x].g) << 8) | row[x].b;
            }
        }
        detail::Sdl().SDL_FreeSurface(source);
        detail::Sdl().SDL_FreeSurface(scaled);
    }
    if (image.pixels.empty()) return nullptr;
    return StoreSizedImage({sprite.id(), sprite.version(), width, height}, std::move(image));
}

const RasterImage* RenderTarget::StoreSizedImage(const ScaledKey& key, RasterImage image) {
    // A sprite whose pixels change (a mask cut out at a new threshold) would otherwise pile up a copy per
    // version: its older versions go.
    for (auto entry = scaledImages.begin(); entry != scaledImages.end();) {
        if (entry->first.id == key.id && entry->first.version != key.version) {
            scaledBytes -= entry->second.image.pixels.size() * 4;
            entry = scaledImages.erase(entry);
        } else {
            ++entry;
        }
    }
    const std::size_t bytes = image.pixels.size() * 4;
    if (scaledBytes + bytes > kSizedImageBytes) {
        // The least recently drawn go first (sizes a past animation passed through, sprites now gone),
        // never one drawn in this frame.
        std::vector<std::pair<std::uint64_t, ScaledKey>> old;
        for (const auto& [oldKey, entry] : scaledImages)
            if (entry.lastUse != frameNumber) old.push_back({entry.lastUse, oldKey});
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [unused, oldKey] : old) {
            if (scaledBytes + bytes <= kSizedImageBytes) break;
            const auto found = scaledImages.find(oldKey);
            scaledBytes -= found->second.image.pixels.size() * 4;
            scaledImages.erase(found);
        }
    }
    SizedImage sized;
    sized.lastUse = frameNumber;
    sized.image = std::move(image);
    scaledBytes += bytes;
    return &scaledImages.insert_or_assign(key, std::move(sized)).first->second.image;
}

void RenderTarget::Copy(SDL_Texture* texture, const Rect& targetPixels, Color color, bool flipX, bool flipY) {
    Flush();
    const Color32 c(color);
    const SDL_FRect destination{targetPixels.x, targetPixels.y, targetPixels.width, targetPixels.height};
    if (!texture) {
        detail::Sdl().SDL_SetRenderDrawColor(sdlRenderer, c.r, c.g, c.b, c.a);
        detail::Sdl().SDL_RenderFillRectF(sdlRenderer, &destination);
        return;
    }
    detail::Sdl().SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    detail::Sdl().SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    detail::Sdl().SDL_RenderCopyExF(sdlRenderer, texture, nullptr, &destination, 0, nullptr,
                                    static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* RenderTarget::ScaledTextureFor(const Sprite& sprite, int width, int height) {
    const ScaledKey key{sprite.id(), sprite.version(), width, height};
    if (auto found = scaledTextures.find(key); found != scaledTextures.end()) return found->second;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    if (scaledTextures.size() > 4096 || scaledTextureBytes + bytes > 4 * kSizedImageBytes) {
        Flush();
        for (auto& [unused, texture] : scaledTextures) detail::Sdl().SDL_DestroyTexture(texture);
        scaledTextures.clear();
        scaledTextureBytes = 0;
    }
    SDL_Texture* texture = nullptr;
    if (const ShapeDescription* shape = sprite.shape()) {
        const auto pixels = Sprite::Rasterize(*shape, width, height);
        if (SDL_Surface* surface = detail::Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<Color32*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)) {
            texture = MakeTexture(sdlRenderer, surface);
            detail::Sdl().SDL_FreeSurface(surface);
        }
    } else {
        SDL_Surface* source = detail::Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Color32*>(sprite.pixels().data()), sprite.width(), sprite.height(), 32,
            sprite.width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* scaled =
            detail::Sdl().SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (source && scaled && detail::Sdl().SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0)
            texture = MakeTexture(sdlRenderer, scaled);
        detail::Sdl().SDL_FreeSurface(source);
        detail::Sdl().SDL_FreeSurface(scaled);
    }
    if (texture) {
        scaledTextures.emplace(key, texture);
        scaledTextureBytes += bytes;
    }
    return texture;
}

void RenderTarget::CopyRect(const Sprite* sprite, const Rect& targetPixels, Color color, bool flipX,
                            bool flipY) {
    if (!sprite && raster) {
        int x = 0, y = 0, w = 0, h = 0;
        FillPixels(targetPixels, x, y, w, h);
        raster->Fill(x, y, w, h, Color32(color), true);
        return;
    }
    if (!sprite) {
        Copy(nullptr, targetPixels, color);
        return;
    }
    // Whole pixels at whole positions: the blit then needs no scaling.
    const int x0 = static_cast<int>(std::lround(targetPixels.x)),
              y0 = static_cast<int>(std::lround(targetPixels.y));
    const int x1 = static_cast<int>(std::lround(targetPixels.xMax())),
              y1 = static_cast<int>(std::lround(targetPixels.yMax()));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    const Rect snapped{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                       static_cast<float>(h)};
    if (raster) {
        bool exact = true;
        const RasterImage* image = SpriteImageFor(*sprite, w, h, exact);
        if (!image) return;
        if (exact && !flipX && !flipY) {
            raster->Blit(*image, x0, y0, Color32(color));
        } else {
            // Mirrored at its own size the texels map one to one. A shape's step image is at most a
            // fifth larger than drawn and anti-aliased already: the nearest texel keeps it smooth. Pixels
            // stretched further are filtered.
            const bool nearest = exact || sprite->shape() != nullptr;
            raster->BlitScaled(*image, snapped.x, snapped.y, snapped.width, snapped.height, Color32(color),
                               flipX, flipY, nearest ? RasterSampling::Nearest : RasterSampling::Bilinear);
        }
        return;
    }
    // Only in memory: a window's renderer scales on the graphics card at no cost.
    SDL_Texture* texture = offscreen() && !sprite->shape() &&
                                   (w != sprite->width() || h != sprite->height()) && w <= 2048 && h <= 2048
                               ? ScaledTextureFor(*sprite, w, h)
                               : TextureFor(*sprite, w, h);
    if (!texture) return;
    Copy(texture, snapped, color, flipX, flipY);
}

void RenderTarget::CopyTextRect(const TextImage& text, const Rect& targetPixels, Color color, bool exact) {
    const int w = text.width, h = text.height;
    // Text is rasterised at its size on screen; blitting it at its own size skips scaling.
    Rect destination = targetPixels;
    if (exact && std::abs(w - targetPixels.width) <= std::max(2.0f, targetPixels.width * 0.1f) &&
        std::abs(h - targetPixels.height) <= std::max(2.0f, targetPixels.height * 0.1f)) {
        destination = Rect{std::round(targetPixels.x), std::round(targetPixels.y), static_cast<float>(w),
                           static_cast<float>(h)};
        if (raster) {
            raster->Blit(text.raster, static_cast<int>(destination.x), static_cast<int>(destination.y),
                         Color32(color));
            return;
        }
    } else if (raster) {
        raster->BlitScaled(text.raster, destination.x, destination.y, destination.width, destination.height,
                           Color32(color), false, false, RasterSampling::Bilinear);
        return;
    }
    Copy(text.texture, destination, color);
}

void RenderTarget::Flush() {
    if (raster) return;  // the raster draws at once
    if (!batchIndices.empty() && sdlRenderer) {
        detail::Sdl().SDL_RenderGeometry(sdlRenderer, batchTexture,
                                         reinterpret_cast<const SDL_Vertex*>(batchVertices.data()),
                                         static_cast<int>(batchVertices.size()), batchIndices.data(),
                                         static_cast<int>(batchIndices.size()));
    }
    batchVertices.clear();
    batchIndices.clear();
    batchTexture = nullptr;
}

void RenderTarget::Fill(Color color, const std::optional<Rect>& targetPixels, bool blend) {
    Flush();
    const Color32 c(color);
    if (raster) {
        int x = 0, y = 0, w = width(), h = height();
        if (targetPixels) FillPixels(*targetPixels, x, y, w, h);
        raster->Fill(x, y, w, h, c, blend);
        return;
    }
    detail::Sdl().SDL_SetRenderDrawBlendMode(sdlRenderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    detail::Sdl().SDL_SetRenderDrawColor(sdlRenderer, c.r, c.g, c.b, c.a);
    if (targetPixels) {
        const SDL_FRect rect{targetPixels->x, targetPixels->y, targetPixels->width, targetPixels->height};
        detail::Sdl().SDL_RenderFillRectF(sdlRenderer, &rect);
    } else {
        detail::Sdl().SDL_RenderFillRect(sdlRenderer, nullptr);
    }
    detail::Sdl().SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
}

void RenderTarget::SetClip(const std::optional<Rect>& targetPixels) {
    Flush();
    if (!targetPixels) {
        if (raster)
            raster->ClearClip();
        else
            detail::Sdl().SDL_RenderSetClipRect(sdlRenderer, nullptr);
        return;
    }
    const SDL_Rect rect{
        static_cast<int>(std::floor(targetPixels->x)), static_cast<int>(std::floor(targetPixels->y)),
        static_cast<int>(std::ceil(targetPixels->width)), static_cast<int>(std::ceil(targetPixels->height))};
    if (raster) {
        raster->SetClip(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
        return;
    }
    detail::Sdl().SDL_RenderSetClipRect(sdlRenderer, &rect);
}

Bitmap RenderTarget::ReadPixels() {
    Flush();
    Bitmap image;
    if (!surface) return image;
    if (sdlRenderer) detail::Sdl().SDL_RenderFlush(sdlRenderer);
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    detail::Sdl().SDL_ConvertPixels(image.width, image.height, surface->format->format, surface->pixels,
                                    surface->pitch, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                    image.width * 4);
    return image;
}

void RenderTarget::Present() {
    Flush();
    if (raster) return;
    if (surface) {
        detail::Sdl().SDL_RenderFlush(sdlRenderer);
    } else {
        detail::Sdl().SDL_RenderPresent(sdlRenderer);
    }
}

// ---- RenderContext ----

RenderContext::RenderContext(RenderTarget& target) : target(target) {
    target.BeginFrame();
    SetScreenView();
}

RenderContext::~RenderContext() { Flush(); }

int RenderContext::width() const { return target.width(); }
int RenderContext::height() const { return target.height(); }

void RenderContext::SetScreenView() { view = Affine{1, 0, 0, -1, 0, static_cast<float>(height())}; }

void RenderContext::SetCameraView(const Camera& camera) {
    // The camera's mapping is affine; three points fix it.
    const float h = static_cast<float>(height());
    const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
    const Vector3 unitX = camera.WorldToScreenPoint({1, 0, 0});
    const Vector3 unitY = camera.WorldToScreenPoint({0, 1, 0});
    view.a = unitX.x - origin.x;
    view.c = -(unitX.y - origin.y);
    view.b = unitY.x - origin.x;
    view.d = -(unitY.y - origin.y);
    view.tx = origin.x;
    view.ty = h - origin.y;
}

Vector2 RenderContext::ToTargetPixels(Vector2 point) const { return view.Apply(point); }

float RenderContext::PixelsPerUnit() const { return std::sqrt(view.b * view.b + view.d * view.d); }

namespace {
// The quad's rectangle when it maps to an upright, unflipped one in target pixels.
std::optional<Rect> UprightRect(const Vector2 (&p)[4]) {
    constexpr float tolerance = 0.01f;
    auto same = [](float a, float b) { return std::fabs(a - b) < tolerance; };
    // Lower-left, lower-right, upper-right, upper-left; target y grows downwards.
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x))
        return std::nullopt;
    if (p[1].x <= p[0].x || p[3].y >= p[0].y) return std::nullopt;
    return Rect{p[0].x, p[3].y, p[1].x - p[0].x, p[0].y - p[3].y};
}
}  // namespace

void RenderContext::DrawQuad(const Sprite* sprite, const Vector2 (&corners)[4], Color color, bool flipX,
                             bool flipY) {
    const Vector2 mapped[4] = {view.Apply(corners[0]), view.Apply(corners[1]), view.Apply(corners[2]),
                               view.Apply(corners[3])};
    if (auto rect = UprightRect(mapped)) {
        target.CopyRect(sprite, *rect, color, flipX, flipY);
        return;
    }
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float vBottom = flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
    const Vertex2D vertices[4] = {{view.Apply(corners[0]), color, {u0, vBottom}},
                                  {view.Apply(corners[1]), color, {u1, vBottom}},
                                  {view.Apply(corners[2]), color, {u1, vTop}},
                                  {view.Apply(corners[3]), color, {u0, vTop}}};
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    // A turned sprite is rasterised at about the size it spans.
    const int spanX = static_cast<int>(std::lround(Vector2::Distance(mapped[0], mapped[1])));
    const int spanY = static_cast<int>(std::lround(Vector2::Distance(mapped[0], mapped[3])));
    target.AddTriangles(sprite, vertices, 4, indices, 6, std::max(spanX, 1), std::max(spanY, 1));
}

void RenderContext::DrawRect(const Rect& rect, Color color, const Sprite* sprite) {
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    DrawQuad(sprite, corners, color);
}

void RenderContext::DrawTriangleStrip(std::span<const Vertex2D> vertices, const Sprite* sprite) {
    if (vertices.size() < 3) return;
    std::vector<Vertex2D> mapped(vertices.begin(), vertices.end());
    for (auto& vertex : mapped) vertex.position = view.Apply(vertex.position);
    std::vector<int> indices;
    indices.reserve((mapped.size() - 2) * 3);
    for (int i = 0; i + 2 < static_cast<int>(mapped.size()); ++i) {
        indices.insert(indices.end(), {i, i + 1, i + 2});
    }
    target.AddTriangles(sprite, mapped.data(), static_cast<int>(mapped.size()), indices.data(),
                        static_cast<int>(indices.size()));
}

void RenderContext::DrawTriangles(std::span<const Vertex2D> vertices, std::span<const int> indices,
                                  const Sprite* sprite) {
    if (vertices.empty()) return;
    std::vector<Vertex2D> mapped(vertices.begin(), vertices.end());
    for (auto& vertex : mapped) vertex.position = view.Apply(vertex.position);
    target.AddTriangles(sprite, mapped.data(), static_cast<int>(mapped.size()),
                        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

Rect RenderContext::DrawText(std::string_view text, const TextStyle& style, Vector2 anchorPoint,
                             float unitsPerFontPixel, Color color) {
    return DrawText(TextLayout::Layout(text, style), style, anchorPoint, unitsPerFontPixel, color);
}

Rect RenderContext::DrawText(const TextBlock& block, const TextStyle& style, Vector2 anchorPoint,
                             float unitsPerFontPixel, Color color) {
    const Rect box = TextLayout::AnchoredBox(block.size, style.anchor, anchorPoint, unitsPerFontPixel);
    if (!Font::Available()) return box;
    const float screenPixelsPerFontPixel = unitsPerFontPixel * PixelsPerUnit();
    float top = box.yMax();
    for (const auto& line : block.lines) {
        const float left =
            box.xMin() + TextLayout::LineOffset(line.width * unitsPerFontPixel, box.width, style.alignment);
        const float bottom = top - line.height * unitsPerFontPixel;
        for (const auto& run : line.runs) {
            // Rasterised at the size it takes on screen, so it stays sharp under any zoom.
            const int rasterSize =
                std::clamp(static_cast<int>(std::lround(run.fontSize * screenPixelsPerFontPixel)), 1, 256);
            bool exact = true;
            const TextImage* texture = target.TextImageFor(run.text, rasterSize, exact);
            if (!texture) continue;
            const float x0 = left + run.x * unitsPerFontPixel;
            const float x1 = x0 + run.width * unitsPerFontPixel;
            const float y0 = bottom;  // runs of a smaller size sit on the line's bottom
            const float y1 = y0 + Font::LineHeight(run.fontSize) * unitsPerFontPixel;
            const Vertex2D vertices[4] = {{view.Apply({x0, y0}), color, {0, 1}},
                                          {view.Apply({x1, y0}), color, {1, 1}},
                                          {view.Apply({x1, y1}), color, {1, 0}},
                                          {view.Apply({x0, y1}), color, {0, 0}}};
            const Vector2 mapped[4] = {vertices[0].position, vertices[1].position, vertices[2].position,
                                       vertices[3].position};
            if (auto rect = UprightRect(mapped)) {
                target.CopyTextRect(*texture, *rect, color, exact);
                continue;
            }
            static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
            target.AddTextTriangles(*texture, vertices, 4, indices, 6);
        }
        top -= line.height * unitsPerFontPixel * style.lineSpacing;
    }
    return box;
}

void RenderContext::DrawMaskFade(const Rect& area, const Sprite& mask, float range, Color color) {
    if (range <= 0) return;
    const Vector2 a = view.Apply(area.min()), b = view.Apply(area.max());
    const Rect pixels =
        Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (target.MaskFade(mask, pixels, 1.0f - Mathf::Clamp01(range), color)) return;
    DrawRect(area, color, &target.MaskCutout(mask, 1.0f - Mathf::Clamp01(range)));
}

void RenderContext::Fill(Color color, std::optional<Rect> area) {
    if (!area) {
        target.Fill(color, std::nullopt, false);
        return;
    }
    const Vector2 a = view.Apply(area->min()), b = view.Apply(area->max());
    target.Fill(
        color,
        Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)),
        false);
}

void RenderContext::SetClipRect(std::optional<Rect> screenPixels) {
    clip = screenPixels;
    if (!screenPixels) {
        target.SetClip(std::nullopt);
        return;
    }
    const float h = static_cast<float>(height());
    target.SetClip(
        Rect{screenPixels->x, h - screenPixels->yMax(), screenPixels->width, screenPixels->height});
}

void RenderContext::Flush() { target.Flush(); }

}  // namespace engine
