/*
 * Writes the colour into one property block shared by the group; reads come from that block, so
 * the renderers are never asked.
 */
#include "toolkit/RendererColorChanger.h"

namespace TovariUtilities {

void RendererColorChanger::SetColor(engine::Color color) {
    block.SetColor(colorPropertyName, color);
    for (const auto& entry : rends) {
        if (auto* renderer = entry.Get()) renderer->SetPropertyBlock(block);
    }
}

engine::Color RendererColorChanger::GetColor() const {
    return block.GetColor(colorPropertyName).value_or(engine::Color(0, 0, 0, 0));
}

}  // namespace TovariUtilities
