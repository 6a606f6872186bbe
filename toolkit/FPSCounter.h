// FPSCounter: a frame-rate readout, refreshed every half second of real time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/NumberText.h"

namespace TovariUtilities {

class FPSCounter : public engine::Behaviour {
public:
    static constexpr float RefreshSeconds = 0.5f;

    engine::Ref<NumberText> numberText;  // scene data

protected:
    void Update() override;

private:
    int frameCount = 0;
    float elapsedSeconds = 0;
};

}  // namespace TovariUtilities
