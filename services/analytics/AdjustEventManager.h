// AdjustEventManager: reports the player's milestones to the attribution service (the days the player comes
// back in the first week, interstitials seen, stages cleared) and every purchase and ad revenue, and starts
// the attribution SDK when the analytics services ask. Each milestone goes out at most once per
// installation: the ids sent are kept, in the order sent, in the enciphered record "AdjustEventLog".
//
// The settings asset is Settings/AdjustEventManager: {"adjustEvents": [{"id": ..., "token": ...}, ...]}. The
// tokens belong to the game's attribution account. Main thread only.
//
// Milestones reached before the SDK runs wait for it, one wait per id; in a development build it never
// starts, so they wait for the whole run and nothing is recorded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/SettingsObject.h"
#include "services/analytics/AdRevenue.h"

namespace VirovIvevez {

// One row of the event table.
class AdjustEvent {
public:
    AdjustEvent() = default;
    explicit AdjustEvent(std::string id) : id(std::move(id)) {}
    AdjustEvent(std::string id, std::string token) : id(std::move(id)), token(std::move(token)) {}

    const std::string& Id() const { return id; }
    const std::string& Token() const { return token; }
    bool IsSent() const { return isSent; }
    void SetIsSent(bool value) { isSent = value; }

    friend void from_json(const nlohmann::json& json, AdjustEvent& event);

private:
    std::string id;
    std::string token;
    bool isSent = false;
};

// The sent log: ids in the order they were first recorded.
struct AdjustEventLogData {
    std::vector<std::string> SentEventIds;

    bool IsSent(std::string_view id) const;
    // Appends every row marked sent that the log lacks, in table order; true when it appended any.
    bool UpdateSentEvent(const std::vector<AdjustEvent>& events);
};

void to_json(nlohmann::ordered_json& json, const AdjustEventLogData& data);
void from_json(const nlohmann::json& json, AdjustEventLogData& data);

// A purchase as the attribution service is told of it.
struct AdjustPurchase {
    enum class Type { Consumable, NonConsumable, Subscription };
    std::string storeId;
    Type type = Type::Consumable;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

class AdjustEventManager : public SettingsObject<AdjustEventManager> {
public:
    static constexpr std::string_view typeName = "AdjustEventManager";

    static constexpr std::array<int, 7> thresholdsForDaliyActivationEvent{1, 2, 3, 4, 5, 6, 7};
    static constexpr std::array<int, 8> thresholdsForInterstitialImpressionEvent{1, 3, 5, 7, 10, 30, 50, 70};
    static constexpr std::array<int, 6> thresholdsForStageClearEvent{1, 5, 10, 20, 50, 100};

    static constexpr std::string_view InAppPurchaseEvent = "in_app_purchase";
    static constexpr std::string_view PrefixOfDaliyActivationEvent = "daily_activation";
    static constexpr std::string_view PrefixOfInterstitialImpressionEvent = "interstitial_impression";
    static constexpr std::string_view PrefixOfStageClearEvent = "stage_clear";
    static constexpr std::string_view AdjustEventLogDataKey = "AdjustEventLog";
    static constexpr std::string_view AdRevenueSource = "applovin_max_sdk";
    static constexpr std::string_view CallbackObjectName = "Adjust";

    ~AdjustEventManager() override;

    // Once per run: loads the sent log, checks the daily activation, and listens for resumes and ad
    // impressions.
    void Init() override;
    // Starts the attribution SDK with the app token; the SDK itself is started once per run.
    void InitAdjustWithToken(const std::string& appToken);

    void CheckDailyActivationEvent();
    void CheckInterstitialImpressionEvent(int count);
    void CheckStageClearEvent(int totalClearedStages);
    // An ad impression with the new total of its type; only interstitials count.
    void OnAdImpression(AdType type, int count);
    // Releases the milestones waiting for the SDK; the analytics services call it once the SDK runs.
    void OnAdjustStarted();

    void SendPurchaseEvent(const AdjustPurchase& product, const std::string& transactionId);
    void SendAdRevenueEvent(const AdRevenue& revenue);
    void SendEvent(const std::string& id, const std::map<std::string, std::string>* parameters = nullptr);
    std::optional<std::string> GetToken(std::string_view id) const;
    std::set<std::string> GetIds() const;

    void ActivateAdjust();
    void DeactivateAdjust();
    void UpdateConversionValue(std::int32_t value);

    void LoadData();
    void SaveData();

    // "{0}_{1:000}": the number zero-padded to at least three digits.
    static std::string CreateId(std::string_view prefix, int number);
    // The full default table's 22 ids, in order.
    static std::vector<std::string> DefaultIds();

    // Settings-editor commands.
    void SetDefaultAdjustEvents();
    void ShowAdjustEventsOnDebugLog() const;
    // Forgets the log (the rows' sent marks stay for this run).
    void ResetData();
    // True when every row has an id and a token, no id repeats and no token is shared; one error per
    // problem otherwise.
    bool ValidateAdjustEvents() const;

    const std::vector<AdjustEvent>& AdjustEvents() const { return adjustEvents; }
    void SetAdjustEvents(std::vector<AdjustEvent> events) { adjustEvents = std::move(events); }
    const AdjustEventLogData& Data() const { return data; }
    std::size_t PendingSends() const { return pending.size(); }

    // The ad manager sits above this layer: it hands over a way to listen to its impressions, which Init
    // uses. subscribe gets the listener (type, new total) and returns a function that removes it.
    using ImpressionListener = std::function<void(AdType, int)>;
    static void SetAdImpressionSource(std::function<std::function<void()>(ImpressionListener)> subscribe);
    // The player's measurement consent as the consent flow knows it; until one is set, not granted.
    static void SetMeasurementConsentSource(std::function<bool()> granted);

    friend void from_json(const nlohmann::json& json, AdjustEventManager& manager);

private:
    void SendEventToAdjustWithId(const std::string& id);
    void SendPending(const std::string& id);
    static bool MeasurementConsentGranted();

    std::vector<AdjustEvent> adjustEvents;
    AdjustEventLogData data;
    std::set<std::string> pending;  // ids waiting for the SDK
    bool adjustStarted = false;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace VirovIvevez
