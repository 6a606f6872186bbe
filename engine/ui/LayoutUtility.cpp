/*
 * Answers size queries by letting an object's live layout components compete for each property,
 * and rebuilds a layout tree in four walks. A rebuild has the elements of the whole subtree
 * refresh their figures for one axis, then lets controllers turn those figures into rectangles,
 * and repeats this for the other axis. The walks share no state here: what one walk works out
 * reaches the next through the components and rectangles themselves. Inactive objects are left out
 * together with everything below them.
 */
#include "engine/ui/LayoutUtility.h"

#include <limits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {
namespace {

// A component that is not a Behaviour has no enabled flag, so it counts as live.
bool Live(const Component* component) {
    auto* behaviour = ComponentCast<Behaviour>(component);
    return !behaviour || behaviour->enabled();
}

// The highest priority wins even with a smaller value, and equal priorities take the larger value.
// With 120 and 80 at priority 0 the result is 120; adding 50 at priority 1 makes it 50.
template <typename Read>
float Property(const RectTransform& rect, Read read, float fallback) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const auto& component : rect.gameObject().GetAllComponents()) {
        auto* element = ComponentCast<ILayoutElement>(component.get());
        if (!element || !Live(component.get())) continue;
        const float candidate = read(*element);
        // Skipped before its priority is looked at, so a high-priority element with no opinion
        // cannot hide a lower one that has a value.
        if (candidate < 0) continue;
        const int p = element->layoutPriority();
        if (p > priority) {
            priority = p;
            value = candidate;
        } else if (p == priority && candidate > value) {
            value = candidate;
        }
    }
    return value;
}

template <typename Fn>
void ForEachOf(SceneObject& object, Fn&& fn) {
    for (const auto& component : object.GetAllComponents()) {
        if (!Live(component.get())) continue;
        fn(component.get());
    }
}

// Children go first because a parent's element may sum up the sizes they have just worked out.
void Calculate(SceneObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Calculate(transform.GetChild(i).gameObject(), axis);
    ForEachOf(object, [axis](Component* component) {
        if (auto* element = ComponentCast<ILayoutElement>(component)) {
            if (axis == 0) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        }
    });
}

void Control(SceneObject& object, int axis) {
    if (!object.activeInHierarchy()) return;
    auto run = [axis](ILayoutController& controller) {
        if (axis == 0) {
            controller.SetLayoutHorizontal();
        } else {
            controller.SetLayoutVertical();
        }
    };
    // Self controllers settle this object's own rectangle before the other controllers divide it
    // among the children.
    ForEachOf(object, [&](Component* component) {
        if (auto* self = ComponentCast<ILayoutSelfController>(component)) run(*self);
    });
    ForEachOf(object, [&](Component* component) {
        // A self controller also matches this cast, so without the exclusion below it would run
        // twice.
        auto* controller = ComponentCast<ILayoutController>(component);
        if (controller && !ComponentCast<ILayoutSelfController>(component)) run(*controller);
    });
    auto& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Control(transform.GetChild(i).gameObject(), axis);
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // Minimum and preferred size may come from different components, so they can conflict: a
    // preferred 50 with a minimum of 80 gives 80.
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// One live ignorer that says yes is enough; a disabled one has no say.
bool TakesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return false;
    for (const auto& component : rect.gameObject().GetAllComponents()) {
        auto* ignorer = ComponentCast<ILayoutIgnorer>(component.get());
        if (ignorer && Live(component.get()) && ignorer->ignoreLayout()) return false;
    }
    return true;
}

// The axes cannot share a walk: heights would then be measured against widths that are not set
// yet.
void Rebuild(RectTransform& root) {
    auto& object = root.gameObject();
    Calculate(object, 0);
    Control(object, 0);
    Calculate(object, 1);
    Control(object, 1);
}

}  // namespace engine::LayoutUtility
