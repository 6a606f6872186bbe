/*
 * Converts points between world, viewport and screen space for an orthographic camera, and lists
 * the cameras known to the render system. A camera registers itself there on construction. The
 * screen conversions go through the viewport ones, and the pixel rectangle is worked out from the
 * current screen size at each call, so no stored size can go stale.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() { RenderSystem::Of(Host::Current()).Register(*this); }

Camera::~Camera() = default;

Camera* Camera::main() {
    for (auto* camera : allCameras()) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Without a host or a render system the list is empty, and main() then gives nullptr.
    auto* host = Host::CurrentOrNull();
    if (!host) return {};
    auto* system = host->GetSystem<RenderSystem>();
    return system ? system->Cameras() : std::vector<Camera*>{};
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // On an 800 by 600 screen, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
    return Rect{rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// The cast drops the fraction: half of an 801 pixel wide screen counts as 400.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // A view 600 pixels high with size 5 shows 10 units, so 60 pixels per unit.
    return orthographicSize > 0 ? pixelRect().height / (2.0f * orthographicSize) : 0.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // Position and rotation are undone but the transform's scale is not, so scaling the camera's
    // object does not zoom the view.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    // A view without height would divide by zero; points then land in the centre and keep their
    // depth.
    if (halfHeight <= 0) return {0.5f, 0.5f, local.z};
    // With size 5 and aspect 2 the half width is 10, so a local x of 5 gives 0.75.
    return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = transform();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                        viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Rect pixels = pixelRect();
    // An empty pixel rectangle has no scale to divide by, so the centre stands in.
    const float x = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0.5f;
    const float y = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0.5f;
    return ViewportToWorldPoint({x, y, screen.z});
}

Rect Camera::WorldViewRect() const {
    Vector2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    // All four corners are needed: once the camera is rotated, two opposite ones no longer bound
    // the view.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}}) {
        const Vector3 world = ViewportToWorldPoint({corner.x, corner.y, 0});
        low = Vector2::Min(low, world);
        high = Vector2::Max(high, world);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

}  // namespace engine
