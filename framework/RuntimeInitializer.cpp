#include "framework/RuntimeInitializer.h"

#include <array>
#include <clocale>
#include <locale>
#include <utility>

#include <fmt/format.h>

#include "engine/core/HostState.h"
#include "framework/MainThreadActionContainer.h"
#include "framework/RunLogged.h"

namespace VirovIvevez {
namespace {

struct StepInfo {
    RuntimeInitializer::Step step;
    std::string_view name;
    bool optional;  // runs only when the manager's settings asset exists
};

// The order of start-up, in one place.
constexpr std::array<StepInfo, 6> Steps{{
    {RuntimeInitializer::Step::UserDataManager, "UserDataManager", false},
    {RuntimeInitializer::Step::ConsentManager, "ConsentManager", false},
    {RuntimeInitializer::Step::ReengagementNotificationManager, "ReengagementNotificationManager", true},
    {RuntimeInitializer::Step::CrossPromotionAdManager, "CrossPromotionAdManager", true},
    {RuntimeInitializer::Step::AchievementManager, "AchievementManager", false},
    {RuntimeInitializer::Step::AdjustEventManager, "AdjustEventManager", false},
}};

struct Registered {
    std::function<void()> init;
    std::function<bool()> assetExists;
};

struct State {
    std::array<Registered, Steps.size()> steps;
    std::function<bool()> login;
    bool ran = false;
};

State& Registry() {
    static State state;
    static const engine::ResetWithHost resetWithHost{[] { RuntimeInitializer::ResetForTests(); }};
    return state;
}

// Runs one step; a failure is logged and start-up goes on with the next.
template <typename Fn>
void Guarded(std::string_view name, Fn&& fn) {
    RunLogged(fmt::format("RuntimeInitializer: the start-up step {}", name), std::forward<Fn>(fn));
}

// Numbers are formatted and parsed with a point and no grouping, whatever the device language.
void UseInvariantCulture() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

std::string_view RuntimeInitializer::StepName(Step step) {
    return Steps[static_cast<std::size_t>(step)].name;
}

bool RuntimeInitializer::IsOptional(Step step) { return Steps[static_cast<std::size_t>(step)].optional; }

void RuntimeInitializer::SetStep(Step step, std::function<void()> init, std::function<bool()> assetExists) {
    Registry().steps[static_cast<std::size_t>(step)] = {std::move(init), std::move(assetExists)};
}

void RuntimeInitializer::SetLoginStep(std::function<bool()> login) { Registry().login = std::move(login); }

void RuntimeInitializer::ResetForTests() {
    Registry() = State{};
    isNewLogin = false;
}

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    auto& state = Registry();
    if (state.ran) return;
    state.ran = true;

    UseInvariantCulture();
    // Made here, on the main thread, before any SDK callback thread can reach for it.
    Guarded("MainThreadActionContainer", [] { MainThreadActionContainer::CreateInstance(); });

    for (const auto& info : Steps) {
        const auto& registered = state.steps[static_cast<std::size_t>(info.step)];
        if (!registered.init) continue;
        Guarded(info.name, [&] {
            if (info.optional && !(registered.assetExists && registered.assetExists())) return;
            registered.init();
        });
    }
    if (state.login) Guarded("Login", [&] { SetIsNewLogin(state.login()); });
}

}  // namespace VirovIvevez
