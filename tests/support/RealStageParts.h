// RealStageParts: while alive, the stage folders hold the game's real part templates alone. The
// placeholder parts other tests build from share those folders and would be picked too; they are put
// back afterwards.
#pragma once

#include "engine/core/Scenes.h"
#include "game/scene/StagePartTemplates.h"
#include "game/world/PlaceholderStageParts.h"

namespace engine::testing {

class RealStageParts {
public:
    RealStageParts() {
        for (const auto& part : PlaceholderStageParts()) Templates::Unregister(part.path);
        RegisterStagePartTemplates();
    }
    ~RealStageParts() {
        UnregisterStagePartTemplates();
        RegisterPlaceholderStageParts();
    }
    RealStageParts(const RealStageParts&) = delete;
    RealStageParts& operator=(const RealStageParts&) = delete;
};

}  // namespace engine::testing
