// AbstractTextMesh: a text part in the world, backed by the world text on its own object (found at
// first use). Text3D reads the anchor index as it is; Text3DPro through its rich-text alignment code.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "toolkit/IUIText.h"
#include "toolkit/UIParts3D.h"

namespace TovariUtilities {

class AbstractTextMesh : public UIParts3D, public IUIText {
public:
    engine::TextMesh* TextMesh() const;

    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    std::string Text() const override;
    void SetText(const std::string& value) override;
    int FontSize() const override;
    void SetFontSize(int value) override;

protected:
    // Serialised in Text3D: scene data may point it at a text elsewhere.
    mutable engine::Ref<engine::TextMesh> textMesh;
};

class Text3D : public AbstractTextMesh {
public:
    int Alignment() const override;
    void SetAlignment(int value) override;
    // Scene data may name the world text to drive; otherwise the one on this object.
    void SetTextMesh(engine::TextMesh* value) { textMesh = value; }
};

// The engine's world text stores an anchor index, read here through its rich-text alignment code.
class Text3DPro : public AbstractTextMesh {
public:
    int Alignment() const override;
    void SetAlignment(int value) override;
};

}  // namespace TovariUtilities
