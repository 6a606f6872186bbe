// MyUserDataManager: the saved coin and death counters, the coin item, and the followers gathered in the
// current run with their on-screen number. A scene singleton.
//
// Two calls go up to higher layers, which register themselves instead of being named here:
// the coin presenter is the game's component behind ICoinPresenter, and each coin earned is reported
// to the item logger that SetVirtualCoinLogger installed (nothing is reported while none is).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/AbstractCanvasText.h"
#include "toolkit/ICoinPresenter.h"
#include "toolkit/MyCoin.h"
#include "toolkit/RegisterParameter.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class MyUserDataManager : public SingletonComponent<MyUserDataManager> {
public:
    static constexpr std::string_view singletonName = "MyUserDataManager";
    static constexpr const char* CoinNumKey = "CoinNum";
    static constexpr const char* DeadCountKey = "DeadCount";
    static constexpr float CoinPopDuration = 1.0f;
    static constexpr float CoinEarnDuration = 0.5f;

    // Scene data.
    engine::Ref<AbstractCanvasText> currentHumanNumText;
    engine::Ref<engine::SceneObject> humanNumTextParent;
    engine::Ref<ICoinPresenter> coinPresenter;

    ICoinPresenter* CoinPresenter() const { return coinPresenter.Get(); }

    // The saved values; the counters exist from the manager's creation on.
    int CurrentCoinNum() const { return currentCoinNum->GetValue(); }
    int DeadCount() const { return deadCount->GetValue(); }
    RegisterIntParameter& CoinNumParameter() { return *currentCoinNum; }
    RegisterIntParameter& DeadCountParameter() { return *deadCount; }
    const MyCoin& Coin() const { return *myCoin; }

    int CurrentHumanNum = 0;

    // At each game set-up: the run's follower count, its text, and the coin presenter's reset.
    void Init(int startHumanNum);
    // The coin item, then the item logger, then the saved count (writes "CoinNum").
    void EarnCoin(int count);
    // The presenter's fly-in from its own position (it credits the coins through EarnCoin).
    void PresentCoin(int count);
    // count may be negative; the number's container shows only while the count is above 0.
    void AddCurrentHumanNum(int count);
    // Writes "DeadCount".
    void OnDead();

    // The item logger's coin report (the services layer installs it at start-up); empty removes it.
    static void SetVirtualCoinLogger(std::function<void(int coin)> logger);

protected:
    void Awake() override;

private:
    void ShowHumanNum();
    // Built at creation, not on the first frame: other components read the counters from their own
    // creation hooks and first frames, which may come before this one's.
    void BuildCounters();

    std::unique_ptr<RegisterIntParameter> currentCoinNum;
    std::unique_ptr<RegisterIntParameter> deadCount;
    std::unique_ptr<MyCoin> myCoin;
};

}  // namespace TovariUtilities
