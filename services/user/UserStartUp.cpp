/*
 * Ties four managers to their start-up steps and hands over the login as a callback, to be run
 * later by RuntimeInitializer.
 */
#include "services/user/UserStartUp.h"

#include "framework/RuntimeInitializer.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/notification/ReengagementNotificationManager.h"
#include "services/user/AchievementManager.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {

void RegisterUserStartUpSteps() {
    RuntimeInitializer::UseManager<UserDataManager>(RuntimeInitializer::Step::UserDataManager);
    RuntimeInitializer::UseManager<ReengagementNotificationManager>(
        RuntimeInitializer::Step::ReengagementNotificationManager);
    RuntimeInitializer::UseManager<AchievementManager>(RuntimeInitializer::Step::AchievementManager);
    RuntimeInitializer::UseManager<AdjustEventManager>(RuntimeInitializer::Step::AdjustEventManager);
    // The lambda looks the instance up only when the step runs, because Login compares against the
    // last login in the record that Init loads.
    RuntimeInitializer::SetLoginStep([] { return UserDataManager::Instance().Login(); });
}

}  // namespace VirovIvevez
