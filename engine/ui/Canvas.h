// Canvas: the root of a screen-space overlay UI. It places its rectangle over the whole screen at
// the scaler's scale, so that world coordinates below it are screen pixels, lays out its tree,
// and walks it in draw order (parents first, later siblings on top) to draw and to raycast.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/detail/UiDrawList.h"

namespace engine {

class CanvasGroup;
class CanvasScaler;
class Graphic;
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

    // Places the canvas over the screen and, when something under it changed since the last time
    // (see Transform::hierarchyChanges), runs the layout of its tree and refreshes its widgets:
    // a change of structure walks everything again, a change of sizes only lays out, a move only
    // when a layout group places what moved.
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
    // A raycast target as the last layout left it, in draw order, with the innermost mask it is
    // clipped by (-1: none). Masks are read when a raycast runs: a move changes no layout.
    struct Target {
        Ref<Graphic> graphic;
        bool blocksRaycasts = true;
        int clip = -1;
        int depth = 0;
    };
    struct Clip {
        Ref<RectTransform> mask;
        int outer = -1;  // the enclosing clip
    };
    // The input switches of a canvas group as the last layout saw them: game code sets them directly.
    struct GroupSwitches {
        Ref<CanvasGroup> group;
        bool enabled = true, interactable = true, blocksRaycasts = true, ignoreParentGroups = false;
        bool operator==(const GroupSwitches&) const = default;
    };
    static GroupSwitches SwitchesOf(CanvasGroup& group);
    // A layout component's fields as the last layout read them.
    struct FieldsSeen {
        Ref<Component> component;
        const ILayoutFields* fields = nullptr;
        LayoutFields seen;
    };
    // True while the cached walk still holds: no change of structure under the canvas, and no
    // canvas-group switch or layout field set, since it was made. Sizes and poses may have changed.
    bool UpToDate() const;
    void CacheTargets();
    // Whether a move under the canvas is one a layout group would undo.
    static bool MovedUnderLayoutGroup(const Transform& transform);
    float ScaleFor(float screenWidth, float screenHeight) const;

    int sortingOrder_ = 0;
    bool laidOut = false;
    // Whether anything under the canvas takes part in layout beyond reporting sizes: without a
    // layout group, a fitter or another controller the layout changes nothing.
    bool hasLayout = false;
    std::int64_t refreshedFrame = -2;  // the frame of the last Refresh
    // The scaler found on the object: components are only ever added after the others, so while it
    // lives it is the one a lookup would find first. Empty: none was found, look again.
    mutable Ref<CanvasScaler> scaler;
    std::vector<Target> targets;
    std::vector<Clip> clips;
    std::vector<GroupSwitches> groups;
    std::vector<FieldsSeen> layoutFields;
};

}  // namespace engine
