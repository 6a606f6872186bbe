// RuntimeInitializer: the start-up hook, run once by the host before the first scene loads. It fixes
// number formatting to the invariant rules, creates the main-thread action queue, then initialises the
// framework's managers in one fixed order, and last logs the user in.
//
// The managers live in higher layers, so each registers its step here rather than this hook naming
// their headers:
//   RuntimeInitializer::UseManager<UserDataManager>(RuntimeInitializer::Step::UserDataManager);
// A step left unregistered is skipped. A step that throws is logged and start-up goes on.
#pragma once

#include <functional>
#include <string_view>

namespace VirovIvevez {

class RuntimeInitializer {
public:
    // The manager steps, in the order they run.
    enum class Step {
        UserDataManager,
        ConsentManager,
        ReengagementNotificationManager,  // only when its settings asset exists
        CrossPromotionAdManager,          // only when its settings asset exists
        AchievementManager,
        AdjustEventManager,
    };

    // Runs once per process; later calls do nothing.
    static void InitializeBeforeSceneLoad();

    // True when the start-up login found a new calendar day since the previous one.
    static bool IsNewLogin() { return isNewLogin; }

    // Registers a manager's step: Instance(), then Init() (which returns at once if Instance already ran
    // it). For an optional step, only when the manager's settings asset exists.
    template <typename Manager>
    static void UseManager(Step step) {
        SetStep(
            step, [] { Manager::Instance().Init(); }, [] { return Manager::Exists(); });
    }
    // The same from plain functions. An optional step runs only when assetExists answers true.
    static void SetStep(Step step, std::function<void()> init, std::function<bool()> assetExists = {});
    // The last step: logs the user in and answers whether it is a new login.
    static void SetLoginStep(std::function<bool()> login);

    static std::string_view StepName(Step step);
    static bool IsOptional(Step step);

    // Forgets the registered steps and that the hook has run; the end of each host does this.
    static void ResetForTests();

private:
    static void SetIsNewLogin(bool value) { isNewLogin = value; }
    static inline bool isNewLogin = false;
};

}  // namespace VirovIvevez
