// The game scene drawn by the software renderer at 414x736, as --screenshot and the pixel tests draw
// it: the bot plays from level 10 and every frame is drawn, so what first appears on screen (stage
// parts, the goal, texts, the clear animation, the fade) pays its rasterisation inside the frames
// measured. Only the drawing is timed, in the drawing thread's CPU time. Each repetition starts a fresh
// scene; the counters give the distribution of the frames of one run (p50, p99 and the worst). Goal: p99
// within 2 ms.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/TemporaryStore.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/RenderTarget.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/GameScene.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/ToolkitTemplates.h"

namespace {

constexpr int StartLevel = 10;

// The drawing thread's own CPU time: on a quiet machine the same as the wall time, and steady on a
// shared one, where other processes would otherwise show up as spikes.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
constexpr int FramesDrawn = 1800;  // 30 s of play: stages set up, cleared and failed
constexpr std::size_t SettledFrames = 120;

void BM_GameSceneSoftwareFrame(benchmark::State& state) {
    TemporaryStore store(state);
    engine::Screen::SetSize(414, 736);
    TovariUtilities::RegisterToolkitTemplates();
    RegisterGameScene();
    auto host = std::make_unique<engine::Host>();
    TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(StartLevel);
    host->LoadScene(kGameSceneName);
    engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    auto& render = engine::RenderSystem::Of(*host);
    const auto rasterizedBefore = engine::Sprite::RasterizeCount();
    std::uint64_t textsAtSettled = 0, widthsAtSettled = 0, mostPixelsInAFrame = 0;
    std::vector<double> frameMs;
    frameMs.reserve(FramesDrawn);
    for (auto _ : state) {
        host->StepFrame();
        const auto pixelsBefore = engine::Sprite::RasterizedPixelCount();
        const double begin = ThreadSeconds();
        render.DrawOffscreen();
        const std::chrono::duration<double> seconds(ThreadSeconds() - begin);
        if (frameMs.size() >= SettledFrames)
            mostPixelsInAFrame =
                std::max(mostPixelsInAFrame, engine::Sprite::RasterizedPixelCount() - pixelsBefore);
        state.SetIterationTime(seconds.count());
        frameMs.push_back(seconds.count() * 1000.0);
        if (frameMs.size() == SettledFrames) {
            textsAtSettled = engine::RenderTarget::TextRasterizeCount();
            widthsAtSettled = engine::Font::WidthQueries();
        }
    }
    std::sort(frameMs.begin(), frameMs.end());
    auto at = [&](double fraction) {
        return frameMs[std::min(frameMs.size() - 1, static_cast<std::size_t>(fraction * frameMs.size()))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = frameMs.back();
    state.counters["shapes_rasterised"] =
        static_cast<double>(engine::Sprite::RasterizeCount() - rasterizedBefore);
    // Once the first screens are up, per frame drawn: new texts (a counter, a banner) still cost one each.
    const double laterFrames = static_cast<double>(frameMs.size() - SettledFrames);
    state.counters["texts_rasterised_per_frame"] =
        static_cast<double>(engine::RenderTarget::TextRasterizeCount() - textsAtSettled) / laterFrames;
    state.counters["widths_measured_per_frame"] =
        static_cast<double>(engine::Font::WidthQueries() - widthsAtSettled) / laterFrames;
    // The most shape pixels one frame rasterised once the first screens are up: load-independent, and
    // what the rasterisation spikes were made of.
    state.counters["most_shape_pixels_in_a_frame"] = static_cast<double>(mostPixelsInAFrame);
    host.reset();
}
BENCHMARK(BM_GameSceneSoftwareFrame)->Iterations(FramesDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
