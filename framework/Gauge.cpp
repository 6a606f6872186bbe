/*
 * Sizes a bar against its parent rectangle: the pivot picks the axis, the parent's size on that
 * axis times the ratio gives the length, and the parent found is cached between calls.
 */
#include "framework/Gauge.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/UIExtensions.h"

namespace VirovIvevez {

namespace {

bool AtAnEdge(UIExtensions::HorizontalEdge edge) {
    return edge == UIExtensions::HorizontalEdge::Left || edge == UIExtensions::HorizontalEdge::Right;
}
bool AtAnEdge(UIExtensions::VerticalEdge edge) {
    return edge == UIExtensions::VerticalEdge::Top || edge == UIExtensions::VerticalEdge::Bottom;
}

}  // namespace

engine::RectTransform* Gauge::Parent() {
    if (!_parent) {
        if (auto* rect = bar.Get()) _parent = dynamic_cast<engine::RectTransform*>(rect->parent());
    }
    return _parent.Get();
}

void Gauge::SetRatio(float value) {
    // Stored before the bar is looked up, so GetRatio answers 1 after SetRatio(1.5) even without a
    // bar.
    ratio = std::clamp(value, 0.0f, 1.0f);
    auto* rect = bar.Get();
    if (!rect) return;
    auto* parent = Parent();
    const engine::Vector2 size = parent ? parent->rect().size() : engine::Vector2{};
    // A corner pivot ends here, not in the height branch: ratio 0.25 under a parent 200 wide gives
    // 50.
    if (AtAnEdge(UIExtensions::GetHorizontalPivot(*rect))) {
        UIExtensions::SetDeltaWidth(*rect, size.x * ratio);
    } else if (AtAnEdge(UIExtensions::GetVerticalPivot(*rect))) {
        UIExtensions::SetDeltaHeight(*rect, size.y * ratio);
    }
}

void Gauge::SetLabel(const std::string& text) {
    if (auto* shown = label.Get()) shown->SetText(text);
}

}  // namespace VirovIvevez
