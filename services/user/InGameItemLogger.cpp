/*
 * Reports gains and uses of items by funnelling each helper into GetItem, where the sign of the
 * count picks the event and the omit set to consult. ConsumeVirtualCoin(50), for example, becomes
 * GetVirtualCoin("default", -50), then GetItem("virtualcoin", "default", -50), and ends as a
 * consume event with quantity -50. The omit sets live in the single instance and are emptied for
 * each new host.
 */
#include "services/user/InGameItemLogger.h"

#include "engine/core/HostState.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/DefaultEventKeys.h"
#include "toolkit/MyUserDataManager.h"

using VirovIvevez::AnalyticsManager;
using VirovIvevez::DefaultEventKeys;

InGameItemLogger& InGameItemLogger::Instance() {
    static InGameItemLogger instance;
    // The omitted types are set for a run: the next host starts with none, as a new process would.
    static const engine::ResetWithHost resetWithHost{[] {
        instance.logOmmitTypeForGet.clear();
        instance.logOmmitTypeForConsume.clear();
    }};
    return instance;
}

void InGameItemLogger::UseInToolkit() {
    TovariUtilities::MyUserDataManager::SetVirtualCoinLogger(
        [](int coin) { Instance().GetVirtualCoin(coin); });
}

void InGameItemLogger::GetItem(const std::string& itemType, const std::string& itemId, int count) {
    // An omitted gain also fails the second test, which needs a negative count, so it sends
    // nothing. The two sets are independent: a type omitted for gains still reports its
    // consumption.
    if (count > 0 && !logOmmitTypeForGet.contains(itemType)) {
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateGetAnyItemEventKey(itemType), itemId,
                                               count);
    } else if (count < 0 && !logOmmitTypeForConsume.contains(itemType)) {
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::CreateConsumeAnyItemEventKey(itemType),
                                               itemId, count);
    }
}

void InGameItemLogger::ConsumeItem(const std::string& itemType, const std::string& itemId, int count) {
    // The sign is turned here, so callers pass the consumed quantity as a positive number; a
    // negative one would be reported as a gain.
    GetItem(itemType, itemId, -count);
}
void InGameItemLogger::GetSkin(const std::string& skinId) { GetItem("skin", skinId, 1); }
void InGameItemLogger::GetVirtualCoin(int coin) { GetVirtualCoin(std::string(DefaultCoinType), coin); }
void InGameItemLogger::GetVirtualCoin(const std::string& coinType, int coin) {
    GetItem("virtualcoin", coinType, coin);
}
void InGameItemLogger::ConsumeVirtualCoin(int coin) { GetVirtualCoin(std::string(DefaultCoinType), -coin); }
void InGameItemLogger::ConsumeVirtualCoin(const std::string& coinType, int coin) {
    GetVirtualCoin(coinType, -coin);
}
