/*
 * Turns pointer samples into enter, exit, press, click and drag calls on scene objects. BeginFrame
 * queues the current touch, refreshes the canvases, then hands each sample to Process, which
 * raycasts and compares the sample with the stored pressed state to choose Press, Release or Drag.
 * These steps share one event data object, so its fields are set before the handlers that read
 * them run. Drawing and raycasting both go through Canvases, which keeps them to the same live
 * root canvases in the same order.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/TypedText.h"
#include "engine/ui/detail/UiOverlay.h"

namespace engine {
namespace {

// A component takes events while it is an active, enabled behaviour (plain components always).
bool Listening(const Component& component) {
    if (component.IsDestroying()) return false;
    auto* behaviour = ComponentCast<Behaviour>(&component);
    return !behaviour || behaviour->isActiveAndEnabled();
}

template <typename Handler>
bool HasHandler(const SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const auto& component : object.GetAllComponents()) {
        if (ComponentCast<Handler>(component.get()) && Listening(*component)) return true;
    }
    return false;
}

// Every handler on the object gets the event; the list is taken first, since handlers may add or
// remove components.
template <typename Handler, typename Call>
void Execute(SceneObject* object, Call call) {
    if (!object || !object->activeInHierarchy()) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object->GetAllComponents()) {
        if (ComponentCast<Handler>(component.get()) && Listening(*component))
            handlers.emplace_back(component.get());
    }
    for (auto& entry : handlers) {
        auto* component = entry.Get();
        // An earlier handler may have destroyed or disabled this one since the list was taken, so
        // it is checked again just before its call.
        if (!component || !Listening(*component)) continue;
        call(*ComponentCast<Handler>(component));
    }
}

// The object itself or its nearest ancestor with a handler.
template <typename Handler>
SceneObject* GetEventHandler(SceneObject* object) {
    // An inactive object, or one whose matching handlers are all disabled, is passed over, so the
    // event can still reach an ancestor.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

template <typename Handler, typename Call>
SceneObject* ExecuteHierarchy(SceneObject* object, Call call) {
    auto* handler = GetEventHandler<Handler>(object);
    Execute<Handler>(handler, call);
    return handler;
}

// Tries each ancestor of a, nearest first, against the whole chain above b, so the first match is
// the deepest shared object. An object counts as its own ancestor: for a button and its label the
// answer is the button. Separate trees give null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = &a->transform(); x; x = x->parent()) {
        for (Transform* y = &b->transform(); y; y = y->parent()) {
            if (x == y) return &x->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() : typedTextListener(Runner::AddEventListener(DeliverTypedText)) {}
EventSystem::~EventSystem() { Runner::RemoveEventListener(typedTextListener); }

EventSystem& EventSystem::Of(Host& host) {
    if (auto* existing = host.GetSystem<EventSystem>()) return *existing;
    InputSystem::Of(host);  // systems begin frames in the order they were added: input first
    auto& system = host.AddSystem(std::make_unique<EventSystem>());
    UiOverlay::Install(host, system);
    return system;
}

// Samples wait for BeginFrame, so a press and a release queued between two frames are both
// processed, in order.
void EventSystem::SetPointer(Vector2 screenPixels, bool pressed) {
    queued.push_back({screenPixels, pressed, true});
}
void EventSystem::ClearPointer() { queued.push_back({pointer.position, false, false}); }
// Runs at once, ahead of anything still queued. The canvases are refreshed first because Process
// itself does no layout before it raycasts.
void EventSystem::ProcessPointer(Vector2 screenPixels, bool pressed) {
    RefreshCanvases();
    Process({screenPixels, pressed, true});
}
void EventSystem::ProcessPointerGone() { Process({pointer.position, false, false}); }

bool EventSystem::IsPointerOverGameObject() const {
    return pointerPresent && pointer.pointerEnter.Get() != nullptr;
}

float EventSystem::DragThresholdPixels() const {
    const float dpi = Screen::dpi();
    const float threshold = static_cast<float>(pixelDragThreshold);
    // The threshold is meant for 160 dpi and grows with density: 10 becomes 20 pixels at 320 dpi.
    // Without a positive dpi it is taken as plain pixels.
    return dpi > 0 ? threshold * dpi / 160.0f : threshold;
}

const TextMeasurer& EventSystem::textMeasurer() const {
    if (measurer) return *measurer;
    return approximate;
}

// Null brings back the approximate measurer.
void EventSystem::SetTextMeasurer(std::unique_ptr<TextMeasurer> value) {
    measurer = std::move(value);
    // Every text's size may differ under the new measurer.
    for (const auto& entry : canvases) {
        if (auto* canvas = entry.Get())
            canvas->transform().MarkHierarchyChanged(Transform::HierarchyChange::Layout);
    }
}

void EventSystem::RegisterCanvas(Canvas& canvas) {
    for (const auto& entry : canvases) {
        if (entry.Get() == &canvas) return;
    }
    canvases.emplace_back(&canvas);
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    // Entries whose canvas is already gone are dropped along the way.
    std::erase_if(canvases, [&](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

std::vector<Canvas*> EventSystem::Canvases() const {
    std::vector<Canvas*> live;
    live.reserve(canvases.size());
    for (const auto& entry : canvases) {
        auto* canvas = entry.Get();
        // Nested canvases are left out because their root canvas walks them; listing them too
        // would draw and hit them twice.
        if (canvas && !canvas->IsDestroying() && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            live.push_back(canvas);
    }
    // Stable insertion by sorting order: a dozen canvases, asked for every frame and nearly always in
    // order already, where std::stable_sort would take a buffer from the heap each time.
    for (std::size_t i = 1; i < live.size(); ++i) {
        Canvas* moving = live[i];
        std::size_t at = i;
        // Strictly less, so canvases of equal order stay in the order they were registered. Orders
        // 0, 2, 1 need one shift: the 1 passes the 2 and stops at the 0.
        for (; at > 0 && moving->sortingOrder() < live[at - 1]->sortingOrder(); --at) live[at] = live[at - 1];
        live[at] = moving;
    }
    return live;
}

void EventSystem::RefreshCanvases() {
    for (auto* canvas : Canvases()) canvas->Refresh();
}

UiDrawList EventSystem::BuildDrawList() {
    RefreshCanvases();
    UiDrawList list;
    for (auto* canvas : Canvases()) canvas->AppendDrawCommands(list);
    return list;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPixels) {
    RefreshCanvases();
    return RaycastLaidOut(screenPixels);
}

std::vector<RaycastResult> EventSystem::RaycastLaidOut(Vector2 screenPixels) const {
    std::vector<RaycastResult> hits;
    for (auto* canvas : Canvases()) canvas->Raycast(screenPixels, hits);
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

void EventSystem::FeedFromInput() {
    auto* input = InputSystem::Current();
    if (!input || !input->HasTouch()) return;
    const Touch& touch = input->touch();
    switch (touch.phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary: SetPointer(touch.position, true); break;
        case TouchPhase::Ended:
            // Two samples are needed: the first releases over the object so that a click can be
            // raised, the second then ends the hover, since a lifted finger is over nothing.
            SetPointer(touch.position, false);
            ClearPointer();
            break;
        case TouchPhase::Canceled: ClearPointer(); break;
    }
}

void EventSystem::BeginFrame() {
    FeedFromInput();
    RefreshCanvases();
    if (queued.empty()) {
        // A still pointer still changes what it is over when the UI moves under it.
        if (pointerPresent) Process({pointer.position, pointerPressed, true});
        return;
    }
    while (!queued.empty()) {
        // Copied and removed before processing, because a handler may queue further samples; those
        // are handled in this same loop.
        const Sample sample = queued.front();
        queued.pop_front();
        Process(sample);
    }
}

void EventSystem::Process(const Sample& sample) {
    if (!sample.present) {
        if (pointerPressed) {
            pointerPressed = false;
            pointer.eligibleForClick = false;  // the touch was cancelled, not released over something
            // Pointer up and end of drag still go out, so no handler is left waiting for them. The
            // raycast of the previous sample is still in place here, so only the cleared flag
            // keeps this from becoming a click.
            Release();
        }
        MoveHover(nullptr);
        pointerPresent = false;
        pointer.pointerCurrentRaycast = {};
        pointer.delta = Vector2::zero();
        return;
    }
    // A pointer that has just appeared has no earlier position to move from, so its delta is zero
    // and not a jump from where the last touch ended.
    pointer.delta = pointerPresent ? sample.position - pointer.position : Vector2::zero();
    pointer.position = sample.position;
    pointerPresent = true;
    const auto hits = RaycastLaidOut(sample.position);
    pointer.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    SceneObject* hit = pointer.pointerCurrentRaycast.gameObject.Get();

    // The order of calls differs by case: on a press the hover moves first, so enter comes before
    // down; on a release it moves last, so up and click come before any exit.
    if (sample.pressed && !pointerPressed) {
        MoveHover(hit);
        pointerPressed = true;
        Press();
    } else if (!sample.pressed && pointerPressed) {
        pointerPressed = false;
        Release();
        MoveHover(hit);
    } else {
        MoveHover(hit);
        if (pointerPressed) Drag();
    }
}

void EventSystem::Press() {
    auto& data = pointer;
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    SceneObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no pointer-down handler in the chain, the nearest click handler counts as pressed, so
    // an object that only handles clicks can still be clicked.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (pressed && pressed == lastPress.Get()) {
        // Another press on the same object within 0.3 seconds of the previous press continues the
        // count: presses at 0.0, 0.2 and 0.6 seconds count 1, 2 and 1.
        data.clickCount = now - data.clickTime < 0.3f ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    SceneObject* dragTarget = GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = dragTarget;
    // Called after useDragThreshold is set, so a handler can switch it off and have the drag begin
    // with the first movement.
    Execute<IInitializePotentialDragHandler>(
        dragTarget, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release() {
    auto& data = pointer;
    SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    SceneObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* upHandler = GetEventHandler<IPointerClickHandler>(hit);
    // The click handler found under the release must be the very object that took the press.
    // Sliding off first gives an up without a click, and so does a press taken by a child when
    // only its parent handles clicks.
    if (pressed && pressed == upHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    data.eligibleForClick = false;
    // Empty if a drag took the press away, so the next press then counts from one.
    lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.dragging)
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::Drag() {
    auto& data = pointer;
    SceneObject* dragTarget = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || !dragTarget) return;
    if (!data.dragging) {
        const float threshold = DragThresholdPixels();
        // Squared lengths are compared, which spares a root: with a threshold of 10, a move of (6,
        // 8) gives 36 + 64 = 100 and starts the drag.
        if (!data.useDragThreshold ||
            (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold) {
            Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // A drag takes the pointer from whatever was pressed: it is released without a click.
    if (SceneObject* pressed = data.pointerPress.Get(); pressed != dragTarget) {
        // An object that is both pressed and dragged keeps its press and does not come here. Later
        // samples of the same drag arrive with a null object, which Execute ignores.
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::MoveHover(SceneObject* target) {
    auto& data = pointer;
    SceneObject* previous = data.pointerEnter.Get();
    if (previous == target) return;
    // The shared ancestor and everything above it stay entered and hear nothing. Moving from a
    // button's label to its icon exits the label and enters the icon, while the button gets
    // neither call.
    SceneObject* common = CommonRoot(previous, target);
    for (Transform* t = previous ? &previous->transform() : nullptr; t && &t->gameObject() != common;
         t = t->parent())
        Execute<IPointerExitHandler>(&t->gameObject(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two walks: exit handlers still see the old object in pointerEnter, enter
    // handlers the new one.
    data.pointerEnter = target;
    for (Transform* t = target ? &target->transform() : nullptr; t && &t->gameObject() != common;
         t = t->parent())
        Execute<IPointerEnterHandler>(&t->gameObject(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace engine
