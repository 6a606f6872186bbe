/*
 * Loads the stage part prototypes and draws parts from them at random. LoadParts must have filled
 * the containers and Init must have supplied the generator and the priorities before a part is
 * picked. Every draw uses that one generator, so the order of the picks decides the stage it
 * yields.
 */
#include "game/world/StagePartStore.h"

#include <cassert>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

StagePartStore::StagePartStore() {
    // The order must follow StagePartType, since the index links a container to its priority; each
    // name is also the template sub-folder.
    static constexpr const char* containerNames[StagePartTypeCount] = {
        "Character", "Needle", "Propeller", "Balloon", "Meteo", "Juzi", "Block"};
    for (int i = 0; i < StagePartTypeCount; ++i)
        partsContainers[static_cast<std::size_t>(i)].name = containerNames[i];
    startParts.name = "Star";
    bonusParts.name = "Bonus";
}

void StagePartStore::LoadParts() {
    // A repeated load drops the earlier prototypes first, so they don't pile up beneath the store.
    if (auto* old = prototypes.Get()) engine::Destroy(*old);
    auto& holder = engine::CreateObject("StagePartPrototypes", &transform());
    // Prototypes are read, never played: kept inactive so they neither wake nor collide.
    holder.SetActive(false);
    prototypes = &holder;
    for (auto& element : partsContainers) Load(element);
    Load(startParts);
    Load(bonusParts);
    loaded = true;
}

void StagePartStore::Load(Element& element) {
    element.Parts.clear();
    if (auto* container = element.Container.Get()) {
        // Parts placed in the scene are used where they stand, not copied, and the templates are
        // then not looked at.
        for (auto* part : container->GetComponentsInChildren<StagePart>(true))
            element.Parts.emplace_back(part);
        return;
    }
    const std::string folder = std::string(TemplateFolder) + "/" + element.name;
    for (const auto* original : engine::Templates::Under(folder)) {
        auto& copy = engine::Instantiate(*original, &prototypes.Get()->transform());
        if (auto* part = copy.GetComponent<StagePart>()) {
            element.Parts.emplace_back(part);
        } else {
            engine::Log::Warning("StagePartStore: template '{}' has no StagePart at its root; not used",
                                 original->path);
        }
    }
}

void StagePartStore::Init(const StageGenerateSettings& settings, engine::random::Generator& generator) {
    // Only the address is kept: the generator must outlive the picks made with it.
    rand = &generator;
    for (int i = 0; i < StagePartTypeCount; ++i)
        priorityArray[static_cast<std::size_t>(i)] = settings.GetPriority(i);
}

StagePart* StagePartStore::GetPart(GenerateDirection direction) {
    assert(rand && "call StagePartStore::Init with the stage's generator before picking parts");
    const int index = GetRandomIndexWithWeight(*rand, priorityArray);
    if (index < 0) return nullptr;
    return GetPart(direction, partsContainers[static_cast<std::size_t>(index)].Parts);
}

StagePart* StagePartStore::GetPart(GenerateDirection direction,
                                   std::span<const engine::Ref<StagePart>> parts) {
    assert(rand && "call StagePartStore::Init with the stage's generator before picking parts");
    std::vector<StagePart*> candidates;
    for (const auto& part : parts) {
        auto* live = part.Get();
        // A part with x positions can be moved to suit, so it fits whatever its default direction
        // is.
        if (live && (live->HasXPositions() || live->defaultGenerateDirection == direction))
            candidates.push_back(live);
    }
    // An empty list returns before the draw, so it uses up no random number.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(rand->Range(0, static_cast<int>(candidates.size()) - 1))];
}

StagePart* StagePartStore::GetStarPart() {
    assert(rand && "call StagePartStore::Init with the stage's generator before picking parts");
    if (startParts.Parts.empty()) return nullptr;
    return startParts
        .Parts[static_cast<std::size_t>(rand->Range(0, static_cast<int>(startParts.Parts.size()) - 1))]
        .Get();
}

StagePart* StagePartStore::GetBonusPart(GenerateDirection direction) {
    return GetPart(direction, bonusParts.Parts);
}

int StagePartStore::GetRandomIndexWithWeight(engine::random::Generator& generator,
                                             std::span<const int> weights) {
    int sum = 0;
    for (int weight : weights) sum += weight;
    if (sum <= 0) return -1;  // nothing to pick: no number is drawn
    // With weights 2, 0 and 3, r is 1 to 5: 1 and 2 pick index 0, while 3 to 5 pick index 2. A
    // weight of 0 is never picked, as r is still above 0 when it is reached.
    int r = generator.Range(1, sum);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0) return static_cast<int>(i);
    }
    return -1;
}
