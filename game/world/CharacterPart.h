// CharacterPart: the stage part of waiting characters; catching every one of them earns a praise word.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/Obstacle.h"

class MimicryCharacterPoint;

class CharacterPart : public Obstacle {
public:
    static constexpr const char* PraiseWord = "NICE!";

    std::vector<engine::Ref<MimicryCharacterPoint>> points;
    int count = 0;

    // Shows a praise word over the hero; the scene sets it (the hero's effector).
    inline static std::function<void(const std::string& word)> Praise;

    void Init() override { count = 0; }

protected:
    void Awake() override;

private:
    void OnAddHuman();
};
