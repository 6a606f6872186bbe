// ResizedGridLayoutGroup: a grid whose cells stretch to fill its width (a fixed column count) or
// its height (a fixed row count). The configured cell size only gives the cells' aspect ratio.
#pragma once

#include "engine/ui/GridLayoutGroup.h"

namespace VirovIvevez {

class ResizedGridLayoutGroup : public engine::GridLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void ResizeCells();
};

}  // namespace VirovIvevez
