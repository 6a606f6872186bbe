// CameraExtensions: zooms a camera so that a design size (1242 × 2208 for this game) stays fully
// visible across the width or the height of whatever screen it runs on.
// The engine's cameras are orthographic: a zoom divides the orthographic size.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace VirovIvevez {

class CameraExtensions {
public:
    // The world extent the camera shows: (2 × size × screen aspect, 2 × size, 0). The distance is
    // where a perspective view would be measured; an orthographic view is the same at every distance.
    static engine::Vector3 GetScreenWorldSize(const engine::Camera& camera, float distance = 0);

    // How much wider the real screen is than the ideal one, aspect for aspect.
    static float GetScaleToAdjustWidth(float idealWidth, float idealHeight, float realWidth,
                                       float realHeight);
    static float GetScaleToAdjustHeight(float idealWidth, float idealHeight, float realWidth,
                                        float realHeight);

    // Orthographic size / scale. A scale that is not a positive finite number (a minimised window
    // gives 0 or NaN) is ignored with one log line: it would make the view infinite or undefined.
    static void Zoom(engine::Camera& camera, float scale);

    // The real size defaults to the screen's size in pixels.
    static void ZoomToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight);
    static void ZoomToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight,
                                  float realWidth, float realHeight);
    static void ZoomToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight);
    static void ZoomToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight,
                                   float realWidth, float realHeight);

    // Zoom out only: when the real screen is narrower (shorter) than the ideal one, zoom and return
    // true; otherwise leave the camera and return false.
    static bool ZoomOutToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight);
    static bool ZoomOutToAdjustWidth(engine::Camera& camera, float idealWidth, float idealHeight,
                                     float realWidth, float realHeight);
    static bool ZoomOutToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight);
    static bool ZoomOutToAdjustHeight(engine::Camera& camera, float idealWidth, float idealHeight,
                                      float realWidth, float realHeight);

    static bool IsUsableScale(float scale);
};

}  // namespace VirovIvevez
