// Stage generation: building one level's column of the game's stage parts, as every game set-up does.
#include <benchmark/benchmark.h>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/scene/StagePartTemplates.h"
#include "game/world/StageGenerator.h"

namespace {

void BM_StageGeneration(benchmark::State& state) {
    engine::Host host;
    RegisterStagePartTemplates();
    auto& root = engine::CreateObject("Stage");
    auto& generator = root.AddComponent<StageGenerator>();
    auto& store = root.AddComponent<StagePartStore>();
    generator.partStore = &store;
    store.LoadParts();
    int level = 1;
    for (auto _ : state) {
        // Levels 1 … 24 without the bonus ones: a fresh random stage each time.
        level = level % 24 + 1;
        if (level % 5 == 0) ++level;
        generator.Init(level);
        benchmark::DoNotOptimize(generator.partList.data());
        host.FlushDestroys();  // the previous stage's parts, as the frame's end would
    }
}
BENCHMARK(BM_StageGeneration);

}  // namespace
