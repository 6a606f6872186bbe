// Camera: an orthographic view of the world. Its transform places it (it looks along +z); the
// orthographic size is half the view's height in world units. Screen positions are pixels from the
// bottom-left of the screen; viewport positions are 0..1 across the camera's own rectangle.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0;
    // Bit i set: objects on layer i are seen.
    int cullingMask = -1;
    // The part of the screen the camera draws into, 0..1 from the bottom-left.
    Rect rect{0, 0, 1, 1};

    bool orthographic() const { return true; }

    // The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr if none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // z of a screen or viewport point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // The world rectangle the camera sees (the bounding box when the camera is rotated).
    Rect WorldViewRect() const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
};

}  // namespace engine
