// SkinColorChanger: tints the sprites of a skin (flashes, fades) and sets its second colour, the part
// followers wear in their own colour. HeroSkinColorChanger is the hero's kind; it adds nothing.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Renderer;
class SpriteRenderer;
}  // namespace engine

class SkinColorChanger : public engine::Behaviour {
public:
    // Scene data, set before the changer wakes.
    std::vector<engine::Ref<engine::SpriteRenderer>> ignoreSprite;  // left untinted (the eyes)
    std::vector<engine::Ref<engine::Renderer>> subRenderers;        // the second colour

    // Every sprite renderer under the object (inactive ones too) but the ignored ones, from creation.
    const std::vector<engine::Ref<engine::SpriteRenderer>>& RendererList() const { return rendererList; }

    virtual void SetColor(engine::Color color);
    // Keeps each renderer's colour with this alpha.
    virtual void SetAlpha(float alpha);
    virtual void SetSubColor(engine::Color color);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> rendererList;
};

class HeroSkinColorChanger : public SkinColorChanger {};
