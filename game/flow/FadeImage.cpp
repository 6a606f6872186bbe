#include "game/flow/FadeImage.h"

#include "engine/core/SceneObject.h"

void FadeImage::Awake() {
    // Nothing is drawn before the first fade.
    if (auto* graphic = Overlay()) graphic->SetEnabled(cutoutRange > 0);
}

void FadeImage::Start() { UpdateMaskTexture(maskTexture); }

engine::MaskFadeOverlay* FadeImage::Overlay() {
    if (!overlay) {
        overlay = GetComponent<engine::MaskFadeOverlay>();
        if (!overlay) overlay = &gameObject().AddComponent<engine::MaskFadeOverlay>();
    }
    return overlay.Get();
}

void FadeImage::SetRange(float value) {
    cutoutRange = value;
    UpdateMaskCutout(value);
}

void FadeImage::UpdateMaskCutout(float range) {
    auto* graphic = Overlay();
    if (!graphic) return;
    graphic->SetEnabled(true);
    materialRange = 1 - range;
    // The overlay covers where the mask reaches 1 - its range: the same threshold as the material's.
    graphic->range = 1 - materialRange;
    if (range <= 0) graphic->SetEnabled(false);
}

void FadeImage::UpdateMaskTexture(std::shared_ptr<engine::Sprite> texture) {
    auto* graphic = Overlay();
    if (!graphic) return;
    graphic->mask = std::move(texture);
    graphic->color = color;
}
