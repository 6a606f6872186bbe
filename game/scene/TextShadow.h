// TextShadow: draws its text's string again behind it, a little off, for a soft outline or a drop
// shadow. It follows the text's string, size, place and alpha every frame, so texts set at run time
// (counters, scores) keep theirs. Its object must come before the text's so that it is drawn first.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovariUtilities {
class AbstractCanvasText;
}

class TextShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;
    engine::Vector2 offset;  // screen pixels from the text
    float alpha = 0.32f;     // the shadow's alpha under a fully opaque text

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> own;
    engine::Ref<engine::RectTransform> from, rect;
    bool copied = false;
    std::uint64_t copiedFrom = 0, copiedTo = 0;
};

// The screens' soft outline colour: a dark ink at a third of full alpha.
inline constexpr engine::Color TextOutlineColor{0.10f, 0.12f, 0.22f, 0.32f};

// A centred text hung from an anchor of its parent; when outlined, four copies in TextOutlineColor are
// drawn first, a little off each diagonal, and follow it.
TovariUtilities::AbstractCanvasText& AddOutlinedText(const std::string& name, engine::Transform& parent,
                                                     engine::Vector2 anchor, engine::Vector2 size,
                                                     engine::Vector2 position, const std::string& content,
                                                     int fontSize, engine::Color color, bool outlined);
