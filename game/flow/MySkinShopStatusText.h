// MySkinShopStatusText: the status line of a shop page (the coin count, the current level).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/AbstractCanvasText.h"

class MySkinShopStatusText : public engine::Behaviour {
public:
    engine::Ref<TovariUtilities::AbstractCanvasText> text;  // scene data

    std::string Text() const {
        auto* live = text.Get();
        return live ? live->Text() : std::string();
    }
    void SetText(const std::string& value) {
        if (auto* live = text.Get()) live->SetText(value);
    }
};
