// ContentSizeFitter: sizes its own rectangle to what its content asks for (a layout group's
// total, a text's preferred size), on each axis separately.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController, public ILayoutFields {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    LayoutFields layoutFields() const override {
        LayoutFields fields;
        fields.values = {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)};
        return fields;
    }
    void OnEnable() override { transform().MarkHierarchyChanged(); }
    void OnDisable() override { transform().MarkHierarchyChanged(); }

private:
    void Fit(int axis);
};

}  // namespace engine
