// TextMesh: text in the world. One font pixel is characterSize / 10 world units (times the object's
// scale); the anchor (0-8) says which point of the text's box sits at the object's position, the
// alignment how lines line up inside the box. Rich text: <size=N>...</size>. Drawn unrotated.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/TextLayout.h"

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    int fontSize = 13;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    bool richText = true;
    float lineSpacing = 1;

    // World units per font pixel.
    float unitsPerFontPixel() const;
    // The text's box in world units (y up).
    Rect worldBox() const;
    const TextBlock& Layout() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    TextStyle Style() const;
    // The last layout and what it was made from: measuring is the costly part.
    mutable TextBlock cachedBlock;
    mutable std::string cachedText;
    mutable int cachedFontSize = -1;
    mutable bool cachedRich = false;
    mutable float cachedSpacing = 0;
};

}  // namespace engine
