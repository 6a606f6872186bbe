// Canvas: the root of a screen-space overlay UI. It places its rectangle over the whole screen at
// the scaler's scale, so that world coordinates below it are screen pixels, lays out its tree,
// and walks it in draw order (parents first, later siblings on top) to draw and to raycast.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value) { sortingOrder_ = value; }
    // Screen pixels per canvas unit, from the CanvasScaler on the same object (1 without one).
    float scaleFactor() const;
    // Nested canvases draw as part of their root canvas.
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Places the canvas over the screen and runs the layout of its tree.
    void Refresh();
    void AppendDrawCommands(UiDrawList& list) const;
    // Every raycast target under the point, in draw order (the last one is on top).
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) const;

    // The outermost enabled canvas at or above the object.
    static Canvas* RootCanvasOf(const SceneObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
