// AdMediation: the adapter between the ad manager and one ad network on one platform. It holds the three
// ad-unit ids, the loaded and shown flags of the three formats, and the events through which it reports what
// the network did. Subclasses override the format operations; the base does nothing, so a network without an
// override never loads.
//
// The emit operations run on whatever thread the network delivers on: they set the flags and raise the
// event there. Moving work to the main thread is the subscriber's job.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "services/analytics/AdRevenue.h"

namespace VirovIvevez {

enum class AdMediationType : int {
    Dummy = -1,
    MopubWaterfall = 0,
    ApplovinMax = 10,
    IronsouceWaterfall = 20,
    AdmobOpenbidding = 30,
};

enum class AdPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

class AdReward {
public:
    AdReward() = default;
    AdReward(std::string label, float amount) : Label(std::move(label)), Amount(amount) {}

    std::string Label;
    float Amount = 0;

    bool operator==(const AdReward&) const = default;
};

// A multicast event that can be subscribed to and raised from any thread: adding or removing swaps the
// whole subscriber list with a compare-and-swap, and a raise works on the list as it read it once.
template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        if (!handler) return 0;
        const int id = ++lastId;
        Update([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    void Remove(int id) {
        Update(
            [id](List& list) { std::erase_if(list, [id](const Entry& entry) { return entry.id == id; }); });
    }
    void Clear() { subscribers.store(nullptr); }
    int Count() const {
        const auto list = subscribers.load();
        return list ? static_cast<int>(list->size()) : 0;
    }

    void Raise(Args... args) const {
        const auto list = subscribers.load();
        if (!list) return;
        for (const auto& entry : *list) entry.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <typename Change>
    void Update(Change change) {
        auto current = subscribers.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (subscribers.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> subscribers;
    std::atomic<int> lastId{0};
};

using OnLoadedHandler = AdEvent<const std::string& /*unitId*/>;
using OnShownHandler = AdEvent<const std::string&>;
using OnClickedHandler = AdEvent<const std::string&>;
using OnHiddenHandler = AdEvent<const std::string&>;
using OnRevenuePaidHandler = AdEvent<const std::string&, const AdRevenue&>;
using OnReceivedRewaredHandler = AdEvent<const std::string&, const AdReward&>;
using OnFailedToLoadHandler = AdEvent<const std::string&, const std::string& /*error*/>;
using OnFailedToPlayHandler = AdEvent<const std::string&, const std::string&>;

class AdMediation {
public:
    AdMediation() = default;
    AdMediation(AdMediationType type, engine::RuntimePlatform platform) : Type(type), Platform(platform) {}
    virtual ~AdMediation() = default;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // "SDK [B:{0}, I:{1}, R:{2}]" over the three ids.
    virtual std::string ToString() const;
    // The base tells the ad manager at once that the mediation is ready.
    virtual void InitSdk();

    virtual void InitBanner() {}
    virtual void LoadBanner(AdPosition /*position*/) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}

    virtual bool IsInterstitialLoaded() const { return isInterstitialLoaded; }
    virtual void InitInterstitial() {}
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial() {}
    virtual void HideInterstitial(float /*delay*/) {}

    virtual bool IsRewardedAdLoaded() const { return isRewardedAdLoaded; }
    virtual void InitRewardedAd() {}
    virtual void LoadRewardedAd() {}
    virtual void ShowRewardedAd() {}
    virtual void HideRewardedAd(float /*delay*/, const AdReward& /*reward*/) {}

    // The class name, for the ad manager's start-up log.
    virtual const char* ClassName() const { return "AdMediation"; }

    // Removes leading and trailing white space from the three ids.
    void Trim();
    // A fresh record of the same kind with the same type, platform and ids; none (with the error line
    // "Unsupported AdMediation Type") for a type that cannot be copied.
    virtual std::unique_ptr<AdMediation> Clone() const;

    void EmitBannerLoadedEvent(const std::string& unitId);
    void EmitBannerClickedEvent(const std::string& unitId);
    void EmitBannerRevenuePaid(const std::string& unitId, const AdRevenue& revenue);
    void EmitBannerFailedEvent(const std::string& unitId, const std::string& error);
    void EmitInterstitialLoadedEvent(const std::string& unitId);
    void EmitInterstitialShownEvent(const std::string& unitId);
    void EmitInterstitialClickedEvent(const std::string& unitId);
    void EmitInterstitialHiddenEvent(const std::string& unitId);
    void EmitInterstitialRevenuePaid(const std::string& unitId, const AdRevenue& revenue);
    void EmitInterstitialFailedEvent(const std::string& unitId, const std::string& error);
    void EmitInterstitialFailedToPlayEvent(const std::string& unitId, const std::string& error);
    void EmitRewardedAdLoadedEvent(const std::string& unitId);
    void EmitRewardedAdShownEvent(const std::string& unitId);
    void EmitRewardedAdClickedEvent(const std::string& unitId);
    void EmitRewardedAdHiddenEvent(const std::string& unitId);
    void EmitRewardedAdReceivedRewardEvent(const std::string& unitId, const AdReward& reward);
    void EmitRewardedAdRevenuePaid(const std::string& unitId, const AdRevenue& revenue);
    void EmitRewardedAdFailedEvent(const std::string& unitId, const std::string& error);
    void EmitRewardedAdFailedToPlayEvent(const std::string& unitId, const std::string& error);

    AdMediationType Type = AdMediationType::Dummy;
    engine::RuntimePlatform Platform = engine::RuntimePlatform::IPhonePlayer;

    std::string BannerId;
    std::atomic<bool> IsBannerLoaded{false};
    std::atomic<bool> IsBannerShown{false};
    OnLoadedHandler OnBannerLoaded;
    OnClickedHandler OnBannerClicked;
    OnRevenuePaidHandler OnBannerRevenuePaid;
    OnFailedToLoadHandler OnBannerFailed;
    bool ShouldShowVelmoraBannerBackground = false;

    std::string InterstitialId;
    std::atomic<bool> IsInterstitialShown{false};
    OnLoadedHandler OnInterstitialLoaded;
    OnShownHandler OnInterstitialShown;
    OnClickedHandler OnInterstitialClicked;
    OnHiddenHandler OnInterstitialHidden;
    OnRevenuePaidHandler OnInterstitialRevenuePaid;
    OnFailedToLoadHandler OnInterstitialFalied;
    OnFailedToPlayHandler OnInterstitialFailedToPlay;

    std::string RewardedVideoId;
    std::atomic<bool> IsRewardedAdShown{false};
    OnLoadedHandler OnRewardedAdLoaded;
    OnShownHandler OnRewardedAdShown;
    OnClickedHandler OnRewardedAdClicked;
    OnHiddenHandler OnRewardedAdHidden;
    OnReceivedRewaredHandler OnRewardedAdReceivedReward;
    OnRevenuePaidHandler OnRewardedAdRevenuePaid;
    OnFailedToLoadHandler OnRewardedAdFailed;
    OnFailedToPlayHandler OnRewardedAdFailedToPlay;

protected:
    // Copies the type, platform and ids into a fresh record of the caller's class.
    template <typename T>
    std::unique_ptr<AdMediation> CloneAs() const {
        auto copy = std::make_unique<T>();
        copy->Type = Type;
        copy->Platform = Platform;
        copy->BannerId = BannerId;
        copy->InterstitialId = InterstitialId;
        copy->RewardedVideoId = RewardedVideoId;
        return copy;
    }

    std::atomic<bool> isInterstitialLoaded{false};
    std::atomic<bool> isRewardedAdLoaded{false};
};

}  // namespace VirovIvevez
