/*
 * Coin and death counts live in registered parameters built in Awake, while the follower number is
 * a plain int redrawn whenever a method here changes it. Coins are credited by EarnCoin, either
 * directly or after the coin presenter has shown them. Awake has to come before any coin or death
 * call, since those work on the objects it builds.
 */
#include "toolkit/MyUserDataManager.h"

#include <cassert>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace TovariUtilities {
namespace {
// Installed by a start-up step for a run: the next host reports nothing until it is installed again.
std::function<void(int)>& VirtualCoinLogger() {
    static std::function<void(int)> logger;
    static const engine::ResetWithHost resetWithHost{[] { logger = nullptr; }};
    return logger;
}
}  // namespace

void MyUserDataManager::SetVirtualCoinLogger(std::function<void(int coin)> logger) {
    VirtualCoinLogger() = std::move(logger);
}

void MyUserDataManager::Awake() {
    SingletonComponent::Awake();
    BuildCounters();
}

void MyUserDataManager::BuildCounters() {
    currentCoinNum = std::make_unique<RegisterIntParameter>(CoinNumKey, 0);
    // Needs the coin counter built on the line before, because the coin item starts from the saved
    // balance.
    myCoin = std::make_unique<MyCoin>(currentCoinNum->GetValue());
    deadCount = std::make_unique<RegisterIntParameter>(DeadCountKey, 0);
}

void MyUserDataManager::Init(int startHumanNum) {
    CurrentHumanNum = startHumanNum;
    ShowHumanNum();
    if (auto* presenter = coinPresenter.Get()) presenter->Init();
}

void MyUserDataManager::EarnCoin(int count) {
    myCoin->Earn(count);
    if (const auto& logger = VirtualCoinLogger()) logger(count);
    // Held at the int bounds: a wrapped sum would save a negative balance.
    int sum = 0;
    // The builtin returns true when the exact sum doesn't fit an int: 2147483600 plus 100 is held
    // at 2147483647. Only a non-zero count can overflow, so its sign tells which bound was
    // crossed.
    if (__builtin_add_overflow(currentCoinNum->GetValue(), count, &sum))
        sum = count > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    currentCoinNum->SetValue(sum);
}

void MyUserDataManager::PresentCoin(int count) {
    auto* presenter = coinPresenter.Get();
    if (!presenter) {
        engine::Log::Warning("MyUserDataManager: no coin presenter to show {} coins; crediting them at once",
                             count);
        EarnCoin(count);
        return;
    }
    // Casts across from the interface to the component side of the same object, which supplies the
    // position.
    auto* component = dynamic_cast<engine::Component*>(presenter);
    assert(component && "an ICoinPresenter must be a component: its position is where the coins start");
    presenter->PresentCoin(count, component->transform().position(), CoinPopDuration, CoinEarnDuration);
}

void MyUserDataManager::AddCurrentHumanNum(int count) {
    CurrentHumanNum += count;
    ShowHumanNum();
}

void MyUserDataManager::OnDead() { deadCount->SetValue(deadCount->GetValue() + 1); }

// Each scene reference is optional: a missing one skips its own part and the other is still
// updated.
void MyUserDataManager::ShowHumanNum() {
    if (auto* text = currentHumanNumText.Get()) text->SetText(std::to_string(CurrentHumanNum));
    if (auto* parent = humanNumTextParent.Get()) parent->SetActive(CurrentHumanNum > 0);
}

}  // namespace TovariUtilities
