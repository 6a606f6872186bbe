#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct WalkState {
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::max(xMin, std::min(a.xMax(), b.xMax()));
    const float yMax = std::max(yMin, std::min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

bool ClipContains(const WalkState& state, Vector2 point) {
    if (!state.clipped) return true;
    const Rect& r = state.clip;
    return point.x >= r.xMin() && point.x <= r.xMax() && point.y >= r.yMin() && point.y <= r.yMax();
}

template <typename T>
T* EnabledComponent(const SceneObject& object) {
    for (auto* component : object.GetComponents<T>()) {
        if (component->enabled()) return component;
    }
    return nullptr;
}

// Applies the object's masks to the walk; true when it clips what is below.
bool EnterMask(const SceneObject& object, WalkState& state) {
    if (!EnabledComponent<Mask>(object) && !EnabledComponent<RectMask2D>(object)) return false;
    const Rect own = RectOf(object).worldRect();
    state.clip = state.clipped ? Intersect(state.clip, own) : own;
    state.clipped = true;
    return true;
}

void Draw(const SceneObject& object, WalkState state, UiDrawList& list) {
    if (!object.activeInHierarchy()) return;
    state.group = CanvasGroup::Apply(object, state.group);
    if (state.group.alpha <= 0) return;  // nothing below can show
    auto* graphic = EnabledComponent<Graphic>(object);
    auto* mask = EnabledComponent<Mask>(object);
    if (graphic && (!mask || mask->showMaskGraphic)) graphic->Populate(list, {state.group.alpha});
    const bool clips = EnterMask(object, state);
    if (clips) {
        UiDrawCommand push;
        push.kind = UiDrawCommand::Kind::PushClip;
        push.clip = state.clip;
        list.commands.push_back(push);
    }
    const auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Draw(transform.GetChild(i).gameObject(), state, list);
    if (clips) {
        UiDrawCommand pop;
        pop.kind = UiDrawCommand::Kind::PopClip;
        list.commands.push_back(pop);
    }
}

void Cast(const SceneObject& object, WalkState state, Vector2 point, int sortingOrder, int& depth,
          std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy()) return;
    state.group = CanvasGroup::Apply(object, state.group);
    if (auto* graphic = EnabledComponent<Graphic>(object)) {
        const int own = depth++;
        if (graphic->raycastTarget() && state.group.blocksRaycasts && ClipContains(state, point) &&
            graphic->Raycast(point)) {
            RaycastResult hit;
            hit.gameObject = &graphic->gameObject();
            hit.graphic = graphic;
            hit.screenPosition = point;
            hit.sortingOrder = sortingOrder;
            hit.depth = own;
            hits.push_back(std::move(hit));
        }
    }
    EnterMask(object, state);
    const auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        Cast(transform.GetChild(i).gameObject(), state, point, sortingOrder, depth, hits);
}

void RefreshSelectables(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto* selectable : object.GetComponents<Selectable>()) selectable->RefreshState();
    const auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) RefreshSelectables(transform.GetChild(i).gameObject());
}

}  // namespace

// The walk Cast makes, recorded: each graphic with the group state and the innermost mask it
// would be tested in.
template <typename Record, typename Group, typename AddClip, typename Fields>
void CollectTargets(const SceneObject& object, CanvasGroup::State state, int clip, bool placedByParent,
                    int& depth, bool& hasLayout, Record& record, Group& group, AddClip& addClip,
                    Fields& fields) {
    if (!object.activeInHierarchy()) return;
    for (auto* canvasGroup : object.GetComponents<CanvasGroup>()) group(*canvasGroup);
    // A text's fields count only where a layout reads its size: under a layout group or a fitter.
    const bool sized = placedByParent || EnabledComponent<ContentSizeFitter>(object);
    // Casts through the component types' records: a dynamic_cast per component and interface made
    // the walk, which runs whenever a screen changes, cost more than the rest of the frame's UI work.
    for (const auto& component : object.GetAllComponents()) {
        const Component* part = component.get();
        if (auto* layout = ComponentCast<ILayoutFields>(part)) {
            // The engine's own: texts and layout elements only report sizes, the controllers place.
            const bool text = ComponentCast<Text>(part) != nullptr;
            if (sized || !text) fields(*component, *layout);
            if (!text && ComponentCast<ILayoutController>(part)) hasLayout = true;
        } else if (ComponentCast<ILayoutController>(part) || ComponentCast<ILayoutElement>(part)) {
            hasLayout = true;  // another element or controller runs code of its own
        }
    }
    state = CanvasGroup::Apply(object, state);
    if (auto* graphic = EnabledComponent<Graphic>(object)) record(*graphic, state, clip, depth++);
    if (EnabledComponent<Mask>(object) || EnabledComponent<RectMask2D>(object)) clip = addClip(object, clip);
    const bool placesChildren = EnabledComponent<LayoutGroup>(object) != nullptr;
    const auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        CollectTargets(transform.GetChild(i).gameObject(), state, clip, placesChildren, depth, hasLayout,
                       record, group, addClip, fields);
}

void Canvas::Awake() {
    assert(dynamic_cast<RectTransform*>(&transform()) &&
           "a Canvas needs a RectTransform: create its object with CreateUiObject");
}

void Canvas::OnEnable() {
    transform().MarkHierarchyChanged();  // a canvas above may stop being the root one
    laidOut = false;
    EventSystem::Of(Host::Current()).RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    transform().MarkHierarchyChanged();
    laidOut = false;
    if (auto* host = Host::CurrentOrNull()) {
        if (auto* events = host->GetSystem<EventSystem>()) events->UnregisterCanvas(*this);
    }
}

void Canvas::OnDestroy() { OnDisable(); }

RectTransform& Canvas::rectTransform() const { return RectOf(*this); }

float Canvas::scaleFactor() const {
    return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
    // Asked by every canvas every frame: the lookup is kept rather than made each time.
    auto* found = scaler.Get();
    if (!found) {
        found = GetComponent<CanvasScaler>();
        scaler = found;
    }
    if (!found || !found->enabled()) return 1;
    return found->ScaleFor(screenWidth, screenHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* above = t->gameObject().GetComponent<Canvas>(); above && above->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->enabled())
            found = canvas;
    }
    return found;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    // A canvas missed for a frame (nested under another one meanwhile) lays itself out afresh.
    const std::int64_t frame = Time::frameCount();
    if (frame > refreshedFrame + 1) laidOut = false;
    refreshedFrame = frame;
    auto& rect = rectTransform();
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    const float scale = std::max(ScaleFor(width, height), 1e-6f);
    // World units under the canvas are screen pixels: the canvas covers the screen at its scale.
    rect.SetAnchors(Vector2::zero(), Vector2::zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width / scale, height / scale});
    const Vector3 parentScale = rect.parent() ? rect.parent()->lossyScale() : Vector3{1, 1, 1};
    const Vector3 wanted{scale / (parentScale.x != 0 ? parentScale.x : 1),
                         scale / (parentScale.y != 0 ? parentScale.y : 1), 1};
    if (!(rect.localScale() == wanted)) rect.SetLocalScale(wanted);
    const Vector3 centre{width * 0.5f, height * 0.5f, 0};
    if (!(rect.position() == centre)) rect.SetPosition(centre);
    if (!(rect.rotation() == Quaternion::identity())) rect.SetRotation(Quaternion::identity());
    // Cleared before each layout: whatever the layout itself changes marks the tree again, so the
    // next refresh lays it out once more, until it settles, as laying out every frame would.
    if (UpToDate()) {
        const auto changes = rect.hierarchyChanges();
        if (!changes) return;
        // Moves, turns and scales change no layout, unless a layout group places what moved.
        const bool resized = (changes & Transform::HierarchyChange::Layout) != 0;
        const bool relayout = hasLayout && (resized || MovedUnderLayoutGroup(rect));
        rect.ClearHierarchyChanged();
        // Sizes, anchors or texts: what draws and takes touches, and the widgets' states, are the same.
        if (relayout) LayoutUtility::Rebuild(rect);
        return;
    }
    rect.ClearHierarchyChanged();
    CacheTargets();  // reads no layout result, and tells whether there is any layout to run
    if (hasLayout) LayoutUtility::Rebuild(rect);
    RefreshSelectables(gameObject());
    laidOut = true;
}

Canvas::GroupSwitches Canvas::SwitchesOf(CanvasGroup& group) {
    return {&group, group.enabled(), group.interactable, group.blocksRaycasts, group.ignoreParentGroups};
}

bool Canvas::UpToDate() const {
    if (!laidOut || (rectTransform().hierarchyChanges() & Transform::HierarchyChange::Structure))
        return false;
    for (const auto& seen : groups) {
        auto* group = seen.group.Get();
        if (!group || !(SwitchesOf(*group) == seen)) return false;
    }
    for (const auto& entry : layoutFields) {
        if (!entry.component || !(entry.fields->layoutFields() == entry.seen)) return false;
    }
    return true;
}

void Canvas::CacheTargets() {
    targets.clear();
    groups.clear();
    clips.clear();
    layoutFields.clear();
    int depth = 0;
    auto record = [this](Graphic& graphic, const CanvasGroup::State& state, int clip, int at) {
        targets.push_back({&graphic, state.blocksRaycasts, clip, at});
    };
    auto group = [this](CanvasGroup& canvasGroup) { groups.push_back(SwitchesOf(canvasGroup)); };
    auto addClip = [this](const SceneObject& object, int outer) {
        clips.push_back({&RectOf(object), outer});
        return static_cast<int>(clips.size()) - 1;
    };
    auto fields = [this](Component& component, const ILayoutFields& layout) {
        layoutFields.push_back({&component, &layout, layout.layoutFields()});
    };
    hasLayout = false;
    CollectTargets(gameObject(), {}, -1, false, depth, hasLayout, record, group, addClip, fields);
}

bool Canvas::MovedUnderLayoutGroup(const Transform& transform) {
    // Only the paths to what moved are walked. A group that moved itself (scrolled content)
    // changes nothing; a child that moved, or something below it, may be one the group places.
    bool placesChildren = false, checked = false;
    for (int i = 0; i < transform.childCount(); ++i) {
        const auto& child = transform.GetChild(i);
        if (!(child.hierarchyChanges() & Transform::HierarchyChange::Pose)) continue;
        if (!checked) {
            placesChildren = EnabledComponent<LayoutGroup>(transform.gameObject()) != nullptr;
            checked = true;
        }
        if (placesChildren || MovedUnderLayoutGroup(child)) return true;
    }
    return false;
}

void Canvas::AppendDrawCommands(UiDrawList& list) const { Draw(gameObject(), {}, list); }

void Canvas::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits) const {
    if (!UpToDate()) {
        // Changed since the last layout (a click handler showed another screen): walk the tree as it is.
        int depth = 0;
        Cast(gameObject(), {}, screenPoint, sortingOrder_, depth, hits);
        return;
    }
    // Outer clips come first in the list: each one's rectangle is ready when an inner one needs it.
    std::vector<WalkState> clipped(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto* mask = clips[i].mask.Get();
        if (!mask) continue;
        const Rect own = mask->worldRect();
        const WalkState* outer =
            clips[i].outer >= 0 ? &clipped[static_cast<std::size_t>(clips[i].outer)] : nullptr;
        clipped[i].clipped = true;
        clipped[i].clip = outer && outer->clipped ? Intersect(outer->clip, own) : own;
    }
    for (const auto& target : targets) {
        auto* graphic = target.graphic.Get();
        if (!graphic || !graphic->raycastTarget() || !target.blocksRaycasts) continue;
        const WalkState none;
        const WalkState& clip = target.clip >= 0 ? clipped[static_cast<std::size_t>(target.clip)] : none;
        if (!ClipContains(clip, screenPoint) || !graphic->Raycast(screenPoint)) continue;
        RaycastResult hit;
        hit.gameObject = &graphic->gameObject();
        hit.graphic = graphic;
        hit.screenPosition = screenPoint;
        hit.sortingOrder = sortingOrder_;
        hit.depth = target.depth;
        hits.push_back(std::move(hit));
    }
}

}  // namespace engine
