// RendererColorChanger: one colour on a group of renderers, set through a per-renderer property block
// so that the materials they share stay as they are.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace TovariUtilities {

class RendererColorChanger : public engine::Behaviour {
public:
    // Scene data.
    std::vector<engine::Ref<engine::Renderer>> rends;
    std::string colorPropertyName = "_Color";

    const std::vector<engine::Ref<engine::Renderer>>& Rends() const { return rends; }
    // Renderers destroyed meanwhile are skipped.
    void SetColor(engine::Color color);
    // The last colour set through SetColor; fully transparent black before any.
    engine::Color GetColor() const;

private:
    engine::MaterialPropertyBlock block;
};

}  // namespace TovariUtilities
