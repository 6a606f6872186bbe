// springline: the game in a window (the mouse is the finger), or headless as a fast deterministic simulation.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Report.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/IOUtility.h"
#include "framework/RuntimeInitializer.h"
#include "game/flow/MyGameManager.h"
#include "game/scene/AutoPlayer.h"
#include "game/scene/EmptyScene.h"
#include "game/scene/GameScene.h"
#include "game/scene/TestScenes.h"
#include "game/world/GameManager.h"
#include "monetisation/AdStartUp.h"
#include "monetisation/ads/AdTemplates.h"
#include "monetisation/consent/SensitiveResion.h"
#include "platform/notification/LocalNotifications.h"
#include "services/user/InGameItemLogger.h"
#include "services/user/LocalDateTime.h"
#include "services/user/UserStartUp.h"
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
    bool listNotifications = false;
    std::string scene = kGameSceneName;
    std::optional<std::string> region;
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

// A mistake on the command line, as usage errors conventionally exit.
constexpr int kUsageStatus = 2;

struct UsageError {
    std::string message;
};

// A whole number from min to max written in decimal digits only (no sign, space or fraction); a value
// past 64 bits is refused rather than wrapped.
template <typename Number>
std::optional<Number> ParseWholeNumber(std::string_view text, Number min, Number max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < static_cast<std::uint64_t>(min) || value > static_cast<std::uint64_t>(max))
        return std::nullopt;
    return static_cast<Number>(value);
}

template <typename Number>
std::optional<UsageError> ReadPositive(const CLI::Option* option, const std::string& text,
                                       std::optional<Number>& value) {
    if (option->count() == 0) return std::nullopt;
    const std::string& name = option->get_name();
    // CLI11 takes the next word as the value even when it is a flag.
    if (text.starts_with("--")) return UsageError{name + " needs a value"};
    constexpr Number max = std::numeric_limits<Number>::max();
    value = ParseWholeNumber<Number>(text, 1, max);
    if (value) return std::nullopt;
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly && text.find_first_not_of('0') != std::string::npos) {
        return UsageError{name + " must be at most " + std::to_string(max)};
    }
    return UsageError{name + " must be a positive whole number"};
}

// What a CLI11 parse error means, as a sentence a user can act on.
UsageError Explain(const CLI::ParseError& error) {
    std::string what = error.what();
    // CLI11 opens its messages about one option with the option's name and a colon.
    if (what.starts_with("--") && what.find(':') != std::string::npos) {
        const std::string name = what.substr(0, what.find(':'));
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.find("missing") != std::string::npos)
            return {name + " needs a value"};
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return {name + " is given more than once"};
        if (dynamic_cast<const CLI::ConversionError*>(&error)) return {name + " takes no value"};
    }
    return {what};
}

// Parses the command line into flags, or says what is wrong with it. exitNow: help or the version was
// printed, and there is nothing more to do.
std::optional<UsageError> ParseCommandLine(int argc, char** argv, Flags& flags, bool& exitNow) {
    CLI::App cli{"Springline: draw a short line, and the falling hero bounces off it up to the goal."};
    cli.allow_extras();  // reported below in our own words
    std::string frames, level, seed;
    bool version = false;
    cli.add_flag("--version", version, "Print the program's version and exit");
    cli.add_flag("--headless", flags.headless, "Run without a window or sound, at exactly 1/60 s a frame");
    auto* framesOption =
        cli.add_option("--frames", frames, "Stop after N frames (with --screenshot: the frame to save)")
            ->type_name("N");
    auto* levelOption =
        cli.add_option("--level", level, "Start at level N (replaces the saved level)")->type_name("N");
    cli.add_flag("--dev", flags.dev, "Development build: debug menu and dummy advertisements");
    auto* dataOption = cli.add_option("--data-dir", flags.dataDir,
                                      "Keep saved data in DIR instead of the user's data folder")
                           ->type_name("DIR");
    auto* screenshotOption =
        cli.add_option("--screenshot", flags.screenshot, "Write the last frame to FILE as PNG")
            ->type_name("FILE");
    auto* seedOption = cli.add_option("--seed", seed, "Seed for the game's random numbers (0 to 4294967295)")
                           ->type_name("N");
    cli.add_flag("--autoplay", flags.autoplay, "Let a bot draw the lines and tap the screens");
    cli.add_flag("--report", flags.report, "Print one JSON line with a summary of the run on exit");
    cli.add_flag("--list-notifications", flags.listNotifications,
                 "Print the local notifications scheduled in the data folder and exit");
    auto* sceneOption = cli.add_option("--scene", flags.scene,
                                       "With --dev: open a test scene instead of the game (StageTest, "
                                       "ThumbnailMaker)")
                            ->type_name("NAME");
    std::string region;
    auto* regionOption =
        cli.add_option("--region", region,
                       "Play as a device in region XX (two capital letters, such as FR or JP) "
                       "instead of the locale's")
            ->type_name("XX");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        exitNow = true;
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        return Explain(error);
    }
    for (const auto& extra : cli.remaining()) {
        if (extra.starts_with("-")) return UsageError{"unknown flag " + extra + " (--help lists the flags)"};
        return UsageError{"unexpected argument \"" + extra + "\" (--help lists the flags)"};
    }
    if (version) {
        std::printf("springline %s\n", engine::Application::version().c_str());
        exitNow = true;
        return std::nullopt;
    }
    if (auto error = ReadPositive(framesOption, frames, flags.frames)) return error;
    if (auto error = ReadPositive(levelOption, level, flags.level)) return error;
    if (seedOption->count() > 0) {
        flags.seed = ParseWholeNumber<std::uint32_t>(seed, 0, std::numeric_limits<std::uint32_t>::max());
        if (!flags.seed) return UsageError{"--seed must be a whole number from 0 to 4294967295"};
    }
    if (dataOption->count() > 0 && flags.dataDir.empty()) return UsageError{"--data-dir must name a folder"};
    if (screenshotOption->count() > 0 && flags.screenshot.empty())
        return UsageError{"--screenshot must name a file"};
    if (regionOption->count() > 0) {
        if (region.size() != 2 || region.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
            return UsageError{"--region must be two capital letters, such as FR or JP"};
        flags.region = region;
    }
    if (sceneOption->count() > 0) {
        if (flags.scene.starts_with("--")) return UsageError{"--scene needs a value"};
        std::string names;
        bool known = flags.scene == kGameSceneName;
        for (const char* name : kTestSceneNames) {
            known = known || flags.scene == name;
            names += names.empty() ? name : std::string(", ") + name;
        }
        if (!known)
            return UsageError{"--scene: no scene named \"" + flags.scene + "\" (the test scenes: " + names +
                              ")"};
        if (!flags.dev && flags.scene != kGameSceneName)
            return UsageError{"--scene " + flags.scene + " is a development tool: add --dev"};
        if (flags.autoplay && flags.scene != kGameSceneName)
            return UsageError{"--autoplay plays the game scene only, not --scene " + flags.scene};
    }
    return std::nullopt;
}

// Headless is a simulation: the local clock starts at the real time and then runs with the frames, so
// what it times (the ad intervals, play time, login days) comes out the same however fast the machine is.
void FollowFramesWithLocalClock() {
    using VirovIvevez::LocalDateTime;
    const LocalDateTime start = LocalDateTime::Now();
    LocalDateTime::SetClock([start] {
        const auto elapsed = std::chrono::duration<double>(engine::Time::realtimeSinceStartup());
        return start + std::chrono::duration_cast<VirovIvevez::TimeSpan>(elapsed);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    bool exitNow = false;
    if (auto error = ParseCommandLine(argc, argv, flags, exitNow)) {
        std::fprintf(stderr, "springline: %s\n", error->message.c_str());
        return kUsageStatus;
    }
    if (exitNow) return 0;
    // Ctrl-C or a service manager's stop ends the run as closing the window does: saved, reported, 0.
    engine::Runner::CatchStopSignals();
    // What draws (the window, a screenshot) needs SDL: its libraries load while the store opens and the
    // saved data is read. A headless run that draws nothing never loads them.
    if (!flags.headless || !flags.screenshot.empty()) engine::Runner::PreloadSdl();

    // Headless means no sound card either: mix into SDL's silent driver rather than probe for one.
    if (flags.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    const auto dataPath =
        flags.dataDir.empty() ? engine::DataFolder::DefaultPath() : std::filesystem::path(flags.dataDir);
    if (auto error = engine::DataFolder::Open(dataPath)) return Fail(error->message);
    if (flags.listNotifications) {
        std::fputs(platform::notification::LocalNotifications::ListText().c_str(), stdout);
        return 0;
    }
    if (auto error = engine::Preferences::Open(dataPath / "preferences.db")) return Fail(*error);
    // After the store, whose lock proves no other run uses this folder: its log is not ours to move aside.
    if (auto error = engine::Log::OpenFile(engine::DataFolder::Path() / "logs" / "springline.log"))
        engine::Log::Warning("{}; this run keeps no log file", *error);
    // The enciphered entries' key takes milliseconds to derive: a worker makes it while the scene's
    // templates are registered, before the saved data is first read.
    VirovIvevez::IOUtility::Prefs::PrepareCipher();

    engine::Application::SetDevelopmentBuild(flags.dev);
    if (flags.region) {
        engine::Application::SetLocaleRegion(*flags.region);
        VirovIvevez::SensitiveResion::SetRegionOverride(flags.region);
    }
    if (flags.seed) engine::Random::InitState(static_cast<int>(*flags.seed));
    if (flags.dev) engine::Log::SetStderrLevel(engine::LogLevel::Info);

    TovariUtilities::RegisterToolkitTemplates();
    VirovIvevez::RegisterAdTemplates();
    RegisterEmptyScene();
    RegisterGameScene();
    if (flags.dev) RegisterTestScenes();
    const bool gameScene = flags.scene == kGameSceneName;
    engine::RunResult result;
    std::string report;  // printed once the saved data is known to be on disk
    bool preferencesSaved = true;
    int failedSaves = 0;
    {
        engine::Host host;
        if (flags.headless) FollowFramesWithLocalClock();
        VirovIvevez::RegisterUserStartUpSteps();
        VirovIvevez::RegisterAdStartUpSteps();
        VirovIvevez::RuntimeInitializer::InitializeBeforeSceneLoad();
        InGameItemLogger::UseInToolkit();
        if (flags.level) TovariUtilities::RegisterIntParameter("CurrentLevel", 1).SetValue(*flags.level);
        host.LoadScene(flags.scene);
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
        // A test scene has no game to sum up.
        if (flags.report)
            report = springline::BuildReport(result, gameScene ? Summarise() : springline::GameSummary{});
        // Before the host ends: its end closes the stores and forgets their failures.
        preferencesSaved = engine::Preferences::Close();
        failedSaves = engine::Preferences::FailedWrites() + engine::DataFolder::FailedWrites();
    }
    engine::Log::OpenFile({});
    if (!result.ok) return Fail(result.error);
    if (failedSaves > 0) {
        // The report would claim progress the disk may not hold: none is printed, and the run fails.
        return Fail(fmt::format("{} saves failed during the run (see above); {}", failedSaves,
                                preferencesSaved ? "the preferences were written in full at the end"
                                                 : "the saved progress is behind what was played"));
    }
    if (!report.empty()) std::puts(report.c_str());
    return 0;
}
