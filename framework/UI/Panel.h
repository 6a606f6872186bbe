// Panel: an invisible graphic that catches touches over its rectangle and costs no drawing.
#pragma once

#include "engine/ui/Graphic.h"

namespace VirovIvevez::UI {

class Panel : public engine::Graphic {
public:
    void Populate(engine::UiDrawList&, const engine::UiDrawContext&) const override {}
};

}  // namespace VirovIvevez::UI
