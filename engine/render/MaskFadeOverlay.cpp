/*
 * Covers the screen with a colour through a mask, by registering a drawer with the host's
 * RenderSystem while enabled. The drawer reads range, colour and mask afresh each frame, but
 * overlayOrder counts only at registration. overlayId holds that registration, 0 meaning none, so
 * a repeated enable or disable does nothing.
 */
#include "engine/render/MaskFadeOverlay.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/RenderContext.h"

namespace engine {

const std::shared_ptr<Sprite>& MaskFadeOverlay::DefaultMask() {
    static const auto mask = [] {
        constexpr int size = 64;
        std::vector<Color32> pixels(size * size);
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                const float x = (column + 0.5f) / size * 2 - 1, y = (row + 0.5f) / size * 2 - 1;
                // Dividing by the corner distance keeps the value within 0..1: a corner pixel has
                // |x| = |y| = 0.984, giving level 251, and the four centre pixels give 4.
                const float value = std::sqrt(x * x + y * y) / std::sqrt(2.0f);
                const auto level = static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255));
                pixels[static_cast<std::size_t>(row) * size + column] = Color32(level, level, level, 255);
            }
        }
        return std::make_shared<Sprite>("MaskFadeRadial", size, size, std::move(pixels));
    }();
    return mask;
}

void MaskFadeOverlay::OnEnable() {
    if (overlayId != 0) return;
    // Held as a Ref because the drawer is stored outside this object and checks on each call that
    // it still exists.
    Ref<MaskFadeOverlay> self(this);
    overlayId = RenderSystem::Of(Host::Current()).AddOverlay(overlayOrder, [self](RenderContext& context) {
        auto* overlay = self.Get();
        if (!overlay || overlay->range <= 0) return;
        const Sprite& maskSprite = overlay->mask ? *overlay->mask : *DefaultMask();
        context.DrawMaskFade(
            Rect{0, 0, static_cast<float>(context.width()), static_cast<float>(context.height())}, maskSprite,
            overlay->range, overlay->color);
    });
}

void MaskFadeOverlay::OnDisable() {
    if (overlayId == 0) return;
    // Looks the system up without creating one, as Of would.
    if (auto* host = Host::CurrentOrNull())
        if (auto* system = host->GetSystem<RenderSystem>()) system->RemoveOverlay(overlayId);
    overlayId = 0;
}

}  // namespace engine
