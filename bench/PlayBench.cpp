// A whole play in one process: the bot's ten minutes (36,000 frames) of seed 3 from a fresh data
// folder, straight into the game scene (the program's run starts at the title screen, so its report
// differs), reported per frame. The goal is 16.7 µs a frame, a thousand times real time; the counters
// sum up the play, which only a change meant to alter play may move from level 55, 398 coins, 5 deaths.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/TemporaryStore.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "framework/RuntimeInitializer.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/EmptyScene.h"
#include "game/scene/GameScene.h"
#include "services/user/InGameItemLogger.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/ToolkitTemplates.h"

namespace {

constexpr int PlayFrames = 36000;
constexpr int PlaySeed = 3;

void BM_AutoplayFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<TemporaryStore>(state, true);
        engine::Application::SetHeadless(true);
        engine::Random::InitState(PlaySeed);
        TovariUtilities::RegisterToolkitTemplates();
        RegisterEmptyScene();
        RegisterGameScene();
        auto host = std::make_unique<engine::Host>();
        VirovIvevez::RuntimeInitializer::InitializeBeforeSceneLoad();
        InGameItemLogger::UseInToolkit();
        host->LoadScene(kGameSceneName);
        engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        state.ResumeTiming();

        for (int frame = 0; frame < PlayFrames && !host->QuitRequested(); ++frame) host->StepFrame();

        state.PauseTiming();
        if (auto* manager = MyGameManager::Instance()) state.counters["level"] = manager->CurrentLevel();
        if (auto* data = TovariUtilities::MyUserDataManager::Instance()) {
            state.counters["coins"] = data->CurrentCoinNum();
            state.counters["deaths"] = data->DeadCount();
        }
        host->SendApplicationQuit();
        host.reset();
        store.reset();
        state.ResumeTiming();
    }
    // Seconds of play per frame, shown in µs.
    state.counters["per_frame"] = benchmark::Counter(
        PlayFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutoplayFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
