// BGSprites: a column of copies of one backdrop piece, interval apart, tall enough for the longest stage.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scenes.h"

class BGSprites : public engine::Behaviour {
public:
    static constexpr float stageMaxLength = 1200;

    const engine::Template* original = nullptr;  // the backdrop piece
    float interval = 100;

    void GenerateSprites();
};
