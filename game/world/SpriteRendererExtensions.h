// SpriteRendererExtensions: small helpers on sprite renderers that fades share.
#pragma once

#include "engine/render/SpriteRenderer.h"

struct SpriteRendererExtensions {
    // Keeps the sprite's colour and sets its alpha.
    static void SetAlpha(engine::SpriteRenderer& sprite, float alpha) { sprite.color.a = alpha; }
};
