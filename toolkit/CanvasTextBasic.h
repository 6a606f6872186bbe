// CanvasTextBasic: the text part of a basic screen-space text, whose alignment is the anchor index.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/AbstractCanvasText.h"

namespace TovariUtilities {

class CanvasTextBasic : public AbstractCanvasText {
public:
    // The text on the same object, found at first use.
    engine::Text* Message() const;

    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    std::string Text() const override;
    void SetText(const std::string& value) override;
    int FontSize() const override;
    void SetFontSize(int value) override;
    int Alignment() const override;
    void SetAlignment(int value) override;

private:
    mutable engine::Ref<engine::Text> message;
};

}  // namespace TovariUtilities
