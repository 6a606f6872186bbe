/*
 * Reads and writes the alignment by way of the rich-text code; a missing text component reads as
 * index 0.
 */
#include "toolkit/CanvasTextPro.h"

#include "engine/core/SceneObject.h"
#include "toolkit/TextUtil.h"

namespace TovariUtilities {

int CanvasTextPro::AlignmentCode() const {
    auto* text = Message();
    return TextUtil::TextAnchorToTextOption(text ? text->alignment() : 0);
}

int CanvasTextPro::Alignment() const { return TextUtil::TextOptionToTextAnchor(AlignmentCode()); }

void CanvasTextPro::SetAlignment(int value) {
    auto* text = Message();
    if (!text || Alignment() == value) return;
    // Converted to a code and back, as a read does, before the index is stored.
    text->SetAlignment(TextUtil::TextOptionToTextAnchor(TextUtil::TextAnchorToTextOption(value)));
}

}  // namespace TovariUtilities
