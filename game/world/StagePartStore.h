// StagePartStore: the stage part templates in containers by kind, and the picks the generator makes
// from them: a container by weighted priority, then a part that fits the column's direction.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Generator.h"
#include "game/world/StageGenerateSettings.h"
#include "game/world/StagePart.h"

class StagePartStore : public engine::Behaviour {
public:
    // Templates are registered under this folder, one sub-folder per element: "Stage/Needle/…".
    static constexpr const char* TemplateFolder = "Stage";

    struct Element {
        std::string name = "Part";
        engine::Ref<engine::SceneObject> Container;  // optional: parts placed in the scene
        std::vector<engine::Ref<StagePart>> Parts;
    };

    std::array<Element, StagePartTypeCount> partsContainers;  // index = StagePartType
    Element startParts;                                       // the star parts
    Element bonusParts;
    std::array<int, StagePartTypeCount> priorityArray{};

    StagePartStore();

    void Start() override {
        if (!loaded) LoadParts();  // the generator may have asked for the parts already
    }
    // Fills every element's Parts: from its Container when set, else from the templates under
    // TemplateFolder/name, each built once as an inactive prototype beneath this store.
    void LoadParts();
    bool IsLoaded() const { return loaded; }

    void Init(const StageGenerateSettings& settings, engine::random::Generator& rand);
    // nullptr when no part fits the direction (or every priority is 0).
    StagePart* GetPart(GenerateDirection direction);
    StagePart* GetPart(GenerateDirection direction, std::span<const engine::Ref<StagePart>> parts);
    StagePart* GetStarPart();
    StagePart* GetBonusPart(GenerateDirection direction);

    // Range(1, sum), then the first index where the running remainder reaches 0; -1 when none.
    static int GetRandomIndexWithWeight(engine::random::Generator& rand, std::span<const int> weights);

private:
    void Load(Element& element);

    engine::random::Generator* rand = nullptr;
    engine::Ref<engine::SceneObject> prototypes;
    bool loaded = false;
};
