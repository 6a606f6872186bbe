// AbstractCanvasText: a screen-space text part over the engine's Text on the same object.
// CanvasTextBasic and CanvasTextPro differ only in how they read and write its alignment.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "toolkit/CanvasParts.h"
#include "toolkit/IUIText.h"

namespace TovariUtilities {

class AbstractCanvasText : public CanvasParts, public IUIText {
public:
    // The text on the same object, found at first use.
    engine::Text* Message() const;

    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    std::string Text() const override;
    void SetText(const std::string& value) override;
    int FontSize() const override;
    void SetFontSize(int value) override;

private:
    mutable engine::Ref<engine::Text> message;
};

}  // namespace TovariUtilities
