// Gauge: a bar that fills its parent's width (or height) by a ratio, with an optional label.
// The bar grows from whichever edge its pivot sits on.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace VirovIvevez {

class Gauge : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> bar;
    engine::Ref<engine::Text> label;  // may stay empty

    float GetRatio() const { return ratio; }
    // Clamped into 0..1. A bar pivoted on its left or right edge gets that share of the parent's
    // width; otherwise one pivoted on its top or bottom edge gets the share of the height; a bar
    // pivoted in its middle on both axes is left as it is.
    void SetRatio(float value);
    void SetLabel(const std::string& text);
    // Forgets the cached parent, for a bar moved under another parent.
    void UpdateParent() { _parent = nullptr; }

private:
    engine::RectTransform* Parent();

    float ratio = 1;
    engine::Ref<engine::RectTransform> _parent;
};

}  // namespace VirovIvevez
