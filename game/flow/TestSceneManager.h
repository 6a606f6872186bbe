// TestSceneManager: the stage-generation test scene, driven by keys. A rebuilds the stage of the
// current data, G draws a new seed, generates the data from it and builds that, and the up and down
// arrows scroll the camera along the column.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/world/StageData.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class StageGenerator;
class StagePart;

class TestSceneManager : public engine::Behaviour {
public:
    // Scene data.
    StageData data;
    engine::Ref<StageGenerator> generator;
    float speed = 4;                     // camera units per second of scaled time
    engine::Ref<engine::Text> seedText;  // optional: shows the seed of the stage on screen

    engine::Ref<engine::Transform> cameraTransform;  // the main camera's, taken on the first frame
    std::vector<engine::Ref<StagePart>> partList;    // the parts built now, bottom to top

    // Replaces the parts on show with a build of data.
    void GenerateStage();

protected:
    void Start() override;
    void Update() override;

private:
    void NewSeed();
};
