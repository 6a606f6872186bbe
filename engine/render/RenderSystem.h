// RenderSystem: draws every camera's view, sorted, then the overlays (the UI), into the window each
// frame, or into memory with SDL's software renderer when a screenshot or capture is asked for.
// Headless hosts draw nothing otherwise. Added to a host on first use (Of), so the core needs no
// render headers; the windowed Runner lends it the window's renderer and lets it present.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/render/Bitmap.h"

namespace engine {

class Camera;
class RenderContext;
class RenderTarget;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The host's render system, added on first use.
    static RenderSystem& Of(Host& host);

    void Register(Renderer& renderer);
    void Register(Camera& camera);
    // Enabled cameras on active objects, in creation order.
    std::vector<Camera*> Cameras() const;
    // Renderers a camera draws, in draw order.
    std::vector<Renderer*> DrawOrder(const Camera& camera) const;

    // Something drawn after the cameras in screen space (pixels from the bottom-left), lowest order first.
    using OverlayDrawer = std::function<void(RenderContext&)>;
    int AddOverlay(int order, OverlayDrawer draw);
    void RemoveOverlay(int id);

    // Draws the frame as it stands into an in-memory target of the screen's size, and reads it back.
    Bitmap Capture();
    // Draws the frame into the in-memory target without reading it back (benchmarks).
    void DrawOffscreen();
    // Draws the whole frame (every camera, then overlays) into a context.
    void DrawFrame(RenderContext& context);

    // Saves the frame drawn in the given frame (Time::frameCount) as PNG; 0 means the next frame drawn.
    void RequestScreenshot(std::filesystem::path path, std::int64_t frame = 0);
    bool screenshotPending() const { return !screenshotPath.empty(); }
    // Empty when the last screenshot was written, else why not. Not logged: whoever asked says it once.
    const std::string& screenshotError() const { return lastScreenshotError; }
    // Saves the frame as it stands now; empty on success, else what went wrong.
    std::string SaveScreenshot(const std::filesystem::path& path);

    void Render() override;

private:
    RenderTarget* OffscreenTarget();
    void DrawToWindow(void* sdlRenderer);

    struct Overlay {
        int id;
        int order;
        OverlayDrawer draw;
    };
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Camera>> cameras;
    std::vector<Overlay> overlays;
    int nextOverlayId = 1;
    std::unique_ptr<RenderTarget> offscreen;
    std::unique_ptr<RenderTarget> window;
    std::filesystem::path screenshotPath;
    std::int64_t screenshotFrame = 0;
    std::string lastScreenshotError;
};

}  // namespace engine
