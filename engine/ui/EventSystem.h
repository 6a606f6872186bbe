// EventSystem: the screen-space UI's engine system, one per host. At the start of each frame it
// places every canvas, laying out those that changed, then turns the pointer samples fed to it
// into pointer events: enter and exit, down, up, click (only when released over the pressed object),
// and begin drag, drag and end drag once the pointer has moved past the drag threshold. It
// raycasts the topmost target across canvases (sorting order, then draw order) and builds the
// frame's draw list.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/detail/TextMeasurer.h"
#include "engine/ui/detail/UiDrawList.h"

namespace engine {

class Canvas;

class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The host's event system, added on first use, after the host's InputSystem (so input is applied
    // first each frame), with the UI's overlay on the host's RenderSystem.
    static EventSystem& Of(Host& host);
    static EventSystem& current() { return Of(Host::Current()); }

    // Pointer feed: the input layer (or a test) reports where the pointer is and whether it is
    // pressed; samples queue up and are handled in order at the start of the next frame.
    // ClearPointer says there is no pointer any more (the finger left the screen); a press still
    // held then is cancelled: released without a click.
    // Each frame the host's InputSystem feeds touch 0 here before the queue is handled.
    void SetPointer(Vector2 screenPixels, bool pressed);
    void ClearPointer();
    // Handles one sample now, outside the frame's order (tests, or an input layer that wants it).
    void ProcessPointer(Vector2 screenPixels, bool pressed);
    void ProcessPointerGone();

    // True while the pointer is over a raycast target of the UI.
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointerEventData() const { return pointer; }

    // Drag threshold in pixels at 160 dpi; the effective one scales with the screen's dpi.
    int pixelDragThreshold = 10;
    float DragThresholdPixels() const;

    // Every raycast target under the point, topmost first, against the layout as of now.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPixels);

    // Places every canvas and lays out those with changes under them (done at the start of each
    // frame and by BuildDrawList).
    void RefreshCanvases();
    // The commands of every canvas, lowest sorting order first, laid out as of now.
    UiDrawList BuildDrawList();

    const TextMeasurer& textMeasurer() const;
    void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

    // Enabled root canvases, lowest sorting order first (ties: the order they were enabled).
    std::vector<Canvas*> Canvases() const;
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

    void BeginFrame() override;

private:
    // Touch 0 of this frame, from the host's InputSystem, as pointer samples.
    void FeedFromInput();

    struct Sample {
        Vector2 position;
        bool pressed = false;
        bool present = true;
    };
    std::vector<RaycastResult> RaycastLaidOut(Vector2 screenPixels) const;
    void Process(const Sample& sample);
    void Press();
    void Release();
    void Drag();
    void MoveHover(SceneObject* target);

    int typedTextListener = 0;  // the Runner's id for typed text to input fields
    std::deque<Sample> queued;
    PointerEventData pointer;
    bool pointerPresent = false;
    bool pointerPressed = false;
    Ref<SceneObject> lastPress;
    std::vector<Ref<Canvas>> canvases;
    std::unique_ptr<TextMeasurer> measurer;
    ApproximateTextMeasurer approximate;
};

}  // namespace engine
