/*
 * Computes aspect ratios of a design size and a real size, and divides a camera's orthographic
 * size by the resulting scale. The overloads without a real size read the screen and forward to
 * the explicit ones, which compute the scale and pass it to Zoom or to the zoom-out-only helper.
 * Nothing remembers the original size, so repeated calls compound.
 */
#include "framework/CameraExtensions.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace VirovIvevez {

namespace {

float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }

// Written as !(scale < 1) so that NaN is refused too. A scale of 0 is caught by the second test,
// which means a screen without a size returns false here without the warning that Zoom would log.
bool ZoomOut(engine::Camera& camera, float scale) {
    if (!(scale < 1) || !CameraExtensions::IsUsableScale(scale)) return false;
    CameraExtensions::Zoom(camera, scale);
    return true;
}

}  // namespace

// The orthographic size is half the visible height: size 5 on a 1000 × 2000 screen gives (5, 10,
// 0).
engine::Vector3 CameraExtensions::GetScreenWorldSize(const engine::Camera& camera, float /*distance*/) {
    const float height = camera.orthographicSize * 2;
    const float screenHeight = ScreenHeight();
    // With no screen height (a minimised window) there is no aspect to widen by.
    const float aspect = screenHeight > 0 ? ScreenWidth() / screenHeight : 0.0f;
    return {height * aspect, height, 0};
}

// For the 1242 × 2208 design (aspect 0.5625), an 1125 × 2436 screen (aspect about 0.462) gives
// about 0.82, below 1 because it is narrower. A zero real height gives infinity or NaN, which
// IsUsableScale rejects.
float CameraExtensions::GetScaleToAdjustWidth(float idealWidth, float idealHeight, float realWidth,
                                              float realHeight) {
    return (realWidth / realHeight) / (idealWidth / idealHeight);
}

// The reciprocal of the width scale, so on a given screen at most one of the two is below 1. A
// real width of 0 becomes infinity here rather than 0.
float CameraExtensions::GetScaleToAdjustHeight(float idealWidth, float idealHeight, float realWidth,
                                               float realHeight) {
    return 1.0f / GetScaleToAdjustWidth(idealWidth, idealHeight, realWidth, realHeight);
}

bool CameraExtensions::IsUsableScale(float scale) { return std::isfinite(scale) && scale > 0; }

// A scale below 1 enlarges the view: 0.5 turns size 5 into 10. The division works on the current
// size, so applying the same scale twice gives 20.
void CameraExtensions::Zoom(engine::Camera& camera, float scale) {
    if (scale < 0) return;
    if (!IsUsableScale(scale)) {
        engine::Log::Warning("CameraExtensions.Zoom: scale {} ignored (the screen has no size?)", scale);
        return;
    }
    camera.orthographicSize = camera.orthographicSize / scale;
}

void CameraExtensions::ZoomToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight) {
    ZoomToAdjustWidth(camera, idealWidth, idealHeight, ScreenWidth(), ScreenHeight());
}
// Dividing by this scale cancels the real aspect, so the visible world width becomes what the old
// size would show on a screen of the ideal aspect.
void CameraExtensions::ZoomToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight,
                                         float realWidth, float realHeight) {
    Zoom(camera, GetScaleToAdjustWidth(idealWidth, idealHeight, realWidth, realHeight));
}
void CameraExtensions::ZoomToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight) {
    ZoomToAdjustHeight(camera, idealWidth, idealHeight, ScreenWidth(), ScreenHeight());
}
void CameraExtensions::ZoomToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight,
                                          float realWidth, float realHeight) {
    Zoom(camera, GetScaleToAdjustHeight(idealWidth, idealHeight, realWidth, realHeight));
}

bool CameraExtensions::ZoomOutToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight) {
    return ZoomOutToAdjustWidth(camera, idealWidth, idealHeight, ScreenWidth(), ScreenHeight());
}
// With the 0.82 example, a camera of size 10 goes to about 12.2. An equal aspect gives 1, which
// leaves the camera alone and returns false.
bool CameraExtensions::ZoomOutToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight,
                                            float realWidth, float realHeight) {
    return ZoomOut(camera, GetScaleToAdjustWidth(idealWidth, idealHeight, realWidth, realHeight));
}
bool CameraExtensions::ZoomOutToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight) {
    return ZoomOutToAdjustHeight(camera, idealWidth, idealHeight, ScreenWidth(), ScreenHeight());
}
bool CameraExtensions::ZoomOutToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight,
                                             float realWidth, float realHeight) {
    return ZoomOut(camera, GetScaleToAdjustHeight(idealWidth, idealHeight, realWidth, realHeight));
}

}  // namespace VirovIvevez
