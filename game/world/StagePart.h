// StagePart: the root of a stage part template, a section of obstacles and pick-ups stacked into a
// level's column. It knows the height it takes and the sideways direction it was made for.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/random/Generator.h"

class Obstacle;

enum class GenerateDirection { Left = -1, Center = 0, Right = 1 };

// Index of a part container and of its priority.
enum class StagePartType {
    Character = 0,
    Needle = 1,
    Propeller = 2,
    Balloon = 3,
    Meteo = 4,
    Juzi = 5,
    Block = 6
};
inline constexpr int StagePartTypeCount = 7;

class StagePart : public engine::Behaviour {
public:
    float interval = 10;  // height the part takes before the next one
    GenerateDirection defaultGenerateDirection = GenerateDirection::Center;
    // Empty, or the x for Left, Center, Right (index = direction + 1): such a part fits every direction.
    std::vector<float> xPosArray;
    std::vector<engine::Ref<Obstacle>> obstacles;

    bool HasXPositions() const { return !xPosArray.empty(); }

    void Awake() override { FindObstacles(); }
    virtual void FindObstacles();
    virtual void Init();
    virtual void SetXPos(engine::random::Generator& rand);
};
