/*
 * Lays its text out in font pixels, caches the block, and scales it to world units only for the
 * box and for drawing, so moving or scaling the object costs no new measuring.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/detail/RenderContext.h"

namespace engine {

TextStyle TextMesh::Style() const {
    TextStyle style;
    // A size of zero or less falls back to 13, so the initial cachedFontSize of -1 cannot match
    // and the first call does the layout.
    style.fontSize = fontSize > 0 ? fontSize : 13;
    style.richText = richText;
    style.lineSpacing = lineSpacing;
    style.anchor = anchor;
    style.alignment = alignment;
    return style;
}

float TextMesh::unitsPerFontPixel() const {
    return characterSize * 0.1f * std::fabs(transform().lossyScale().y);
}

const TextBlock& TextMesh::Layout() const {
    const TextStyle style = Style();
    // Anchor and alignment are left out because the block does not depend on them. A later call
    // may overwrite the block behind the returned reference.
    if (cachedFontSize != style.fontSize || cachedRich != richText || cachedSpacing != lineSpacing ||
        cachedText != text) {
        cachedBlock = TextLayout::Layout(text, style);
        cachedText = text;
        cachedFontSize = style.fontSize;
        cachedRich = richText;
        cachedSpacing = lineSpacing;
    }
    return cachedBlock;
}

Rect TextMesh::worldBox() const {
    return TextLayout::AnchoredBox(Layout().size, anchor, transform().position(), unitsPerFontPixel());
}

Bounds TextMesh::bounds() const {
    const Rect box = worldBox();
    const float z = transform().position().z;
    return Bounds::FromMinMax({box.xMin(), box.yMin(), z}, {box.xMax(), box.yMax(), z});
}

void TextMesh::Draw(RenderContext& context) {
    if (text.empty()) return;
    context.DrawText(Layout(), Style(), transform().position(), unitsPerFontPixel(), color * Tint());
}

}  // namespace engine
