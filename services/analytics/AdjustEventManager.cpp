/*
 * Reports milestones, purchases and ad revenue to Adjust, and sends each milestone with a token
 * once. A milestone check compares a count with its thresholds, builds an id and looks for an
 * unsent row in adjustEvents. The row is sent at once if Adjust has started; otherwise its id
 * waits in pending until OnAdjustStarted. Sent ids are saved, and LoadData puts them back on the
 * table, so the table must be filled before Init. Purchases and ad revenue skip this bookkeeping
 * and go out on every call.
 */
#include "services/analytics/AdjustEventManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/resources/SettingsJson.h"
#include "framework/ApplicationStatusDetector.h"
#include "framework/IOUtility.h"
#include "platform/attribution/Adjust.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/user/SavedRecord.h"
#include "services/user/UserDataManager.h"

namespace VirovIvevez {
namespace {

using engine::Log;
namespace attribution = platform::attribution;

// Holds a function that takes a listener and returns the function that removes it. Init reads it
// once, so it must be set before Init.
std::function<std::function<void()>(AdjustEventManager::ImpressionListener)>& ImpressionSource() {
    static std::function<std::function<void()>(AdjustEventManager::ImpressionListener)> source;
    // Set by the start-up steps of a run; the next host's start sets its own.
    static const engine::ResetWithHost resetWithHost{[] { source = nullptr; }};
    return source;
}

std::function<bool()>& ConsentSource() {
    static std::function<bool()> source;
    // Set by the start-up steps of a run; the next host's start sets its own.
    static const engine::ResetWithHost resetWithHost{[] { source = nullptr; }};
    return source;
}

// Looks for an exact match, so a count that jumps over a threshold does not reach it later. The
// 64-bit argument lets a day count be compared before it is narrowed to int.
template <std::size_t N>
bool Contains(const std::array<int, N>& thresholds, std::int64_t n) {
    return std::find(thresholds.begin(), thresholds.end(), n) != thresholds.end();
}

// A null map gives an empty list.
attribution::Parameters ToParameters(const std::map<std::string, std::string>* parameters) {
    attribution::Parameters list;
    if (parameters) list.assign(parameters->begin(), parameters->end());
    return list;
}

const char* ToString(AdjustPurchase::Type type) {
    switch (type) {
        case AdjustPurchase::Type::Consumable: return "Consumable";
        case AdjustPurchase::Type::NonConsumable: return "NonConsumable";
        case AdjustPurchase::Type::Subscription: return "Subscription";
    }
    return "?";
}

}  // namespace

void from_json(const nlohmann::json& json, AdjustEvent& event) {
    engine::ReadField(json, "id", event.id);
    engine::ReadField(json, "token", event.token);
}

bool AdjustEventLogData::IsSent(std::string_view id) const {
    return std::find(SentEventIds.begin(), SentEventIds.end(), id) != SentEventIds.end();
}

// Adds the ids of rows marked sent that the list does not hold yet, and tells whether anything has
// to be saved. Ids are never taken out, so an event that leaves the table and comes back still
// counts as sent.
bool AdjustEventLogData::UpdateSentEvent(const std::vector<AdjustEvent>& events) {
    bool appended = false;
    for (const auto& event : events) {
        if (!event.IsSent() || IsSent(event.Id())) continue;
        SentEventIds.push_back(event.Id());
        appended = true;
    }
    return appended;
}

void to_json(nlohmann::ordered_json& json, const AdjustEventLogData& data) {
    json = {{"SentEventIds", data.SentEventIds}};
}

// Throws if the key is missing or is not a list of strings.
void from_json(const nlohmann::json& json, AdjustEventLogData& data) {
    data.SentEventIds = json.at("SentEventIds").get<std::vector<std::string>>();
}

// Appends to the table instead of replacing it, so reading the same settings twice doubles the
// rows. A missing key leaves the table as it is.
void from_json(const nlohmann::json& json, AdjustEventManager& manager) {
    if (!json.contains("adjustEvents")) return;
    const auto& rows = json.at("adjustEvents");
    if (!rows.is_array()) {
        Log::Error("AdjustEventManager: adjustEvents is not a list; the table is empty");
        return;
    }
    for (const auto& row : rows) {
        if (!row.is_object()) {
            Log::Error("AdjustEventManager: an entry of adjustEvents is not an object; it is skipped");
            continue;
        }
        manager.adjustEvents.push_back(row.get<AdjustEvent>());
    }
}

// The listeners added in Init capture this manager, so they have to be gone before it is.
AdjustEventManager::~AdjustEventManager() {
    for (auto& remove : unsubscribe) remove();
}

void AdjustEventManager::Init() {
    if (IsInitialized()) return;
    SetIsInitialized(true);
    // Must come before the daily check: until the sent marks are loaded, a milestone of an earlier
    // run looks unsent and would go out again.
    LoadData();
    CheckDailyActivationEvent();

    if (auto* detector = ApplicationStatusDetector::Instance()) {
        // The detector may be destroyed before this manager, so the removal goes through a
        // reference that can turn empty rather than a plain pointer.
        engine::Ref<ApplicationStatusDetector> held = detector;
        const int id = detector->OnResume.AddListener([this](TimeSpan) { CheckDailyActivationEvent(); });
        unsubscribe.push_back([held, id] {
            if (auto* live = held.Get()) live->OnResume.RemoveListener(id);
        });
    }
    if (auto& source = ImpressionSource()) {
        auto remove = source([this](AdType type, int count) { OnAdImpression(type, count); });
        // A source may return an empty function; calling that in the destructor would throw, so it
        // is not kept.
        if (remove) unsubscribe.push_back(std::move(remove));
    }
}

// Starts Adjust once per manager; later calls return at once, even with another token. Milestones
// that wait in pending are not sent here but in OnAdjustStarted.
void AdjustEventManager::InitAdjustWithToken(const std::string& appToken) {
    if (adjustStarted) return;
    adjustStarted = true;

    if (auto* detector = ApplicationStatusDetector::Instance()) {
        engine::Ref<ApplicationStatusDetector> held = detector;
        // These listeners only pass pause and resume on to Adjust and do not use the manager; the
        // daily check has its own resume listener from Init.
        const int suspend = detector->OnSuspend.AddListener([] { attribution::Adjust::OnPause(); });
        const int resume = detector->OnResume.AddListener([](TimeSpan) { attribution::Adjust::OnResume(); });
        unsubscribe.push_back([held, suspend, resume] {
            if (auto* live = held.Get()) {
                live->OnSuspend.RemoveListener(suspend);
                live->OnResume.RemoveListener(resume);
            }
        });
    }

    attribution::Config config;
    config.appToken = appToken;
    config.environment = engine::Application::isDevelopmentBuild() ? attribution::Environment::Sandbox
                                                                   : attribution::Environment::Production;
    config.logLevel = attribution::LogLevel::Info;
    config.sendInBackground = false;
    config.eventBufferingEnabled = false;
    config.launchDeferredDeeplink = true;
    config.callbackObjectName = std::string(CallbackObjectName);
    // Captures nothing, so a late attribution change does not depend on this manager still being
    // there.
    config.attributionChanged = [](const attribution::Attribution& changed) {
        AnalyticsServices::Instance().SetFirebaseUserPropertyAdNetwork(changed.network);
    };
    attribution::Adjust::Start(config);
    attribution::Adjust::SetEnabled(true);
    attribution::Adjust::TrackMeasurementConsent(MeasurementConsentGranted());
}

void AdjustEventManager::CheckDailyActivationEvent() {
    const TimeSpan fromInstall = UserDataManager::Instance().GetTimeSpanFromInstall();
    // Whole days, rounded down: 47 hours after the install is day 1. A day on which the game is
    // neither started nor resumed is not checked afterwards.
    const std::int64_t days = fromInstall.count() / TicksPerDay;
    if (Contains(thresholdsForDaliyActivationEvent, days))
        SendEventToAdjustWithId(CreateId(PrefixOfDaliyActivationEvent, static_cast<int>(days)));
}

void AdjustEventManager::CheckInterstitialImpressionEvent(int count) {
    if (Contains(thresholdsForInterstitialImpressionEvent, count))
        SendEventToAdjustWithId(CreateId(PrefixOfInterstitialImpressionEvent, count));
}

// Expects the running total after each cleared stage: with a threshold of 10, going from 9
// straight to 11 sends nothing.
void AdjustEventManager::CheckStageClearEvent(int totalClearedStages) {
    if (Contains(thresholdsForStageClearEvent, totalClearedStages))
        SendEventToAdjustWithId(CreateId(PrefixOfStageClearEvent, totalClearedStages));
}

// Rewarded and banner impressions have no milestones and are ignored.
void AdjustEventManager::OnAdImpression(AdType type, int count) {
    if (type == AdType::Interstitial) CheckInterstitialImpressionEvent(count);
}

// An id that is not in the table, or whose rows are all marked sent, is dropped without a message,
// so callers may repeat a milestone freely.
void AdjustEventManager::SendEventToAdjustWithId(const std::string& id) {
    const auto row = std::find_if(adjustEvents.begin(), adjustEvents.end(), [&id](const AdjustEvent& event) {
        return event.Id() == id && !event.IsSent();
    });
    if (row == adjustEvents.end()) return;
    if (AnalyticsServices::Instance().IsAdjustInited()) {
        SendPending(id);
        return;
    }
    // Resumes on the same day reach the same milestone again: one wait per id is enough.
    pending.insert(id);
}

void AdjustEventManager::OnAdjustStarted() {
    // The ids are moved out first, so an id that starts waiting during the loop goes into pending
    // and not into the set being walked. The clear is needed because a moved-from container has no
    // specified content.
    const auto waiting = std::move(pending);
    pending.clear();
    for (const auto& id : waiting) SendPending(id);
}

void AdjustEventManager::SendPending(const std::string& id) {
    // Looked up again because an id may have waited for some time since the first check. The
    // iterator is used after SendEvent, which must therefore not add or remove rows.
    const auto row = std::find_if(adjustEvents.begin(), adjustEvents.end(), [&id](const AdjustEvent& event) {
        return event.Id() == id && !event.IsSent();
    });
    if (row == adjustEvents.end()) return;  // marked sent meanwhile
    SendEvent(id);
    // Without a token the service drops the event: the milestone stays unsent, so it goes out once the
    // table has its token.
    if (row->Token().empty()) return;
    row->SetIsSent(true);
    // Saved after each event and not at the end of a batch, so that a run that is cut short does
    // not send the earlier ones again.
    SaveData();
}

// Sends without looking at the sent mark or setting it; SendPending does both. With no token it
// logs an error and still passes the event on with an empty one.
void AdjustEventManager::SendEvent(const std::string& id,
                                   const std::map<std::string, std::string>* parameters) {
    const auto token = GetToken(id);
    if (!token || token->empty()) Log::Error("Un-registered Event: {0}", id);
    attribution::Event event;
    event.token = token.value_or("");
    event.callbackParameters = ToParameters(parameters);
    // Callback and partner parameters get the same list.
    event.partnerParameters = event.callbackParameters;
    attribution::Adjust::TrackEvent(event);
}

// The first row with the id wins. No value means that there is no such row; an empty string means
// that the row has no token.
std::optional<std::string> AdjustEventManager::GetToken(std::string_view id) const {
    for (const auto& event : adjustEvents)
        if (event.Id() == id) return event.Token();
    Log::Error("NotFound any events of this ID: {}", id);
    return std::nullopt;
}

std::set<std::string> AdjustEventManager::GetIds() const {
    std::set<std::string> ids;
    for (const auto& event : adjustEvents) ids.insert(event.Id());
    return ids;
}

// Subscriptions are left out. Other purchases share one event id and are told apart by product and
// transaction, so the sent mark plays no part here.
void AdjustEventManager::SendPurchaseEvent(const AdjustPurchase& product, const std::string& transactionId) {
    if (product.type == AdjustPurchase::Type::Subscription) return;
    const std::string id(InAppPurchaseEvent);
    const auto token = GetToken(id);
    if (!token || token->empty()) Log::Error("Un-registered Event: {0}", id);
    attribution::Event event;
    event.token = token.value_or("");
    event.revenue = product.localizedPrice;
    // The price is in the store's local currency, so it means nothing without this code.
    event.currency = product.isoCurrencyCode;
    event.callbackParameters = {{"product_id", product.storeId}, {"product_type", ToString(product.type)}};
    event.partnerParameters = event.callbackParameters;
    event.transactionId = transactionId;
    attribution::Adjust::TrackEvent(event);
}

void AdjustEventManager::SendAdRevenueEvent(const AdRevenue& revenue) {
    // The values are matched by position, so their order has to follow the fields of the platform
    // type. AdFormat, which throws when unset, is not read.
    attribution::Adjust::TrackAdRevenue({std::string(AdRevenueSource), revenue.Revenue, revenue.CurrencyCode,
                                         revenue.AdNetwork, revenue.AdUnitId, revenue.AdPlacementId});
}

// Asks for the consent again, so a choice changed since the start reaches Adjust together with the
// switch.
void AdjustEventManager::ActivateAdjust() {
    attribution::Adjust::SetEnabled(true);
    attribution::Adjust::TrackMeasurementConsent(MeasurementConsentGranted());
}

// Only switches Adjust off: the listeners stay and the milestone checks go on.
void AdjustEventManager::DeactivateAdjust() { attribution::Adjust::SetEnabled(false); }

void AdjustEventManager::UpdateConversionValue(std::int32_t value) {
    attribution::Adjust::UpdateConversionValue(value);
}

void AdjustEventManager::LoadData() {
    // A record that cannot be loaded counts as empty, which makes all milestones unsent.
    data = SavedRecord::Load<AdjustEventLogData>(AdjustEventLogDataKey, "AdjustEventManager")
               .value_or(AdjustEventLogData{});
    for (auto& event : adjustEvents) event.SetIsSent(data.IsSent(event.Id()));
}

void AdjustEventManager::SaveData() {
    // Writes only when a new id was added, so repeated calls cost no storage access.
    if (data.UpdateSentEvent(adjustEvents))
        IOUtility::Prefs::SaveEncryptedObject(AdjustEventLogDataKey, data);
}

std::string AdjustEventManager::CreateId(std::string_view prefix, int number) {
    // Pads to at least three digits: 7 gives "prefix_007", while 1000 is kept whole as
    // "prefix_1000". The ids are stored in the saved record and matched against the table, so a
    // change of this format would break both.
    return fmt::format("{}_{:03}", prefix, number);
}

// Lists the purchase event and one id for each threshold, built with the same CreateId as the
// checks, so that the ids match.
std::vector<std::string> AdjustEventManager::DefaultIds() {
    std::vector<std::string> ids{std::string(InAppPurchaseEvent)};
    for (int n : thresholdsForDaliyActivationEvent) ids.push_back(CreateId(PrefixOfDaliyActivationEvent, n));
    for (int n : thresholdsForInterstitialImpressionEvent)
        ids.push_back(CreateId(PrefixOfInterstitialImpressionEvent, n));
    for (int n : thresholdsForStageClearEvent) ids.push_back(CreateId(PrefixOfStageClearEvent, n));
    return ids;
}

// Adds only ids that are absent; existing rows keep their place and token.
void AdjustEventManager::SetDefaultAdjustEvents() {
    const auto ids = GetIds();
    for (const auto& id : DefaultIds())
        if (!ids.contains(id)) adjustEvents.emplace_back(id);
}

void AdjustEventManager::ShowAdjustEventsOnDebugLog() const {
    std::string text = "Adjust Events:\n";
    for (const auto& event : adjustEvents) text += event.Id() + "\n";
    Log::Info("{}", text);
}

void AdjustEventManager::ResetData() {
    IOUtility::Prefs::DeleteEncryptedKey(AdjustEventLogDataKey);
    data = AdjustEventLogData{};
}

// Goes through the whole table and logs every problem it finds instead of stopping at the first,
// so one run shows all that has to be corrected. Positions in the messages count from 1.
bool AdjustEventManager::ValidateAdjustEvents() const {
    bool valid = true;
    for (std::size_t i = 0; i < adjustEvents.size(); ++i) {
        const auto& event = adjustEvents[i];
        if (event.Id().empty()) {
            Log::Error("AdjustEventManager: {0} 番目のイベントの ID が空です。", i + 1);
            valid = false;
        } else if (event.Token().empty()) {
            Log::Error("AdjustEventManager: {0} 番目のイベント ({1}) の Token が空です。", i + 1, event.Id());
            valid = false;
        }
    }
    std::map<std::string, int> ids;
    std::map<std::string, int> tokens;
    for (const auto& event : adjustEvents) {
        ++ids[event.Id()];
        // An empty token is already reported as missing; it is no one's to share.
        if (!event.Token().empty()) ++tokens[event.Token()];
    }
    std::set<std::string> reported;
    for (const auto& event : adjustEvents) {
        // The insert fails for an id already reported, so three rows with one id give a single
        // message.
        if (ids[event.Id()] < 2 || !reported.insert(event.Id()).second) continue;
        Log::Error("AdjustEventManager: イベント ({0}) が重複しています。", event.Id());
        valid = false;
    }
    for (const auto& event : adjustEvents) {
        // Logged for each row, unlike a repeated id: two events that share a token give two
        // messages, so both are named.
        if (event.Token().empty() || tokens[event.Token()] < 2) continue;
        Log::Error("AdjustEventManager: イベント ({0}) の Token が重複しています。", event.Id());
        valid = false;
    }
    return valid;
}

void AdjustEventManager::SetAdImpressionSource(
    std::function<std::function<void()>(ImpressionListener)> subscribe) {
    ImpressionSource() = std::move(subscribe);
}

// Asked anew at each start or activation and not stored, so the source may be set after Init but
// must be there before InitAdjustWithToken.
void AdjustEventManager::SetMeasurementConsentSource(std::function<bool()> granted) {
    ConsentSource() = std::move(granted);
}

bool AdjustEventManager::MeasurementConsentGranted() {
    const auto& source = ConsentSource();
    // With no source set, consent counts as not granted.
    return source ? source() : false;
}

}  // namespace VirovIvevez
