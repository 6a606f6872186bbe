// springline: the game in a window (the mouse is the finger), or headless as a fast deterministic simulation.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/Report.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/RuntimeInitializer.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/EmptyScene.h"
#include "game/scene/GameScene.h"
#include "game/world/GameManager.h"
#include "services/user/InGameItemLogger.h"
#include "toolkit/MyUserDataManager.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/ToolkitTemplates.h"

namespace {

struct Flags {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<int> level;
    bool dev = false;
    std::string dataDir;
    std::string screenshot;
    std::optional<std::uint32_t> seed;
    bool autoplay = false;
    bool report = false;
};

const char* StateName(GameState state) {
    switch (state) {
        case GameState::Ready: return "Ready";
        case GameState::InGame: return "InGame";
        case GameState::GameOver: return "GameOver";
        case GameState::StageClear: return "StageClear";
    }
    return "?";
}

springline::GameSummary Summarise() {
    springline::GameSummary summary;
    if (auto* manager = MyGameManager::Instance()) {
        summary.level = manager->CurrentLevel();
        summary.state = StateName(manager->CurrentState());
        summary.levelsCleared = manager->levelsCleared;
    }
    if (auto* data = TovariUtilities::MyUserDataManager::Instance()) {
        summary.coins = data->CurrentCoinNum();
        summary.deaths = data->DeadCount();
    }
    return summary;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "springline: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    CLI::App cli{"Springline: draw a short line, and the falling hero bounces off it up to the goal."};
    cli.add_flag("--headless", flags.headless, "Run without a window or sound, at exactly 1/60 s a frame");
    cli.add_option("--frames", flags.frames, "Stop after N frames (with --screenshot: the frame to save)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--level", flags.level, "Start at level N")->check(CLI::PositiveNumber);
    cli.add_flag("--dev", flags.dev, "Development build: debug menu and dummy advertisements");
    cli.add_option("--data-dir", flags.dataDir, "Keep saved data in DIR instead of the user's data folder");
    cli.add_option("--screenshot", flags.screenshot, "Write the last frame to FILE as PNG");
    cli.add_option("--seed", flags.seed, "Seed for the game's random numbers");
    cli.add_flag("--autoplay", flags.autoplay, "Let a bot draw the lines and tap the screens");
    cli.add_flag("--report", flags.report, "Print one JSON line with a summary of the run on exit");
    CLI11_PARSE(cli, argc, argv);

    // Headless means no sound card either: mix into SDL's silent driver rather than probe for one.
    if (flags.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    const auto dataPath =
        flags.dataDir.empty() ? engine::DataFolder::DefaultPath() : std::filesystem::path(flags.dataDir);
    if (auto error = engine::DataFolder::Open(dataPath)) return Fail(error->message);
    std::error_code ignored;
    std::filesystem::create_directories(dataPath / "logs", ignored);
    engine::Log::OpenFile(dataPath / "logs" / "springline.log");
    if (auto error = engine::Preferences::Open(dataPath / "preferences.db")) return Fail(*error);

    engine::Application::SetDevelopmentBuild(flags.dev);
    if (flags.seed) engine::Random::InitState(static_cast<int>(*flags.seed));
    if (flags.dev) engine::Log::SetStderrLevel(engine::LogLevel::Info);

    TovariUtilities::RegisterToolkitTemplates();
    RegisterEmptyScene();
    RegisterGameScene();
    engine::RunResult result;
    {
        engine::Host host;
        VirovIvevez::RuntimeInitializer::InitializeBeforeSceneLoad();
        InGameItemLogger::UseInToolkit();
        if (flags.level) TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(*flags.level);
        host.LoadScene(kGameSceneName);
        if (flags.autoplay) engine::CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        engine::RunOptions options;
        options.headless = flags.headless;
        options.frames = flags.frames;
        auto& render = engine::RenderSystem::Of(host);
        if (!flags.screenshot.empty()) {
            // The frame to save is the last one run; without --frames, the first.
            if (!options.frames) options.frames = 1;
            render.RequestScreenshot(flags.screenshot, *options.frames);
        }
        result = engine::Runner::Run(host, options);
        if (result.ok && !flags.screenshot.empty()) {
            // The run ended (quit) before the frame came: save the frame as it stands.
            if (render.screenshotPending()) {
                if (auto error = render.SaveScreenshot(flags.screenshot); !error.empty()) {
                    result.ok = false;
                    result.error = "--screenshot: " + error;
                }
            } else if (!render.screenshotError().empty()) {
                result.ok = false;
                result.error = "--screenshot: " + render.screenshotError();
            }
        }
        if (result.ok && flags.report) std::puts(springline::BuildReport(result, Summarise()).c_str());
    }
    engine::Preferences::Close();
    engine::Log::OpenFile({});
    if (!result.ok) return Fail(result.error);
    return 0;
}
