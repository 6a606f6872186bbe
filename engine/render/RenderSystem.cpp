/*
 * Finds what each camera sees, draws it in order and lays the overlays on top. DrawFrame does the
 * drawing for every route: Render sends it to the window, Capture and DrawOffscreen to an
 * in-memory target. Renderers and cameras are held by Ref and checked at each use, so an entry
 * whose object has died is passed over. A requested screenshot waits in screenshotPath until
 * Render reaches its frame, which is then drawn once more offscreen.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/detail/RenderContext.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/storage/DataFolder.h"

namespace engine {
RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // The window's renderer may already be gone, and its textures with it.
    if (window && window->renderer() != Runner::WindowRenderer()) window->Abandon();
}

RenderSystem& RenderSystem::Of(Host& host) {
    if (auto* system = host.GetSystem<RenderSystem>()) return *system;
    return host.AddSystem(std::make_unique<RenderSystem>());
}

void RenderSystem::Register(Renderer& renderer) {
    // Dead entries are swept out here, so nothing has to unregister. Duplicates are not looked
    // for: a renderer registered twice would be drawn twice.
    std::erase_if(renderers, [](const Ref<Renderer>& entry) { return !entry; });
    renderers.emplace_back(&renderer);
}

void RenderSystem::Register(Camera& camera) {
    std::erase_if(cameras, [](const Ref<Camera>& entry) { return !entry; });
    cameras.emplace_back(&camera);
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> found;
    for (const auto& entry : cameras) {
        auto* camera = entry.Get();
        // Disabled cameras stay registered and reappear here once enabled again.
        if (camera && !camera->IsDestroying() && camera->isActiveAndEnabled()) found.push_back(camera);
    }
    return found;
}

std::vector<Renderer*> RenderSystem::DrawOrder(const Camera& camera) const {
    struct Entry {
        int layer;
        int order;
        float distance;
        std::uint64_t created;
        Renderer* renderer;
    };
    const Rect view = camera.WorldViewRect();
    std::vector<Entry> entries;
    entries.reserve(renderers.size());
    for (const auto& ref : renderers) {
        auto* renderer = ref.Get();
        if (!renderer || renderer->IsDestroying() || !renderer->isActiveAndEnabled()) continue;
        if (!camera.SeesLayer(renderer->gameObject().layer())) continue;
        const Bounds bounds = renderer->bounds();
        const Rect box = bounds.rect2D();
        // Compares in the xy plane only; a box that just touches the edge of the view still counts
        // as visible.
        if (box.xMax() < view.xMin() || box.xMin() > view.xMax() || box.yMax() < view.yMin() ||
            box.yMin() > view.yMax())
            continue;
        // Sorts by the layer's value, looked up from its ID, not by the ID itself.
        entries.push_back({SortingLayer::GetLayerValueFromID(renderer->sortingLayerID),
                           renderer->sortingOrder, renderer->transform().position().z,
                           renderer->GetInstanceID(), renderer});
    }
    // The camera looks along +z: farther (larger z) first, so nearer things cover them.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Distance is swapped between the two sides to sort it downwards: at equal layer and
        // order, z = 10 is drawn before z = 2. The instance id breaks the remaining ties, because
        // std::sort alone may reorder equal entries.
        return std::tie(a.layer, a.order, b.distance, a.created) <
               std::tie(b.layer, b.order, a.distance, b.created);
    });
    std::vector<Renderer*> ordered;
    ordered.reserve(entries.size());
    for (const auto& entry : entries) ordered.push_back(entry.renderer);
    return ordered;
}

int RenderSystem::AddOverlay(int order, OverlayDrawer draw) {
    // Ids count up from 1, which lets callers use 0 for "no overlay".
    const int id = nextOverlayId++;
    overlays.push_back({id, order, std::move(draw)});
    // The stable sort keeps overlays of equal order in the order they were added, so the latest is
    // drawn on top.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays, [id](const Overlay& overlay) { return overlay.id == id; });
}

void RenderSystem::DrawFrame(RenderContext& context) {
    auto ordered = Cameras();
    // Higher depth draws later, over the others; cameras of equal depth keep their registration
    // order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // With no camera at all, nothing of the world shows.
    if (ordered.empty()) context.Fill(Color::black());
    const float screenHeight = static_cast<float>(context.height());
    for (auto* camera : ordered) {
        const Rect pixels = camera->pixelRect();
        const bool fullScreen = pixels.x <= 0 && pixels.y <= 0 && pixels.width >= context.width() &&
                                pixels.height >= screenHeight;
        context.SetScreenView();
        if (!fullScreen) context.SetClipRect(pixels);
        // A camera with other clear flags fills nothing, so it draws over what earlier cameras
        // left.
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            Color background = camera->backgroundColor;
            // Forces an opaque fill, whatever alpha the background colour was given.
            background.a = 1;
            context.Fill(background, fullScreen ? std::nullopt : std::optional<Rect>(pixels));
        }
        context.SetCameraView(*camera);
        for (auto* renderer : DrawOrder(*camera)) renderer->Draw(context);
        // Sends out this camera's drawing before its clip rect and view give way to the next
        // one's.
        context.Flush();
        if (!fullScreen) context.SetClipRect(std::nullopt);
    }
    context.SetScreenView();
    // Overlays may add or remove overlays while drawing; draw from a copy.
    const auto current = overlays;
    // Because of the copy, an overlay removed during this loop may still be drawn once, and one
    // added first appears in the next frame. A drawer must therefore cope with its owner having
    // gone.
    for (const auto& overlay : current) {
        overlay.draw(context);
        // Restores the view and clip after each overlay, so that none inherits what the previous
        // one set.
        context.SetScreenView();
        if (context.clipRect()) context.SetClipRect(std::nullopt);
    }
    context.Flush();
}

RenderTarget* RenderSystem::OffscreenTarget() {
    const int width = Screen::width(), height = Screen::height();
    // Reuses the target until the screen size changes. The system keeps ownership, so a pointer
    // from an earlier call dies when the target is replaced.
    if (!offscreen || offscreen->width() != width || offscreen->height() != height)
        offscreen = RenderTarget::Offscreen(width, height);
    return offscreen.get();
}

void RenderSystem::DrawOffscreen() {
    if (auto* target = OffscreenTarget()) {
        RenderContext context(*target);
        DrawFrame(context);
    }
}

Bitmap RenderSystem::Capture() {
    auto* target = OffscreenTarget();
    if (!target) return {};
    {
        RenderContext context(*target);
        DrawFrame(context);
    }
    return target->ReadPixels();
}

std::string RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    const Bitmap image = Capture();
    // Capture returns an empty bitmap when there is no offscreen target, and zero width is how
    // that shows here.
    if (image.width == 0) return "could not draw the frame in memory";
    std::string error;
    const std::string png = image.EncodePng(error);
    if (png.empty()) return error;
    // Whole or not at all: a full disk leaves no truncated PNG, and an older file at the path stays.
    return DataFolder::ReplaceFile(path, png, DataFolder::Readers::Everyone).value_or("");
}

void RenderSystem::RequestScreenshot(std::filesystem::path path, std::int64_t frame) {
    // Only one request is held: a second one before the first is saved replaces it. The error is
    // cleared too, so an empty screenshotError() means success only once screenshotPending() is
    // false.
    screenshotPath = std::move(path);
    screenshotFrame = frame;
    lastScreenshotError.clear();
}

void RenderSystem::DrawToWindow(void* sdlRenderer) {
    if (!window) window = RenderTarget::ForRenderer(static_cast<SDL_Renderer*>(sdlRenderer));
    {
        RenderContext context(*window);
        DrawFrame(context);
    }
    window->Present();
    Runner::FramePresented();
}

void RenderSystem::Render() {
    void* windowRenderer = Runner::WindowRenderer();
    // The Runner's renderer can change or vanish between frames; the old target is dropped first,
    // and DrawToWindow makes a new one when there is a renderer to draw to.
    if (window && window->renderer() != windowRenderer) {
        window->Abandon();
        window.reset();
    }
    if (windowRenderer) DrawToWindow(windowRenderer);
    // Testing with >= serves a frame already past: a request for frame 10 made at frame 12 is
    // saved at the next Render. With a window, the scene is drawn twice in that frame, so a Draw
    // that advanced state would advance it twice.
    if (!screenshotPath.empty() && (screenshotFrame <= 0 || Time::frameCount() >= screenshotFrame)) {
        // Not logged: whoever asked reads screenshotError() and says it once.
        lastScreenshotError = SaveScreenshot(screenshotPath);
        // Cleared after a failure as well, so a failed save is not tried again each frame.
        screenshotPath.clear();
    }
}

}  // namespace engine
