// RenderTarget: one SDL renderer we draw with (the window's, or a software renderer on an in-memory
// surface), the textures made for it, and the batch of triangles waiting to be sent. In memory, the
// drawing goes by default through our own Raster straight into the surface, with images instead of
// textures; SDL's software renderer stays available to compare against.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/render/detail/Raster.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;
struct Vertex2D;

enum class OffscreenDrawing { Raster, SdlSoftware };

// One run of text rasterised at one size: a texture for SDL's renderers, pixels for the raster.
struct TextImage {
    SDL_Texture* texture = nullptr;
    RasterImage raster;
    int width = 0;
    int height = 0;
};

class RenderTarget {
public:
    // Borrows a renderer (the window's); the textures made for it are freed with it.
    static std::unique_ptr<RenderTarget> ForRenderer(SDL_Renderer* renderer);
    // Draws into a surface in memory, width x height pixels, with the raster or with SDL's software
    // renderer (which this then owns).
    static std::unique_ptr<RenderTarget> Offscreen(int width, int height,
                                                   OffscreenDrawing drawing = OffscreenDrawing::Raster);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return sdlRenderer; }
    // A frame begins (a context is made for it): caches keep what the current frame draws.
    void BeginFrame() { ++frameNumber; }
    bool offscreen() const { return surface != nullptr; }
    int width() const;
    int height() const;

    // Vertices in target pixels (top-left origin). Consecutive calls with one texture become one draw.
    // drawnWidth x drawnHeight: about how many target pixels the sprite spans (0: its own size), the size
    // a generated sprite is rasterised at.
    void AddTriangles(const Sprite* sprite, const Vertex2D* vertices, int vertexCount, const int* indices,
                      int indexCount, int drawnWidth = 0, int drawnHeight = 0);
    void AddTextTriangles(const TextImage& text, const Vertex2D* vertices, int vertexCount,
                          const int* indices, int indexCount);
    // An upright textured rectangle in target pixels (top-left origin), mirrored when asked: a blit or a
    // span blit, far cheaper than triangles on the software renderer. nullptr sprite: a blended fill.
    void CopyRect(const Sprite* sprite, const Rect& targetPixels, Color color, bool flipX = false,
                  bool flipY = false);
    // exact: the text was rasterised at the size drawn, so it is blitted at its own size.
    void CopyTextRect(const TextImage& text, const Rect& targetPixels, Color color, bool exact = true);
    void Flush();
    // Opaque fill of a rectangle in target pixels (top-left origin), or of the whole target; or blended.
    void Fill(Color color, const std::optional<Rect>& targetPixels, bool blend);
    // In target pixels, top-left origin; nullopt: no clipping.
    void SetClip(const std::optional<Rect>& targetPixels);

    // One run of text, white on transparent, to draw at a pixel size; nullptr when it can't be made.
    // Valid until the next call. A text first drawn is rasterised at its size (exact); one that changes
    // size (a scale animation) is drawn from a rasterisation near it, made once: exact is then false.
    const TextImage* TextImageFor(const std::string& text, int pixelSize, bool& exact);
    // The cut-out of a mask at a threshold, as a sprite owned by this target.
    const Sprite& MaskCutout(const Sprite& mask, float threshold);
    // The raster's mask fade: covers the pixels of a rectangle (target pixels) where the mask stretched
    // over it reaches the threshold, with an edge a pixel soft. False when this target has no raster.
    bool MaskFade(const Sprite& mask, const Rect& targetPixels, float threshold, Color color);

    // Texts rasterised since the start, by every target (tests watch the work done).
    static std::uint64_t TextRasterizeCount();

    // Offscreen only: the pixels drawn so far.
    Bitmap ReadPixels();
    void Present();
    // The renderer was destroyed by its owner: forget the textures without freeing them.
    void Abandon();

private:
    RenderTarget() = default;
    // The sprite's texture; a generated one's is rasterised for the size drawn (0: its own).
    SDL_Texture* TextureFor(const Sprite& sprite, int drawnWidth = 0, int drawnHeight = 0);
    void Copy(SDL_Texture* texture, const Rect& targetPixels, Color color, bool flipX = false,
              bool flipY = false);
    SDL_Texture* ScaledTextureFor(const Sprite& sprite, int width, int height);
    const RasterImage* ImageFor(const Sprite& sprite);
    // The image to draw a sprite with across width x height target pixels; exact when it has that size.
    const RasterImage* SpriteImageFor(const Sprite& sprite, int width, int height, bool& exact);
    // True when a size deserves an image of its own: the sprite's first, any small one, one drawn again
    // (a large one over half a second). A size that keeps changing is stretched from a step near it.
    bool SettledSize(const Sprite& sprite, int width, int height);
    const RasterImage* MakeSizedImage(const Sprite& sprite, int width, int height);
    // For a large image of a generated sprite that has one at another size already: advances its
    // rasterisation by this frame's share and returns the image to draw meanwhile, or the new one once
    // done. nullptr when the image should be made at once (small, or the sprite's first).
    const RasterImage* Progressively(const Sprite& sprite, int width, int height);
    // Whole-pixel rectangle of a float one, as SDL's software renderer rounds it for fills.
    static void FillPixels(const Rect& rect, int& x, int& y, int& width, int& height);
    void Queue(SDL_Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
               int indexCount);
    void FreeTextures();

    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    struct SpriteImage {
        RasterImage image;
        std::uint64_t version = 0;
    };
    struct Cutout {
        int threshold = -1;
        std::uint64_t maskVersion = 0;
        std::shared_ptr<Sprite> sprite;
    };

    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen targets only
    std::unique_ptr<Raster> raster;  // offscreen targets drawn by the raster; then no SDL renderer
    std::unordered_map<std::uint64_t, SpriteImage> spriteImages;
    std::unordered_map<std::uint64_t, SpriteTexture> spriteTextures;
    // Sprites resampled to the pixel sizes they are drawn at: unscaled blits are the software
    // renderer's fast path. Keyed by id, version and size.
    struct ScaledKey {
        std::uint64_t id, version;
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            return std::hash<std::uint64_t>()(k.id * 1000003u ^ k.version * 7919u ^
                                              (std::uint64_t(k.width) << 32) ^ std::uint64_t(k.height));
        }
    };
    std::unordered_map<ScaledKey, SDL_Texture*, ScaledKeyHash> scaledTextures;
    std::size_t scaledTextureBytes = 0;
    struct SizedImage {
        RasterImage image;
        std::uint64_t lastUse = 0;  // frame number
    };
    // Bounded by bytes: the least recently drawn go first.
    std::unordered_map<ScaledKey, SizedImage, ScaledKeyHash> scaledImages;
    std::size_t scaledBytes = 0;
    const RasterImage* StoreSizedImage(const ScaledKey& key, RasterImage image);
    // Large images being rasterised a few bands a frame, at most one per sprite.
    struct PendingImage {
        ScaledKey key{};
        RasterImage image;
        int rowsDone = 0;
        std::uint64_t lastAsked = 0;  // frame number
    };
    std::vector<PendingImage> pendingImages;
    std::uint64_t budgetFrame = 0;
    long long budgetPixels = 0;
    std::uint64_t frameNumber = 0;
    // The last few sizes a sprite was drawn at, and on how many frames.
    struct SizeHistory {
        std::uint32_t sizes[4] = {};
        int draws[4] = {};
        std::uint64_t lastFrame[4] = {};
        int next = 0;
    };
    std::unordered_map<std::uint64_t, SizeHistory> drawnSizes;
    // Per text, the sizes it was rasterised at.
    std::unordered_map<std::string, std::vector<std::pair<int, TextImage>>> textTextures;
    std::size_t textImageCount = 0;
    struct MaskField {
        std::uint64_t id = 0, version = 0;
        int width = 0, height = 0;
        int maskWidth = 0, maskHeight = 0;
        float texelsPerColumn = 0, texelsPerRow = 0;
        std::vector<float> values;                 // the mask's own, 0..1
        std::vector<int> lefts, rights;            // per pixel column: the mask columns either side
        std::vector<float> across;                 // and where between them, 0..1
        std::vector<float> tileOpen, tileCovered;  // per run of a row: thresholds past which it is
                                                   // wholly open, or wholly covered
        std::vector<float> leftValue, rightValue, leftRise, rightRise;  // scratch for one row
        std::vector<float> rowValue, rowRise;
    };
    // The mask field's value and inverse slope at pixels [begin, end) of a row.
    void MaskFieldRow(int row, int begin, int end, float* value, float* inverseSlope);
    MaskField maskField;
    std::unordered_map<std::uint64_t, Cutout> cutouts;
    // The pending batch (SDL_Vertex is layout-compatible with these floats and bytes).
    struct BatchVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    SDL_Texture* batchTexture = nullptr;
    std::vector<BatchVertex> batchVertices;
    std::vector<int> batchIndices;
};

}  // namespace engine
